/*
 * Database function library with one function, FIELDISNULL, whose index 0 comes from its place in
 * the name list; CallByIndex answers it through the installed report host.
 */
#include "engine/functions/db_library.h"

#include "engine/functions/function_hosts.h"
#include "engine/locale.h"
#include "engine/utils.h"

namespace vl {

namespace {

constexpr int kFieldIsNull = 0;
constexpr int kDatabaseCategoryTextId = 55620;
constexpr int kFieldIsNullTextId = 55621;

}  // namespace

TDatabaseFunctionLibrary::TDatabaseFunctionLibrary() {
    // Added first, so TryCall finds it at index 0, kFieldIsNull.
    NameList().Add("FIELDISNULL");
    AddFunctionDesc("FIELDISNULL", LoadResourceText(kDatabaseCategoryTextId),
                    LoadResourceText(kFieldIsNullTextId));
}

void TDatabaseFunctionLibrary::CallByIndex(int index, const rtl::Variant &p1, const rtl::Variant &,
                                           const rtl::Variant &, rtl::Variant &value) {
    // Set before the index check, so an unknown index yields 0.
    value = rtl::Variant(0);
    if (index != kFieldIsNull) return;
    // The argument is evaluated as an expression, which throws before the engine is started.
    const std::string reference = rtl::VarToStr(EvaluateArgument(p1));
    const TvlFunctionReport *report = FunctionReport();
    // Without an installed report, both the home and the default dataset are null.
    const rtl::TComponent *home = report ? report->FieldHome() : nullptr;
    rtl::TDataSet *defaultDataSet = report ? report->DefaultFieldDataSet() : nullptr;
    value = rtl::Variant(FieldIsNull(home, reference, defaultDataSet));
}

}  // namespace vl
