#pragma once

#include <QImage>
#include <QString>

#include "engine/colors.h"

// The pictures of the designer's buttons, drawn in code: 16 x 16 on olive, the colour the
// buttons take as transparent (the bottom-left pixel).
namespace vl {

// The glyph of a toolbar button by its component name; an empty image for a name without one.
QImage DesignerButtonGlyph(const QString &name);

// The glyph strip of the three colour buttons: cells of 32 x 16 (the glyph and its disabled
// form), font colour 0, fill colour 1, frame colour 2. The bar under each picture is pure red,
// the placeholder PaintColorGlyph replaces by the chosen colour.
QImage ColorGlyphStrip();
inline constexpr int kColorGlyphCells = 3;

// Cell `index` of the strip with its pure red pixels in `color`; for clTransparent the bar is
// crossed by a line in the button face colour (pixels 1..14 of row 13).
QImage PaintColorGlyph(const QImage &strip, TColorValue color, int index, QRgb faceColor);

// The glyph of the line-style button of a pen style (0 solid .. 5 double).
QImage LineStyleGlyph(int style);

// The built-in insert-fields tool.
QImage InsertFieldsGlyph();

// The arrow of a drop-down button: a black triangle 7 pixels wide, pointing down, on olive.
QImage DropDownArrowGlyph();

}  // namespace vl
