#include "engine/memo/text_measure.h"

#include <QImage>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/graphics/canvas.h"

namespace vl {

namespace {

// The same 96-dpi device the platform measures on, so widths equal TCanvas::TextWidth.
const QImage &MeasureDevice() {
    static const QImage device = [] {
        constexpr int kDotsPerMeterAt96Dpi = 3780;
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
        image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
        return image;
    }();
    return device;
}

}  // namespace

TvlCanvasMeasure::TvlCanvasMeasure(const rtl::TCanvas &canvas)
    : metrics_(std::make_unique<QFontMetrics>(rtl::ToQFont(canvas.Font(), canvas.TextCharacterExtra()),
                                              &MeasureDevice())) {}

TvlCanvasMeasure::~TvlCanvasMeasure() = default;

int TvlCanvasMeasure::TextWidthPx(const std::string &text) const {
    if (text.empty()) return 0;
    return metrics_->horizontalAdvance(rtl::ToQString(text));
}

bool HasParagraphMark(const std::string &text) {
    return text.find(kParagraphMark) != std::string::npos;
}

std::string RemoveParagraphMarks(const std::string &text) {
    std::string result = text;
    result.erase(std::remove(result.begin(), result.end(), kParagraphMark), result.end());
    return result;
}

}  // namespace vl
