#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/progress/dialog_seams.h"

// The modal window inside which preparation, printing and export run when a report shows its
// progress. The caller sets the caption, the stage text, Label1 and the work callback, then
// calls Show; the work starts from a message the window posts itself, so it runs inside the
// window's modal loop on the one user-interface thread. The work processes pending events
// between pages (ProcessMessages) so the window repaints and Cancel gets through; Cancel sets
// the report's stop flag, which the work looks at when a page is done.
namespace vl {

class TvlReport;

inline constexpr int kProgressDone = 1;       // mrOk
inline constexpr int kProgressCancelled = 2;  // mrCancel

class TvlProgressForm {
public:
    using TWorkEvent = std::function<void(TvlProgressForm &form)>;

    // Without a window, the installed one (or the headless one) is made at the first Show, so
    // the form can exist before the program installs its windows.
    explicit TvlProgressForm(std::unique_ptr<TvlProgressWindow> window = nullptr);
    ~TvlProgressForm();
    TvlProgressForm(const TvlProgressForm &) = delete;
    TvlProgressForm &operator=(const TvlProgressForm &) = delete;

    TWorkEvent OnWork;
    // The stage text ("Processing page:") that page numbers are appended to.
    std::string StageText;

    void SetCaption(const std::string &text);
    void SetLabel1(const std::string &text);
    void SetLabel2(const std::string &text);
    const std::string &Caption() const { return caption_; }
    const std::string &Label1() const { return label1_; }
    const std::string &Label2() const { return label2_; }

    // Runs OnWork inside the modal window and returns kProgressDone or kProgressCancelled.
    // `stopRequested` is the report's stop flag, set by Cancel. An exception of the work
    // closes the window and reaches the caller here. Raises rtl::EInvalidOperation when the
    // window is already running.
    int Show(TvlReport *report, bool &stopRequested);

    // The work ends by setting the result (kProgressDone or kProgressCancelled); the window
    // closes when the work returns.
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }
    // Pending events of the window: repaint, Cancel.
    void ProcessMessages();
    // Dialog pages hide the window while they show their own.
    void SetVisible(bool visible);

    // Cancel, Escape and the close button: the stop flag and the result kProgressCancelled.
    void Button1Click();
    // The handler of the posted message: runs the work once.
    void RunWork();

    TvlReport *Report() const { return report_; }
    bool Running() const { return running_; }
    TvlProgressWindow &Window();

private:
    std::unique_ptr<TvlProgressWindow> window_;
    std::string caption_;
    std::string label1_;
    std::string label2_;
    TvlReport *report_ = nullptr;
    bool *stopRequested_ = nullptr;
    int modalResult_ = 0;
    bool running_ = false;
    bool workStarted_ = false;
    bool workDone_ = false;
    std::exception_ptr workError_;
};

}  // namespace vl
