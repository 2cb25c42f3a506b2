/*
 * Builds a small fixed-size, stay-on-top modal dialog with two centred text lines and a cancel
 * button, and wraps it in a progress-window seam that makes it on first use. RunModal stores the
 * work and cancel callbacks, posts a queued call tagged with a run number, and then enters the
 * modal loop, so the work runs inside that loop. Finish closes at once when no work is on the
 * stack, or else sets a flag that RunPostedWork acts on after the work returns. The cancel button,
 * Escape and the close box all go to the cancel callback and never close the window themselves.
 */
#include "preview/progress/progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/codepage.h"

namespace vl {

namespace {

constexpr int kLabelLeftPx = 20;
constexpr int kLabelWidthPx = 237;
constexpr int kLabelHeightPx = 13;
constexpr int kLabel1TopPx = 26;
constexpr int kLabel2TopPx = 42;
constexpr int kButtonWidthPx = 75;
constexpr int kButtonHeightPx = 25;
constexpr int kButtonTopPx = 70;

QLabel *MakeCentredLabel(QWidget *parent, int topPx) {
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(kLabelLeftPx, topPx, kLabelWidthPx, kLabelHeightPx);
    return label;
}

}  // namespace

// Qt::CustomizeWindowHint with only Qt::WindowTitleHint asks for a title bar without the default
// window buttons.
TvlProgressDialog::TvlProgressDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      label1_(MakeCentredLabel(this, kLabel1TopPx)),
      label2_(MakeCentredLabel(this, kLabel2TopPx)),
      button1_(new QPushButton(this)) {
    setFixedSize(kClientWidthPx, kClientHeightPx);
    setModal(true);
    // With the 278-pixel client width, (278 - 75) / 2 puts the button's left edge at 101, centred
    // under the labels.
    button1_->setGeometry((kClientWidthPx - kButtonWidthPx) / 2, kButtonTopPx, kButtonWidthPx,
                          kButtonHeightPx);
    // Without this the focused Cancel button would become the default button, and Enter would
    // cancel the run.
    button1_->setAutoDefault(false);
    connect(button1_, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TvlProgressDialog::PlaceOver(QWidget *owner) {
    QWidget *ownerWindow = owner != nullptr ? owner->window() : nullptr;
    // The dialog is made once and outlives the windows it serves, so the owner becomes its
    // transient parent only, never its parent: closing a preview must not delete it.
    winId();
    // winId() just above makes the native window, so windowHandle() exists before the first show.
    if (windowHandle() != nullptr)
        windowHandle()->setTransientParent(ownerWindow != nullptr ? ownerWindow->windowHandle() : nullptr);
    QScreen *screen = ownerWindow != nullptr ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the dialog keeps its current position.
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // With no owner the dialog is centred over the screen's usable area itself.
    const QRect over = ownerWindow != nullptr ? ownerWindow->frameGeometry() : area;
    // The window system's frame goes round the dialog, and the frame is what is centred.
    const QMargins margins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QSize frame = size().grownBy(margins);
    move(CentredOver(over, frame, area));
}

void TvlProgressDialog::RunModal(const std::function<void()> &work, const std::function<void()> &cancel) {
    work_ = work;
    cancel_ = cancel;
    // A Finish left over from an earlier run must not close this one at once.
    finishRequested_ = false;
    // The posted call carries this number; a call from a run that closed before it was delivered
    // no longer matches and is dropped.
    const unsigned run = ++run_;
    // Queued, the call waits for the modal loop below to run.
    QMetaObject::invokeMethod(
        this, [this, run] { RunPostedWork(run); }, Qt::QueuedConnection);
    exec();
    // Cleared once the loop ends, so a late Escape or close cannot call an old run's cancel
    // callback.
    work_ = nullptr;
    cancel_ = nullptr;
}

void TvlProgressDialog::RunPostedWork(unsigned run) {
    // A Finish that came before the posted call skips the work entirely.
    if (run != run_ || finishRequested_ || !work_) return;
    workRunning_ = true;
    work_();
    workRunning_ = false;
    // Finish called during the work only sets the flag; the loop is ended here, after work_ has
    // returned.
    if (finishRequested_) done(QDialog::Accepted);
}

void TvlProgressDialog::Finish() {
    finishRequested_ = true;
    if (!workRunning_) done(QDialog::Accepted);
}

void TvlProgressDialog::SetText(TvlProgressText which, const std::string &text) {
    const QString shown = rtl::ToQString(text);
    switch (which) {
        case TvlProgressText::Caption:
            setWindowTitle(shown);
            break;
        case TvlProgressText::Label1:
            label1_->setText(shown);
            break;
        case TvlProgressText::Label2:
            label2_->setText(shown);
            break;
        case TvlProgressText::CancelButton:
            button1_->setText(shown);
            break;
    }
}

// Only the engine is told; the window stays up until the engine calls Finish.
void TvlProgressDialog::Cancel() {
    if (cancel_) cancel_();
}

void TvlProgressDialog::reject() {
    Cancel();
}

void TvlProgressDialog::closeEvent(QCloseEvent *event) {
    event->ignore();
    Cancel();
}

// Example: owner (0, 0, 800 × 600) and size 300 × 140 give (250, 230). An owner at left -200 and
// 400 wide gives -150, clamped to the screen's left edge. right() + 1 is the first pixel past the
// screen, and max() keeps the clamp range valid for a window larger than the screen, which then
// sits at the top left.
QPoint CentredOver(const QRect &owner, const QSize &size, const QRect &screen) {
    const int left = owner.left() + (owner.width() - size.width()) / 2;
    const int top = owner.top() + (owner.height() - size.height()) / 2;
    return {std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())),
            std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()))};
}

QWidget *ProgressOwner(const QWidget *progress) {
    QWidget *modal = QApplication::activeModalWidget();
    // The progress dialog itself is never its own owner.
    if (modal != nullptr && modal != progress) return modal;
    QWidget *active = QApplication::activeWindow();
    return active != progress ? active : nullptr;
}

TvlWidgetProgressWindow::~TvlWidgetProgressWindow() {
    if (dialog_ && QCoreApplication::instance()) delete dialog_;
}

TvlProgressDialog &TvlWidgetProgressWindow::Dialog() {
    // Made without a parent, so closing any window does not delete it.
    if (!dialog_) dialog_ = new TvlProgressDialog;
    return *dialog_;
}

void TvlWidgetProgressWindow::RunModal(const std::function<void()> &work,
                                       const std::function<void()> &cancel) {
    TvlProgressDialog &dialog = Dialog();
    // Placed anew on each run, because the window in front may differ from the previous run's.
    dialog.PlaceOver(ProgressOwner(&dialog));
    dialog.RunModal(work, cancel);
}

void TvlWidgetProgressWindow::Finish() {
    Dialog().Finish();
}

void TvlWidgetProgressWindow::SetText(TvlProgressText which, const std::string &text) {
    Dialog().SetText(which, text);
}

void TvlWidgetProgressWindow::ProcessEvents() {
    // The work runs inside RunPostedWork, so the dialog repaints and sees Cancel clicks only while
    // this is called.
    QCoreApplication::processEvents();
}

void TvlWidgetProgressWindow::SetVisible(bool visible) {
    // Before the first run there is no dialog, and none is made just to be hidden.
    if (dialog_) dialog_->setVisible(visible);
}

}  // namespace vl
