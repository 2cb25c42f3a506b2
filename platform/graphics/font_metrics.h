#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>

#include "platform/graphics/graphics_objects.h"

// Text is measured on one 96-dpi image device with pixel-size fonts, never on the screen
// or the printer, so a layout comes out the same wherever it is drawn.
namespace rtl {

struct TTextMetric {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;           // Ascent + Descent: the cell height
    int InternalLeading = 0;  // Height minus the character (em) height
    int ExternalLeading = 0;
    int AveCharWidth = 0;
};

// The Qt font that draws and measures font, with extra pixels after every character.
QFont ToQFont(const TFont &font, int characterExtraPx = 0);
// The pixel size (em height) that font draws with: -Height, or for a positive Height the
// size whose cell height is Height.
int FontPixelSize(const TFont &font);

// The metrics of ToQFont(font, characterExtraPx) on the 96-dpi measuring device. Fonts,
// their metrics and TEXTMETRICs are made once and kept, so drawing the same font again
// costs a look-up. Copy the metrics to keep them: the cache starts again after 256 fonts.
const QFontMetrics &CachedFontMetrics(const TFont &font, int characterExtraPx = 0);
TTextMetric MeasureFontMetric(const TFont &font);
// Width of text in pixels with characterExtraPx after each character (the last included).
int MeasureTextWidth(const TFont &font, int characterExtraPx, const QString &text);
// The same without rounding: where the next character would start. Where the font's face
// adds up (sets printable ASCII one glyph a character, with no ligature or other shaping
// changing a width; asked once a face) and every character is one that stands alone (Latin-1,
// CJK ideographs, kana, CJK punctuation and full-width forms), the width is the sum of the
// advances the font keeps of each character alone, found without shaping. Other texts are
// shaped, and their widths kept.
double MeasureTextAdvance(const TFont &font, int characterExtraPx, const QString &text);
// At least MeasureTextAdvance(font, characterExtraPx, text), found without shaping the text:
// the sum of its characters' own advances with a small allowance. Only for printable ASCII,
// which every text font has; infinity for any other text.
double TextAdvanceBound(const TFont &font, int characterExtraPx, const QString &text);

// The glyph runs that draw text in deviceFont (ToQFont(font, characterExtraPx) as a painter
// on device holds it), left to right from the start of the baseline, exactly as
// QPainter::drawText places them; null when the text is best drawn by drawText. On a device
// that writes PDF, a Latin-1 text without character spacing in a face that adds up (see
// MeasureTextAdvance) is set from the face's glyphs and their kept advances without shaping,
// each time it is asked for; the run stays valid until the next call. Any other text is shaped and kept the
// second time it is asked for: labels and repeated values of a long print job skip shaping, and a text drawn
// once costs a look-up. Texts with tabs or other control characters, underline or strike-out
// are always left to drawText.
const QList<QGlyphRun> *KeptGlyphRuns(const TFont &font, int characterExtraPx, const QFont &deviceFont,
                                      QPaintDevice *device, const QString &text);

// The same substitutions as resources/fonts/fonts.conf, for runs where FONTCONFIG_FILE does
// not point to it: the Windows families the templates name map to their fixed stand-ins.
void InstallFontSubstitutes();

}  // namespace rtl
