/*
 * Keeps function descriptions in a vector in order of addition and answers the designer's lookups
 * by scanning it. Add skips empty categories and names already recorded, so the first library to
 * describe a name keeps that description. GetCategories and GetFunctions build a sorted temporary
 * list and copy it into the caller's list. RemoveLibrary erases records by the class name stored
 * with them.
 */
#include "engine/functions/installed_functions.h"

#include <algorithm>

#include "engine/functions/function_library.h"
#include "engine/locale.h"
#include "platform/strings.h"

namespace vl {

void TvlInstalledFunctions::Add(const TvlFunctionLibrary *library, const std::string &name,
                                const std::string &category, const std::string &description) {
    if (category.empty()) return;
    // The comparison here is exact, while GetDescription ignores case, so "Sum" and "SUM" can both
    // be recorded and the lookup then returns the earlier one.
    const bool known = std::any_of(records_.begin(), records_.end(),
                                   [&](const TvlFunctionDesc &d) { return d.Name == name; });
    if (known) return;
    records_.push_back(
        {library, library ? library->ClassName() : std::string(), name, category, description});
}

std::string TvlInstalledFunctions::GetDescription(const std::string &name) const {
    for (const TvlFunctionDesc &record : records_)
        if (rtl::AnsiSameText(record.Name, name)) return record.Description;
    return {};
}

namespace {

// Fills the target through a sorted list, so the target keeps its own Sorted setting.
void ReplaceSorted(rtl::TStringList &target, const rtl::TStringList &sorted) {
    target.Clear();
    for (const std::string &line : sorted) target.Add(line);
}

}  // namespace

void TvlInstalledFunctions::GetCategories(rtl::TStringList &target) const {
    rtl::TStringList sorted;
    sorted.SetSorted(true);
    sorted.SetDuplicates(rtl::Duplicates::Ignore);
    for (const TvlFunctionDesc &record : records_) sorted.Add(record.Category);
    ReplaceSorted(target, sorted);
}

void TvlInstalledFunctions::GetFunctions(const std::string &category, rtl::TStringList &target) const {
    // The loaded text is compared exactly, so the dialog must pass back the same text it showed.
    const bool all = category.empty() || category == LoadResourceText(kAllFunctionsTextId);
    rtl::TStringList sorted;
    sorted.SetSorted(true);
    sorted.SetDuplicates(rtl::Duplicates::Accept);
    for (const TvlFunctionDesc &record : records_)
        if (all || rtl::AnsiSameText(record.Category, category)) sorted.Add(record.Name);
    ReplaceSorted(target, sorted);
}

void TvlInstalledFunctions::RemoveLibrary(const TvlFunctionLibrary *library) {
    if (!library) return;
    const std::string className = library->ClassName();
    std::erase_if(records_, [&](const TvlFunctionDesc &record) {
        // Records added with a null library are never removed here.
        return record.Library && record.LibraryClassName == className;
    });
}

}  // namespace vl
