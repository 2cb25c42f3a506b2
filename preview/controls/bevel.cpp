/*
 * Draws one-pixel 3D frames: DrawFrame3D strokes the left and top edges in one colour and the
 * right and bottom edges in another. DrawRaisedFrame feeds it the palette's highlight and shadow
 * colours.
 */
#include "preview/controls/bevel.h"

#include <QPainter>

#include "preview/controls/glyph.h"

namespace vl {

void DrawFrame3D(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.setPen(bottomRight);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.bottom(), rect.left(), rect.bottom());
}

void DrawRaisedFrame(QPainter &painter, const QRect &rect) {
    const GlyphColors colors = GlyphColors::FromPalette();
    DrawFrame3D(painter, rect, QColor::fromRgb(colors.highlight), QColor::fromRgb(colors.shadow));
}

}  // namespace vl
