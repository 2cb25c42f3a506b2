#pragma once

#include <QImage>
#include <string>

// The program's bitmap resources, read through TvlLocale::LoadBitmapRes by name:
//   "VL_EMPTY"       16 x 16  the designer's sign of a picture object without a picture
//   "VL_BOLD", "VL_ITALIC", "VL_UNDRLINE"   16 x 16  the designer's font style buttons
//   "VL_CHECK", "VL_RADIO"                  16 x 16  the marks of checked menu items
//   "FTRUETYPE_FNT"  15 x 12  the font combo's mark of an outline font
// Each is drawn on silver ($C0C0C0), the colour of its lower-left pixel, which the glyph code
// takes as transparent.
namespace vl {

// The bitmap of that name (compared exactly); a null image for any other name.
QImage ProgramBitmap(const std::string &name);

}  // namespace vl
