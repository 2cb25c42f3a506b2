#include "platform/graphics/font_metrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/codepage.h"

namespace rtl {

namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;  // 96 dots per inch / 0.0254 m per inch, rounded
constexpr int kDefaultPixelSize = 11;       // what a height of 0 asks for: 8 points at 96 dpi
// The largest size handed to the font engine. Its glyph cache keeps a glyph as a square
// texture of the next power of two: a size of tens of thousands of pixels (a damaged file, a
// script) asks for gigabytes. 8192 pixels are over two metres at 96 dpi and 35 cm at 600 dpi.
constexpr int kMaxEnginePixelSize = 8192;

const QImage &MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
        image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
        return image;
    }();
    return device;
}

QFont BaseQFont(const TFont &font) {
    QFont qfont(ToQString(font.Name()));
    qfont.setBold(font.Style().Bold);
    qfont.setItalic(font.Style().Italic);
    qfont.setUnderline(font.Style().Underline);
    qfont.setStrikeOut(font.Style().StrikeOut);
    // The Windows text output does not kern; kerning would make a width depend on neighbours.
    qfont.setKerning(false);
    return qfont;
}

}  // namespace

int FontPixelSize(const TFont &font) {
    // The lowest height has no positive counterpart; it asks for the largest size there is.
    if (font.Height() < 0)
        return font.Height() == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                                : -font.Height();
    if (font.Height() == 0) return kDefaultPixelSize;
    // A cell height: scale from a large size, where rounding does not matter.
    constexpr int kProbePx = 1000;
    QFont probe = BaseQFont(font);
    probe.setPixelSize(kProbePx);
    const QFontMetricsF metrics(probe, &MeasureDevice());
    const double cell = metrics.ascent() + metrics.descent();
    if (cell <= 0) return font.Height();
    const double pixels = std::round(double(font.Height()) * kProbePx / cell);
    return int(std::clamp(pixels, 1.0, double(std::numeric_limits<int>::max())));
}

QFont ToQFont(const TFont &font, int characterExtraPx) {
    QFont qfont = BaseQFont(font);
    qfont.setPixelSize(std::min(FontPixelSize(font), kMaxEnginePixelSize));
    if (characterExtraPx != 0) qfont.setLetterSpacing(QFont::AbsoluteSpacing, characterExtraPx);
    return qfont;
}

TTextMetric MeasureFontMetric(const TFont &font) {
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont, &MeasureDevice());
    TTextMetric result;
    result.Ascent = metrics.ascent();
    result.Descent = metrics.descent();
    result.Height = result.Ascent + result.Descent;
    result.InternalLeading = std::max(0, result.Height - qfont.pixelSize());
    result.ExternalLeading = std::max(0, metrics.leading());
    result.AveCharWidth = metrics.averageCharWidth();
    return result;
}

int MeasureTextWidth(const TFont &font, int characterExtraPx, const QString &text) {
    if (text.isEmpty()) return 0;
    const QFontMetrics metrics(ToQFont(font, characterExtraPx), &MeasureDevice());
    return metrics.horizontalAdvance(text);
}

double MeasureTextAdvance(const TFont &font, int characterExtraPx, const QString &text) {
    if (text.isEmpty()) return 0;
    const QFontMetricsF metrics(ToQFont(font, characterExtraPx), &MeasureDevice());
    return metrics.horizontalAdvance(text);
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"));
    QFont::insertSubstitution(QString::fromUtf8("\xE5\xAE\x8B\xE4\xBD\x93"),
                              QStringLiteral("AR PL UMing CN"));
}

}  // namespace rtl
