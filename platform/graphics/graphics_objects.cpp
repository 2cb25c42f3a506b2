/*
 * Brush setters that count every change, a rounding MulDiv, and TFont's conversions between pixel
 * height and points through its own pixels-per-inch.
 */
#include "platform/graphics/graphics_objects.h"

#include <cstdlib>

namespace rtl {

void TBrush::SetColor(TColor color) {
    color_ = color;
    ++changes_;
}

void TBrush::SetStyle(TBrushStyle style) {
    style_ = style;
    ++changes_;
}

void TBrush::SetPattern(const QImage &pattern) {
    pattern_ = pattern;
    ++changes_;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const int64_t product = int64_t(a) * b;
    // Half of |c| is added before dividing, then the sign is applied: MulDiv(-11, 72, 96) gives
    // (792 + 48) / 96 = 8, so -8.
    const int64_t magnitude = (std::llabs(product) + std::llabs(int64_t(c)) / 2) / std::llabs(int64_t(c));
    return int(((product < 0) != (c < 0)) ? -magnitude : magnitude);
}

int TFont::Size() const {
    return -MulDiv(heightPx_, 72, pixelsPerInch_);
}

void TFont::SetSize(int points) {
    heightPx_ = -MulDiv(points, pixelsPerInch_, 72);
}

void TFont::Assign(const TFont &source) {
    const int keptPpi = pixelsPerInch_;
    *this = source;
    if (keptPpi != source.pixelsPerInch_) {
        pixelsPerInch_ = keptPpi;
        // Height -11 at 96 ppi is 8 points, which at 600 ppi becomes Height -67.
        SetSize(source.Size());
    }
}

}  // namespace rtl
