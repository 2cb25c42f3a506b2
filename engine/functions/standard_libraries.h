#pragma once

// The engine's two function libraries and the registry of function descriptions, set up at
// start-up and removed at shut-down.
namespace vl {

// Creates InstalledFunctions when there is none, then registers the standard and the
// database library in this order. Calling it again changes nothing.
void RegisterStandardLibraries();
// Removes both libraries in the same order with their descriptions, then frees
// InstalledFunctions when RegisterStandardLibraries created it.
void UnregisterStandardLibraries();

}  // namespace vl
