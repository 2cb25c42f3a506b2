/*
 * Dispatch for function libraries and the global library registry. TryCall maps a name to its
 * position in the library's name list and passes that index to CallByIndex. CallLibraryFunction
 * asks each registered library in order and stops at the first that knows the name.
 * AddFunctionLibrary and RemoveFunctionLibrary keep at most one library per class name, and
 * descriptions reach InstalledFunctions only when it exists.
 */
#include "engine/functions/function_library.h"

#include "engine/functions/installed_functions.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/registration.h"
#include "platform/exceptions.h"

namespace vl {

bool TvlFunctionLibrary::TryCall(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                                 const rtl::Variant &p3, rtl::Variant &value) {
    const int index = list_.IndexOf(name);
    if (index < 0) return false;
    CallByIndex(index, p1, p2, p3, value);
    return true;
}

void TvlFunctionLibrary::AddFunctionDesc(const std::string &name, const std::string &category,
                                         const std::string &description) {
    AddFunctionDescription(this, name, category, description);
}

void AddFunctionDescription(const TvlFunctionLibrary *library, const std::string &name,
                            const std::string &category, const std::string &description) {
    // Without InstalledFunctions the description is dropped.
    if (InstalledFunctions) InstalledFunctions->Add(library, name, category, description);
}

namespace {

// Null entries in the registry never match.
int IndexOfLibrary(const std::string &className) {
    return FunctionLibraries.IndexOf(
        [&](const TvlFunctionLibrary *library) { return library && library->ClassName() == className; });
}

}  // namespace

void AddFunctionLibrary(const std::string &className, const TvlFunctionLibraryFactory &create) {
    // A class already registered is ignored and its factory is not called.
    if (IndexOfLibrary(className) >= 0) return;
    if (FunctionLibraries.Count() >= kMaxRegisteredRows)
        throw rtl::EInvalidOperation("Cannot register the function library " + className + ": all " +
                                     std::to_string(kMaxRegisteredRows) + " places are taken");
    // If the factory throws, nothing is added; the registry holds the released raw pointer.
    std::unique_ptr<TvlFunctionLibrary> library = create();
    FunctionLibraries.Add(library.release());
}

void RemoveFunctionLibrary(const std::string &className) {
    const int index = IndexOfLibrary(className);
    if (index < 0) return;
    // Taking the entry back into a unique_ptr deletes the library when the function returns, after
    // its descriptions are removed and its list entry deleted.
    std::unique_ptr<TvlFunctionLibrary> library(FunctionLibraries[index]);
    if (InstalledFunctions) InstalledFunctions->RemoveLibrary(library.get());
    FunctionLibraries.Delete(index);
}

bool CallLibraryFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                         const rtl::Variant &p3, rtl::Variant &value) {
    // The first library that knows a name wins, so an earlier library hides a later one's function
    // of the same name.
    for (TvlFunctionLibrary *library : FunctionLibraries)
        if (library && library->TryCall(name, p1, p2, p3, value)) return true;
    return false;
}

rtl::Variant EvaluateArgument(const rtl::Variant &argumentText) {
    // GlobalParser exists only between StartEngine and StopEngine.
    if (!GlobalParser)
        throw rtl::EInvalidOperation("Function arguments cannot be evaluated before the engine is started");
    return GlobalParser->Evaluate(rtl::VarToStr(argumentText));
}

}  // namespace vl
