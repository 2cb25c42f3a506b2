/*
 * Keeps one factory per engine window and makes windows from it. When no factory is set, or the
 * factory returns null, it falls back to the headless forms. Each Create call reads the stored
 * factory again, so installing a new one affects only windows made after it.
 */
#include "engine/progress/dialog_seams.h"

#include <utility>

#include "engine/progress/headless_dialogs.h"

namespace vl {

namespace {

// A function-local static is built on first use, so a factory can be set before or after any other
// start-up code runs.
TvlProgressWindowFactory &ProgressWindowFactory() {
    static TvlProgressWindowFactory factory;
    return factory;
}

TvlPasswordPromptFactory &PasswordPromptFactory() {
    static TvlPasswordPromptFactory factory;
    return factory;
}

}  // namespace

void SetProgressWindowFactory(TvlProgressWindowFactory factory) {
    ProgressWindowFactory() = std::move(factory);
}

void SetPasswordPromptFactory(TvlPasswordPromptFactory factory) {
    PasswordPromptFactory() = std::move(factory);
}

std::unique_ptr<TvlProgressWindow> CreateProgressWindow() {
    // An empty factory and a factory that returns null both fall through to the headless window,
    // which runs the work at once.
    if (const auto &factory = ProgressWindowFactory())
        if (auto window = factory()) return window;
    return std::make_unique<TvlHeadlessProgressWindow>();
}

std::unique_ptr<TvlPasswordPrompt> CreatePasswordPrompt() {
    if (const auto &factory = PasswordPromptFactory())
        if (auto prompt = factory()) return prompt;
    return std::make_unique<TvlCannedPasswordPrompt>();
}

}  // namespace vl
