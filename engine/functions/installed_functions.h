#pragma once

#include <string>
#include <vector>

#include "platform/string_list.h"

// The descriptions of every function name an expression may use, for the designer's function
// dialog: which library documented it, its category and a text "syntax/description". The
// standard library documents here also the names that the parser, the report and the script
// binding compute, so that the dialog lists the whole vocabulary.
namespace vl {

class TvlFunctionLibrary;

// The category text that lists every function (text 55348, "All functions").
inline constexpr int kAllFunctionsTextId = 55348;

struct TvlFunctionDesc {
    const TvlFunctionLibrary *Library = nullptr;
    // Kept apart from Library, so removal never asks a library that is gone.
    std::string LibraryClassName;
    std::string Name;
    std::string Category;
    std::string Description;
};

class TvlInstalledFunctions {
public:
    // Nothing happens when the category is empty or a description of exactly that name
    // (compared with regard to case) exists.
    void Add(const TvlFunctionLibrary *library, const std::string &name, const std::string &category,
             const std::string &description);
    // The description of the first record of that name (without regard to case); "" when none.
    std::string GetDescription(const std::string &name) const;
    // Replaces the target's lines by the categories, each once (without regard to case), sorted.
    void GetCategories(rtl::TStringList &target) const;
    // Replaces the target's lines by the sorted names of the category (without regard to case);
    // every name for an empty category or the "All functions" text.
    void GetFunctions(const std::string &category, rtl::TStringList &target) const;
    // Removes every record of a library of the same class name as `library`.
    void RemoveLibrary(const TvlFunctionLibrary *library);

    int Count() const { return static_cast<int>(records_.size()); }
    const TvlFunctionDesc &operator[](int index) const {
        return records_.at(static_cast<std::size_t>(index));
    }

private:
    std::vector<TvlFunctionDesc> records_;  // in order of addition
};

}  // namespace vl
