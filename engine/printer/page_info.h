#pragma once

#include <cstdint>

// A page on the current printer in device pixels and in layout units, and the conversions
// between tenths of a millimetre, device pixels and layout units.
namespace vl {

// Layout units per inch. Text is laid out with layout units counted as 96 dpi pixels, but paper
// sizes have always converted at this factor; templates depend on it, so it stays.
inline constexpr double kLayoutUnitsPerInch = 91.6256157635468;
inline constexpr double kTenthsOfMillimetrePerInch = 254.0;

// Twelve 32-bit integers, in the order prepared pages store them.
struct PageInfo {
    int32_t devicePaperWidth_px = 0;
    int32_t devicePaperHeight_px = 0;
    int32_t paperWidth_units = 0;
    int32_t paperHeight_units = 0;
    int32_t deviceOffsetX_px = 0;  // the unprintable margin
    int32_t deviceOffsetY_px = 0;
    int32_t offsetX_units = 0;
    int32_t offsetY_units = 0;
    int32_t devicePrintableWidth_px = 0;
    int32_t devicePrintableHeight_px = 0;
    int32_t printableWidth_units = 0;
    int32_t printableHeight_units = 0;

    bool operator==(const PageInfo &) const = default;
};
static_assert(sizeof(PageInfo) == 12 * sizeof(int32_t), "PageInfo is twelve integers");

// round(length x 91.6256157635468 / 254), halves to even.
int32_t LayoutUnitsFromTenthsOfMillimetre(int32_t length_mm10);
// round(pixels x 91.6256157635468 / dpi), halves to even.
int32_t LayoutUnitsFromPixels(int32_t pixels, int dpi);
// round(pixels / dpi x 254), halves to even.
int32_t TenthsOfMillimetreFromPixels(int32_t pixels, int dpi);

}  // namespace vl
