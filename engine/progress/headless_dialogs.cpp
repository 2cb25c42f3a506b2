/*
 * These are the headless forms that tests script. RunModal resets the per-run state, presses
 * Cancel first if scripted to, and then calls the work directly. ProcessEvents counts its calls
 * and fires the scripted hook and Cancel. The canned prompt records each call's texts and answers
 * from its fixed text.
 */
#include "engine/progress/headless_dialogs.h"

namespace vl {

void TvlHeadlessProgressWindow::RunModal(const std::function<void()> &work,
                                         const std::function<void()> &cancel) {
    ++runs_;
    cancel_ = cancel;
    events_ = 0;
    finished_ = false;
    visible_ = true;
    if (CancelBeforeWork) cancel_();
    // A real window's loop would drop the posted message once it has closed.
    if (!finished_) {
        ++works_;
        work();
    }
    visible_ = false;
    cancel_ = nullptr;
}

void TvlHeadlessProgressWindow::SetText(TvlProgressText which, const std::string &text) {
    texts_[static_cast<int>(which)] = text;
    if (which == TvlProgressText::Label1 && visible_) label1History_.push_back(text);
}

void TvlHeadlessProgressWindow::ProcessEvents() {
    ++events_;
    if (OnEvent) OnEvent(events_);
    // cancel_ is null outside RunModal, so a scripted Cancel fires only while the window runs.
    // With CancelOnEvent set to 3, it fires on the third call.
    if (cancel_ && events_ == CancelOnEvent) cancel_();
}

bool TvlCannedPasswordPrompt::Ask(const TvlPasswordTexts &texts, std::string &typed) {
    ++asks_;
    lastTexts_ = texts;
    // Cleared first, so a cancelled ask leaves typed empty even when the caller passed text in.
    typed.clear();
    if (!answer_) return false;
    typed = *answer_;
    return true;
}

}  // namespace vl
