#pragma once

// Lets the engine show prepared pages: the report's preview opens the preview window, which
// takes the report's pages over, and the window's commands prepare the report again. The
// program calls it once at start-up, after the application object exists.
namespace vl {

void InstallPreviewWindow();

}  // namespace vl
