#include "platform/graphics/colors.h"

#include <array>

namespace rtl {

namespace {

// The classic Windows scheme ("Windows Standard"), so drawings look the same on every
// machine whatever the desktop theme is. Written as $RRGGBB for reading; indexed by the
// system colour number.
constexpr std::array<uint32_t, 25> kClassicSchemeRgb = {
    0xD4D0C8,  // 0 scroll bar
    0x3A6EA5,  // 1 desktop background
    0x0A246A,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xD4D0C8,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xD4D0C8,  // 10 active border
    0xD4D0C8,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x0A246A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xD4D0C8,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 gray text
    0x000000,  // 18 button text
    0xD4D0C8,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3-D dark shadow
    0xD4D0C8,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xFFFFE1,  // 24 tooltip background
};
static_assert(kClassicSchemeRgb.size() == (clInfoBk & 0xFF) + 1, "one scheme entry per system colour");

}  // namespace

bool IsSystemColor(TColor color) {
    return (uint32_t(color) & 0xFF000000u) == 0xFF000000u;
}

TColor ColorToRGB(TColor color) {
    if (color == clTransparent) return clWhite;
    if (IsSystemColor(color)) {
        const uint32_t index = uint32_t(color) & 0xFFu;
        if (index >= kClassicSchemeRgb.size()) return clBlack;
        const uint32_t rgb = kClassicSchemeRgb[index];
        return RGBColor(int(rgb >> 16), int(rgb >> 8), int(rgb));
    }
    return TColor(uint32_t(color) & 0x00FFFFFFu);
}

QColor ColorToQColor(TColor color) {
    if (color == clTransparent) return QColor(Qt::transparent);
    const uint32_t bgr = uint32_t(ColorToRGB(color));
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

TColor QColorToColor(const QColor &color) {
    return RGBColor(color.red(), color.green(), color.blue());
}

}  // namespace rtl
