/*
 * Sets up and tears down the engine's two libraries. It creates the description registry only when
 * none exists, and frees only the one it created.
 */
#include "engine/functions/standard_libraries.h"

#include <memory>

#include "engine/functions/db_library.h"
#include "engine/functions/installed_functions.h"
#include "engine/functions/std_library.h"
#include "engine/globals.h"

namespace vl {

namespace {

std::unique_ptr<TvlInstalledFunctions> g_ownedDescriptions;

}  // namespace

void RegisterStandardLibraries() {
    if (!InstalledFunctions) {
        g_ownedDescriptions = std::make_unique<TvlInstalledFunctions>();
        InstalledFunctions = g_ownedDescriptions.get();
    }
    AddFunctionLibrary<TvlStdFunctionLibrary>();
    AddFunctionLibrary<TDatabaseFunctionLibrary>();
}

void UnregisterStandardLibraries() {
    RemoveFunctionLibrary<TvlStdFunctionLibrary>();
    RemoveFunctionLibrary<TDatabaseFunctionLibrary>();
    // Libraries are removed first, so their descriptions leave the registry before it is freed; a
    // registry installed elsewhere stays in place.
    if (g_ownedDescriptions && InstalledFunctions == g_ownedDescriptions.get()) InstalledFunctions = nullptr;
    g_ownedDescriptions.reset();
}

}  // namespace vl
