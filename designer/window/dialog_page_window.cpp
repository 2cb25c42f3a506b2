#include "designer/window/dialog_page_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vl {

TvlDialogPageWindow::TvlDialogPageWindow(QWidget *owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("DialogPageWindow"));
    setWindowTitle(QStringLiteral("vlPageForm"));
    resize(112, 86);
    bounds_ = geometry();
}

void TvlDialogPageWindow::SetCanvas(QWidget *canvas) {
    canvas_ = canvas;
    if (canvas_ == nullptr) return;
    canvas_->setParent(this);
    canvas_->setGeometry(rect());
    canvas_->show();
}

void TvlDialogPageWindow::SetBoundsQuietly(const QRect &bounds) {
    quiet_ = true;
    setGeometry(bounds);
    bounds_ = geometry();
    quiet_ = false;
}

void TvlDialogPageWindow::closeEvent(QCloseEvent *event) {
    event->ignore();
}

void TvlDialogPageWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    BoundsChanged();
}

void TvlDialogPageWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (canvas_ != nullptr && canvas_->parentWidget() == this) canvas_->setGeometry(rect());
    BoundsChanged();
}

void TvlDialogPageWindow::keyPressEvent(QKeyEvent *event) {
    if (OnKeyDown) OnKeyDown(*event);
}

void TvlDialogPageWindow::BoundsChanged() {
    const QRect before = bounds_;
    bounds_ = geometry();
    if (!quiet_ && bounds_ != before && OnBoundsChanged) OnBoundsChanged(before, bounds_);
}

}  // namespace vl
