/*
 * A frameless tool window that holds a floating toolbar under its own caption bar, whose close
 * cross only hides it. Dragging moves a rubber band instead of the window: DragPress records the
 * grab offset and frame, DragMove moves the band and asks the toolbar to dock at the cursor, and
 * DragRelease puts the window where the band is. StartDrag continues a drag that began elsewhere,
 * with the mouse grabbed.
 */
#include "preview/controls/float_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include "preview/controls/glyph.h"
#include "preview/controls/toolbar.h"

namespace vl {

TvlFloatWindow::TvlFloatWindow(TvlToolBar *toolBar, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), toolBar_(toolBar), owner_(owner) {}

TvlFloatWindow::~TvlFloatWindow() {
    // The toolbar is destroyed with this window; it must not free the window again.
    if (toolBar_ != nullptr) toolBar_->FloatWindowDestroyed();
    if (pressed_) releaseMouse();
}

void TvlFloatWindow::SetClientSize(int widthPx, int heightPx) {
    // The caption strip is added to the toolbar's own height.
    resize(widthPx, heightPx + kCaptionHeightPx);
}

QRect TvlFloatWindow::CloseButtonRect() const {
    return {width() - kCaptionHeightPx, 0, kCaptionHeightPx, kCaptionHeightPx};
}

void TvlFloatWindow::StartDrag(QPoint globalPos) {
    if (isVisible()) grabMouse();
    DragPress(globalPos);
}

void TvlFloatWindow::DragPress(QPoint globalPos) {
    // The offset keeps the cursor at the same point of the frame while it moves.
    grabOffset_ = globalPos - pos();
    frame_ = QRect(pos(), size());
    pressed_ = true;
    ShowFrame(true);
}

void TvlFloatWindow::DragMove(QPoint globalPos) {
    if (!pressed_) return;
    frame_.moveTopLeft(globalPos - grabOffset_);
    if (toolBar_ != nullptr && owner_ != nullptr) {
        TvlToolBar *toolBar = toolBar_;
        if (toolBar->DockAtPoint(owner_, owner_->mapFromGlobal(globalPos))) {
            // Docked: the toolbar has taken over the drag, and this window is on its way out.
            pressed_ = false;
            ShowFrame(false);
            if (mouseGrabber() == this) releaseMouse();
            return;
        }
    }
    ShowFrame(true);
}

void TvlFloatWindow::DragRelease() {
    if (!pressed_) return;
    ShowFrame(false);
    // Only now does the window move, to the band's last rectangle; show() also brings back a
    // window that was hidden.
    setGeometry(frame_);
    show();
    pressed_ = false;
    if (mouseGrabber() == this) releaseMouse();
}

void TvlFloatWindow::ShowFrame(bool shown) {
    if (!shown) {
        if (band_) band_->hide();
        return;
    }
    if (!band_) band_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
    band_->setGeometry(frame_);
    // The band is created on first use as a top-level widget and is shown only while this window
    // is visible.
    if (isVisible()) band_->show();
}

void TvlFloatWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect caption(0, 0, width(), kCaptionHeightPx);
    painter.fillRect(rect(), QColor::fromRgb(GlyphColors::FromPalette().face));
    painter.fillRect(caption, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The title is inset 3 pixels and stops short of the close square.
    painter.drawText(caption.adjusted(3, 0, -kCaptionHeightPx, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle());
    const QRect close = CloseButtonRect().adjusted(4, 4, -4, -4);
    painter.drawLine(close.topLeft(), close.bottomRight());
    painter.drawLine(close.topRight(), close.bottomLeft());
}

void TvlFloatWindow::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    if (CloseButtonRect().contains(event->position().toPoint())) {
        hide();
        return;
    }
    DragPress(event->globalPosition().toPoint());
}

void TvlFloatWindow::mouseMoveEvent(QMouseEvent *event) {
    DragMove(event->globalPosition().toPoint());
}

void TvlFloatWindow::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) DragRelease();
}

}  // namespace vl
