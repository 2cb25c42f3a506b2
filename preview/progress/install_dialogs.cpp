/*
 * Registers factories, so each request from the engine for a progress window or a password prompt
 * builds a fresh widget-based one.
 */
#include "preview/progress/install_dialogs.h"

#include <memory>

#include "engine/progress/dialog_seams.h"
#include "preview/progress/password_dialog.h"
#include "preview/progress/progress_dialog.h"

namespace vl {

void InstallWidgetDialogs() {
    SetProgressWindowFactory([] { return std::make_unique<TvlWidgetProgressWindow>(); });
    SetPasswordPromptFactory([] { return std::make_unique<TvlWidgetPasswordPrompt>(); });
}

}  // namespace vl
