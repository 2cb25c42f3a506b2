#include "engine/progress/progress_form.h"

#include <string>
#include <utility>

#include "engine/locale.h"
#include "platform/exceptions.h"

namespace vl {

namespace {

constexpr int kCancelTextId = 55001;
}  // namespace

TvlProgressForm::TvlProgressForm(std::unique_ptr<TvlProgressWindow> window) : window_(std::move(window)) {}

TvlProgressForm::~TvlProgressForm() = default;

TvlProgressWindow &TvlProgressForm::Window() {
    if (!window_) window_ = CreateProgressWindow();
    return *window_;
}

void TvlProgressForm::SetCaption(const std::string &text) {
    caption_ = text;
    if (window_) window_->SetText(TvlProgressText::Caption, text);
}

void TvlProgressForm::SetLabel1(const std::string &text) {
    label1_ = text;
    if (window_) window_->SetText(TvlProgressText::Label1, text);
}

void TvlProgressForm::SetLabel2(const std::string &text) {
    label2_ = text;
    if (window_) window_->SetText(TvlProgressText::Label2, text);
}

int TvlProgressForm::Show(TvlReport *report, bool &stopRequested) {
    if (running_) throw rtl::EInvalidOperation("The progress window is already running");
    TvlProgressWindow &window = Window();
    report_ = report;
    stopRequested_ = &stopRequested;
    modalResult_ = 0;
    workStarted_ = false;
    workDone_ = false;
    workError_ = nullptr;
    label2_.clear();
    window.SetText(TvlProgressText::CancelButton, LoadResourceText(kCancelTextId));
    window.SetText(TvlProgressText::Caption, caption_);
    window.SetText(TvlProgressText::Label1, label1_);
    window.SetText(TvlProgressText::Label2, label2_);

    running_ = true;
    window.RunModal([this] { RunWork(); }, [this] { Button1Click(); });
    running_ = false;
    stopRequested_ = nullptr;
    if (workError_) std::rethrow_exception(std::exchange(workError_, nullptr));
    return modalResult_;
}

void TvlProgressForm::RunWork() {
    // Cancel before the posted message arrived has closed the window already.
    if (workStarted_ || modalResult_ != 0) return;
    workStarted_ = true;
    try {
        if (OnWork) OnWork(*this);
    } catch (...) {
        workError_ = std::current_exception();
        modalResult_ = kProgressCancelled;
    }
    workDone_ = true;
    // Work that forgot to set its result would leave the window open with nothing left to
    // close it; it is taken as done, or as cancelled when the stop flag was set.
    if (modalResult_ == 0)
        modalResult_ = stopRequested_ && *stopRequested_ ? kProgressCancelled : kProgressDone;
    Window().Finish();
}

void TvlProgressForm::Button1Click() {
    if (!running_) return;
    if (stopRequested_) *stopRequested_ = true;
    modalResult_ = kProgressCancelled;
    // While the work runs it finishes its page first; the window closes when it returns.
    if (!workStarted_ || workDone_) Window().Finish();
}

void TvlProgressForm::ProcessMessages() {
    if (running_) Window().ProcessEvents();
}

void TvlProgressForm::SetVisible(bool visible) {
    if (window_) window_->SetVisible(visible);
}

}  // namespace vl
