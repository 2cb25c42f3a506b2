/*
 * Implements the standard library with one table of names and function pointers. The constructor
 * copies the names into List() in table order, TryCall turns a matched name into its row index,
 * and CallByIndex calls that row's function with the three argument texts.
 */
#include "engine/functions/std_library.h"

#include <iterator>

#include "engine/functions/std_functions.h"

namespace vl {

namespace {

using StdFunction = rtl::Variant (*)(stdfn::Args, stdfn::Args, stdfn::Args);

struct StdFunctionRow {
    const char *name;
    StdFunction call;
};

// A function's number is its row, which is also its index in List(): names and code stay in
// step by sitting in one row.
constexpr StdFunctionRow kStdFunctions[] = {
    {"AVG", stdfn::Avg},
    {"COUNT", stdfn::Count},
    {"DAYOF", stdfn::DayOf},
    {"FORMATDATETIME", stdfn::FormatDateTime},
    {"FORMATFLOAT", stdfn::FormatFloat},
    {"FORMATTEXT", stdfn::FormatText},
    {"INPUT", stdfn::Input},
    {"LENGTH", stdfn::Length},
    {"LOWERCASE", stdfn::LowerCase},
    {"MAX", stdfn::Max},
    {"MAXNUM", stdfn::MaxNum},
    {"MESSAGEBOX", stdfn::MessageBox},
    {"MIN", stdfn::Min},
    {"MINNUM", stdfn::MinNum},
    {"MONTHOF", stdfn::MonthOf},
    {"NAMECASE", stdfn::NameCase},
    {"POS", stdfn::Pos},
    {"SUM", stdfn::Sum},
    {"TRIM", stdfn::Trim},
    {"UPPERCASE", stdfn::UpperCase},
    {"YEAROF", stdfn::YearOf},
};
// The header numbers these 21 functions; a new row changes the count both here and there.
static_assert(std::size(kStdFunctions) == 21);

}  // namespace

TvlStdFunctionLibrary::TvlStdFunctionLibrary() {
    for (const StdFunctionRow &row : kStdFunctions) NameList().Add(row.name);
    // Names go in before descriptions are recorded; descriptions are kept only if
    // InstalledFunctions already exists.
    AddDescriptions();
}

void TvlStdFunctionLibrary::CallByIndex(int index, const rtl::Variant &p1, const rtl::Variant &p2,
                                        const rtl::Variant &p3, rtl::Variant &value) {
    value = rtl::Variant("0");
    // Example: index 16 calls stdfn::Pos; -1 or 21 leaves the text "0".
    if (index < 0 || index >= static_cast<int>(std::size(kStdFunctions))) return;
    value = kStdFunctions[index].call(p1, p2, p3);
}

}  // namespace vl
