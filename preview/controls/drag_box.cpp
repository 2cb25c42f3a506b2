/*
 * A square grip, aligned Left, that paints two raised ridges. It forwards left presses, every move
 * and left releases to its toolbar in global coordinates.
 */
#include "preview/controls/drag_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "preview/controls/align.h"
#include "preview/controls/bevel.h"
#include "preview/controls/glyph.h"
#include "preview/controls/toolbar.h"

namespace vl {

TvlDragBox::TvlDragBox(TvlToolBar *toolBar) : QWidget(toolBar), toolBar_(toolBar) {
    resize(TvlToolBar::kGripSizePx, TvlToolBar::kGripSizePx);
    SetAlign(this, TAlign::Left);
}

void TvlDragBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(GlyphColors::FromPalette().face));
    // On dock side 3 the ridges run across the width, otherwise down the height. Each ridge is a
    // 3-pixel raised frame, at offsets 2 and 5.
    if (toolBar_->DockSide() == 3) {
        DrawRaisedFrame(painter, QRect(0, 2, width(), 3));
        DrawRaisedFrame(painter, QRect(0, 5, width(), 3));
    } else {
        DrawRaisedFrame(painter, QRect(2, 0, 3, height()));
        DrawRaisedFrame(painter, QRect(5, 0, 3, height()));
    }
}

void TvlDragBox::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) toolBar_->ToolBarMouseDown(event->globalPosition().toPoint());
}

void TvlDragBox::mouseMoveEvent(QMouseEvent *event) {
    toolBar_->ToolBarMouseMove(event->globalPosition().toPoint());
}

void TvlDragBox::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) toolBar_->ToolBarMouseUp();
}

}  // namespace vl
