#pragma once

#include <QImage>

namespace vl {

// The pictures of the preview window's buttons.
enum class PreviewGlyph { Zoom, Open, Save, Print, PageSetup, Find, Help, Close, PageUp, PageDown };

// A 16 x 16 glyph on olive, the colour the buttons take as transparent (the bottom-left pixel).
QImage PreviewGlyphImage(PreviewGlyph glyph);

}  // namespace vl
