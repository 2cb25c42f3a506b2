#pragma once

#include <functional>

// The designer window's commands run from Qt's event loop, which must never see an exception.
namespace vl {

// Runs a command; an error of any kind ends it in the engine's error box, never in the event
// loop (one that is no standard error as "Unknown error").
void Guarded(const std::function<void()> &command);

}  // namespace vl
