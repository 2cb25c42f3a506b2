#include "preview/progress/progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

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

TvlProgressDialog::TvlProgressDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      label1_(MakeCentredLabel(this, kLabel1TopPx)),
      label2_(MakeCentredLabel(this, kLabel2TopPx)),
      button1_(new QPushButton(this)) {
    setFixedSize(kClientWidthPx, kClientHeightPx);
    setModal(true);
    button1_->setGeometry((kClientWidthPx - kButtonWidthPx) / 2, kButtonTopPx, kButtonWidthPx,
                          kButtonHeightPx);
    button1_->setAutoDefault(false);
    connect(button1_, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TvlProgressDialog::RunModal(const std::function<void()> &work, const std::function<void()> &cancel) {
    work_ = work;
    cancel_ = cancel;
    finishRequested_ = false;
    const unsigned run = ++run_;
    // Queued, the call waits for the modal loop below to run.
    QMetaObject::invokeMethod(
        this, [this, run] { RunPostedWork(run); }, Qt::QueuedConnection);
    exec();
    work_ = nullptr;
    cancel_ = nullptr;
}

void TvlProgressDialog::RunPostedWork(unsigned run) {
    if (run != run_ || finishRequested_ || !work_) return;
    workRunning_ = true;
    work_();
    workRunning_ = false;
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

TvlWidgetProgressWindow::~TvlWidgetProgressWindow() {
    if (dialog_ && QCoreApplication::instance()) delete dialog_;
}

TvlProgressDialog &TvlWidgetProgressWindow::Dialog() {
    if (!dialog_) dialog_ = new TvlProgressDialog;
    return *dialog_;
}

void TvlWidgetProgressWindow::RunModal(const std::function<void()> &work,
                                       const std::function<void()> &cancel) {
    Dialog().RunModal(work, cancel);
}

void TvlWidgetProgressWindow::Finish() {
    Dialog().Finish();
}

void TvlWidgetProgressWindow::SetText(TvlProgressText which, const std::string &text) {
    Dialog().SetText(which, text);
}

void TvlWidgetProgressWindow::ProcessEvents() {
    QCoreApplication::processEvents();
}

void TvlWidgetProgressWindow::SetVisible(bool visible) {
    if (dialog_) dialog_->setVisible(visible);
}

}  // namespace vl
