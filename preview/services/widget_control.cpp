/*
 * Wraps one widget as a dialog control and passes each geometry, visibility and paint call on to
 * it. Every call first checks the guarded pointer, so once the widget is gone (for example with
 * its form) the calls do nothing and the getters return 0.
 */
#include "preview/services/widget_control.h"

#include <QImage>
#include <algorithm>

namespace vl {

TvlWidgetControl::TvlWidgetControl(QWidget *widget) : widget_(widget) {}

TvlWidgetControl::~TvlWidgetControl() {
    // QPointer turns null when the widget was already deleted elsewhere, and deleting null does
    // nothing, so the widget is never freed twice.
    delete widget_.data();
}

void TvlWidgetControl::SetParent(TvlDialogForm *form) {
    if (!widget_) return;
    const QRect bounds = widget_->geometry();
    const bool hidden = widget_->isHidden();
    widget_->setParent(dynamic_cast<QWidget *>(form));
    // Reparenting hides a widget and may move it; it keeps its place and visibility.
    widget_->setGeometry(bounds);
    widget_->setHidden(hidden);
}

int TvlWidgetControl::LeftPx() const {
    return widget_ ? widget_->x() : 0;
}

int TvlWidgetControl::TopPx() const {
    return widget_ ? widget_->y() : 0;
}

int TvlWidgetControl::WidthPx() const {
    return widget_ ? widget_->width() : 0;
}

int TvlWidgetControl::HeightPx() const {
    return widget_ ? widget_->height() : 0;
}

void TvlWidgetControl::SetBounds(int leftPx, int topPx, int widthPx, int heightPx) {
    // Negative sizes are clamped to zero, so a width of -5 becomes 0 and the widget is never
    // handed a negative size.
    if (widget_) widget_->setGeometry(leftPx, topPx, std::max(widthPx, 0), std::max(heightPx, 0));
}

void TvlWidgetControl::SetVisible(bool visible) {
    if (widget_) widget_->setVisible(visible);
}

void TvlWidgetControl::PaintTo(QImage &image) {
    if (widget_ && !image.isNull()) widget_->render(&image);
}

}  // namespace vl
