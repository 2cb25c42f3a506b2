#pragma once

#include <QDialog>
#include <functional>

#include "engine/progress/dialog_seams.h"

class QLabel;
class QPushButton;

// The progress window on screen: a small stay-on-top dialog with the stage line, a second line
// and Cancel. It runs the engine's work from an event it posts to itself before entering its
// modal loop, so the work starts once the window is up; the work keeps the window alive by
// processing events between pages.
namespace vl {

class TvlProgressDialog : public QDialog {
public:
    static constexpr int kClientWidthPx = 278;
    static constexpr int kClientHeightPx = 106;

    explicit TvlProgressDialog(QWidget *parent = nullptr);

    // Stands over the owner's window, centred on it (and kept on its screen), and stays above it
    // as its transient window; with no owner, in the middle of the primary screen.
    void PlaceOver(QWidget *owner);
    // Posts the work, then runs the modal loop until Finish.
    void RunModal(const std::function<void()> &work, const std::function<void()> &cancel);
    void Finish();
    void SetText(TvlProgressText which, const std::string &text);

    QLabel *Label1() const { return label1_; }
    QLabel *Label2() const { return label2_; }
    QPushButton *CancelButton() const { return button1_; }
    bool WorkRunning() const { return workRunning_; }

    // Escape: the same as Cancel; the window closes once the engine has finished.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void RunPostedWork(unsigned run);
    void Cancel();

    QLabel *label1_;
    QLabel *label2_;
    QPushButton *button1_;
    std::function<void()> work_;
    std::function<void()> cancel_;
    // Tells a posted work event of an earlier run, dropped when that run closed first, from
    // the current one.
    unsigned run_ = 0;
    bool workRunning_ = false;
    bool finishRequested_ = false;
};

// Where a window of `size` stands centred over `owner` (a frame), moved inside `screen` as far
// as it fits.
QPoint CentredOver(const QRect &owner, const QSize &size, const QRect &screen);

// The window a progress window belongs to: the modal window in front, else the active one.
QWidget *ProgressOwner(const QWidget *progress);

// The engine's seam over the dialog. The dialog is made at the first run, and not deleted
// once the application object is gone (the engine's globals may outlive it at shut-down).
class TvlWidgetProgressWindow : public TvlProgressWindow {
public:
    TvlWidgetProgressWindow() = default;
    ~TvlWidgetProgressWindow() override;

    void RunModal(const std::function<void()> &work, const std::function<void()> &cancel) override;
    void Finish() override;
    void SetText(TvlProgressText which, const std::string &text) override;
    void ProcessEvents() override;
    void SetVisible(bool visible) override;

    TvlProgressDialog &Dialog();

private:
    TvlProgressDialog *dialog_ = nullptr;
};

}  // namespace vl
