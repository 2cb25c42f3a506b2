#include "designer/window/dialog_page_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "preview/controls/placement.h"

namespace vl {

TvlDialogPageWindow::TvlDialogPageWindow(QWidget *owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("DialogPageWindow"));
    setWindowTitle(QStringLiteral("vlPageForm"));
    resize(112, 86);
    bounds_ = Place();
}

void TvlDialogPageWindow::SetCanvas(QWidget *canvas) {
    canvas_ = canvas;
    if (canvas_ == nullptr) return;
    canvas_->setParent(this);
    canvas_->setGeometry(rect());
    canvas_->show();
}

void TvlDialogPageWindow::SetBoundsQuietly(const QRect &place) {
    quiet_ = true;
    if (!testAttribute(Qt::WA_WState_Created)) {
        // Not yet on the screen: Qt asks the window manager to put the frame's corner there,
        // whatever frame it draws.
        resize(place.size());
        move(place.topLeft());
    } else {
        // One request for place and size: two would let the window system answer the first
        // alone, and that answer would read as a move by the user.
        const QMargins frame = FrameMargins(*this);
        setGeometry(QRect(place.topLeft() + QPoint(frame.left(), frame.top()), place.size()));
    }
    bounds_ = Place();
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
    bounds_ = Place();
    if (!quiet_ && bounds_ != before && OnBoundsChanged) OnBoundsChanged(before, bounds_);
}

}  // namespace vl
