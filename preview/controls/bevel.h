#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The 1-pixel frames of buttons, toolbars and grips.
namespace vl {

// Lines along the left and top edges of rect in topLeft, along the right and bottom edges
// in bottomRight (both edges inside rect).
void DrawFrame3D(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight);
// Highlight top-left, shadow bottom-right, in the palette's colours.
void DrawRaisedFrame(QPainter &painter, const QRect &rect);

}  // namespace vl
