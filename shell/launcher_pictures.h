#pragma once

#include <QImage>

// The launcher's bitmaps, drawn in code so the program carries no image files: the envelope
// picture of the design entry and the 32 x 32 glyphs of the two web buttons.
namespace vl {

// 140 x 130: an envelope with its postcode boxes and stamp frame, and a pen.
QImage LauncherDesignPicture();
// 32 x 32 on a magenta ground; the bottom-left pixel is the glyph's transparent colour.
QImage LauncherHomePageGlyph();
QImage LauncherRelateGlyph();

}  // namespace vl
