#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/string_list.h"
#include "platform/variant.h"

// Function libraries: objects that know a list of function names and compute a call by the
// name's index. The report's function handler offers every call that the expression parser
// does not compute itself to the registered libraries in registration order
// (FunctionLibraries, registration.h); the first that knows the name computes it.
namespace vl {

class TvlFunctionLibrary {
public:
    TvlFunctionLibrary() = default;
    TvlFunctionLibrary(const TvlFunctionLibrary &) = delete;
    TvlFunctionLibrary &operator=(const TvlFunctionLibrary &) = delete;
    virtual ~TvlFunctionLibrary() = default;

    // Libraries are registered and removed by class name, once per class.
    virtual std::string ClassName() const = 0;

    // False, and nothing else happens, when the name (compared without regard to case) is
    // not in List(); otherwise CallByIndex computes the call and the result is true.
    // p1, p2 and p3 are the argument texts as string Variants, empty when absent.
    bool TryCall(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                 const rtl::Variant &p3, rtl::Variant &value);
    virtual void CallByIndex(int index, const rtl::Variant &p1, const rtl::Variant &p2,
                             const rtl::Variant &p3, rtl::Variant &value) = 0;

    const rtl::TStringList &List() const { return list_; }

protected:
    // A function's number is its index in this list.
    rtl::TStringList &NameList() { return list_; }
    // Records a description in InstalledFunctions under this library; nothing happens while
    // InstalledFunctions does not exist.
    void AddFunctionDesc(const std::string &name, const std::string &category,
                         const std::string &description);

private:
    rtl::TStringList list_;
};

using TvlFunctionLibraryFactory = std::function<std::unique_ptr<TvlFunctionLibrary>()>;

// Creates the library and appends it to FunctionLibraries, unless a library of the same
// class name is registered already. `className` is the ClassName() the library reports. A 65th library raises
// EInvalidOperation.
void AddFunctionLibrary(const std::string &className, const TvlFunctionLibraryFactory &create);
template <class Library>
void AddFunctionLibrary() {
    AddFunctionLibrary(Library::kClassName, [] { return std::make_unique<Library>(); });
}

// Removes the library of that class name with its descriptions, frees it and closes the gap
// in the table; nothing happens when none is registered.
void RemoveFunctionLibrary(const std::string &className);
template <class Library>
void RemoveFunctionLibrary() {
    RemoveFunctionLibrary(Library::kClassName);
}

// Records a description of a function of `library` in InstalledFunctions (nothing happens
// while it does not exist); see TvlInstalledFunctions::Add.
void AddFunctionDescription(const TvlFunctionLibrary *library, const std::string &name,
                            const std::string &category, const std::string &description);

// Offers the call to the registered libraries in registration order; true when one of them
// knew the name and computed `value`. `value` is left alone when none did.
bool CallLibraryFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                         const rtl::Variant &p3, rtl::Variant &value);

// The value of an argument text, evaluated with GlobalParser so that names inside it resolve
// through the report. An empty text gives the integer 0. Raises EInvalidOperation when the
// engine has no global parser.
rtl::Variant EvaluateArgument(const rtl::Variant &argumentText);

}  // namespace vl
