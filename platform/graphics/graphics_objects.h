#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>

#include "platform/graphics/colors.h"

// The drawing tools of a canvas, with the semantics of the Windows drawing layer the
// engine was written against. All coordinates and sizes are device pixels.
namespace rtl {

// A rectangle as left, top, right, bottom with right and bottom exclusive, the way every
// canvas call takes it. (QRect's right() is inclusive; convert only through ToQRect.)
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect &r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    bool operator==(const TRect &) const = default;
};

// The numbers match the Windows pen styles, so a stored frame style 0..4 converts directly.
enum class TPenStyle : uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };

// How a pen (and the fill of Rectangle and Ellipse) combines with what is already there.
// Xor and Not draw twice to restore; they work on bitmap canvases and screen widgets only.
enum class TPenMode : uint8_t { Copy, Xor, Not, NotXor };

enum class TBrushStyle : uint8_t { Solid, Clear };

// Whether text cells and the gaps of dashed lines are filled with the brush colour.
enum class TBkMode : uint8_t { Transparent, Opaque };

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // Width in device pixels; 0 and 1 both draw one pixel wide.
    int Width() const { return width_; }
    void SetWidth(int widthPx) { width_ = widthPx < 0 ? 0 : widthPx; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style) { style_ = style; }
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode) { mode_ = mode; }
    bool operator==(const TPen &) const = default;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = TPenStyle::Solid;
    TPenMode mode_ = TPenMode::Copy;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    // A pattern (typically 8 x 8) tiled from the device origin; while set it replaces the
    // colour in fills. An empty image removes it.
    const QImage &Pattern() const { return pattern_; }
    void SetPattern(const QImage &pattern);
    bool HasPattern() const { return !pattern_.isNull(); }
    // Counts changes, so a canvas can tell whether the brush changed after SetBkMode.
    uint32_t ChangeCount() const { return changes_; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = TBrushStyle::Solid;
    QImage pattern_;
    uint32_t changes_ = 0;
};

struct TFontStyles {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyles &) const = default;
};

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t RUSSIAN_CHARSET = 204;
constexpr uint8_t GB2312_CHARSET = 134;

// A font as Windows describes it. Height is in device pixels: negative is the character
// (em) height, positive the cell height (ascent + descent). Size is in points and is
// tied to Height through PixelsPerInch (Height = -Size * PixelsPerInch / 72).
class TFont {
public:
    // The family name in the engine's code page.
    const std::string &Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Height() const { return heightPx_; }
    void SetHeight(int heightPx) { heightPx_ = heightPx; }
    int Size() const;
    void SetSize(int points);
    int PixelsPerInch() const { return pixelsPerInch_; }
    // Changes the resolution the point size refers to; Height stays.
    void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch > 0 ? pixelsPerInch : 96; }
    const TFontStyles &Style() const { return style_; }
    void SetStyle(const TFontStyles &style) { style_ = style; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    uint8_t Charset() const { return charset_; }
    void SetCharset(uint8_t charset) { charset_ = charset; }
    // Angle of the baseline in tenths of a degree, counter-clockwise: 900 runs bottom to top.
    int Orientation() const { return orientationTenths_; }
    void SetOrientation(int tenthsOfDegree) { orientationTenths_ = tenthsOfDegree; }

    // Takes everything from source. When the resolutions differ the point size is kept,
    // so a font given to a printer canvas keeps its size in points there.
    void Assign(const TFont &source);
    bool operator==(const TFont &) const = default;

private:
    std::string name_ = "Arial";
    int heightPx_ = -11;
    int pixelsPerInch_ = 96;
    TFontStyles style_;
    TColor color_ = clBlack;
    uint8_t charset_ = DEFAULT_CHARSET;
    int orientationTenths_ = 0;
};

// a * b / c rounded half away from zero, as the Windows MulDiv; 0 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace rtl
