#pragma once

// Plugs the desktop services the engine declares but cannot provide without widgets into it:
// the hidden "DialogForm", the printer properties dialog, the form of dialog pages and the
// opening of links in the desktop's browser or mail program. The program calls it once at start-up, after the
// engine has started.
namespace vl {

void InstallPreviewServices();

}  // namespace vl
