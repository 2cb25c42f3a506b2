#pragma once

// Plugs the on-screen progress window and password prompt into the engine. The program calls
// it once at start-up, after the application object exists; without it the engine runs its
// work without a window and treats every password question as cancelled.
namespace vl {

void InstallWidgetDialogs();

}  // namespace vl
