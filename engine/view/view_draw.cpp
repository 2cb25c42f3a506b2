#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/globals.h"
#include "engine/view/view.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl_number.h"

// Background, frame and covered region of an object at any zoom. Drawing works in the device
// box made from the object's layout fields; the fields themselves are never scaled.
namespace vl {

namespace {

// Device coordinates far beyond any page; a width or zoom out of all reason (set by a script
// or read from a damaged file) is held here instead of overflowing.
constexpr double kLimitPx = 1e9;
// A styled frame is drawn as one thin line per pixel of width; this many at most, so that an
// absurd width cannot keep the drawing busy for minutes.
constexpr int kMaxStyledFrameLines = 1000;

int RoundPx(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(rtl::Round(std::clamp(value, -kLimitPx, kLimitPx)));
}

int ClampPx(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, int64_t(-kLimitPx), int64_t(kLimitPx)));
}

}  // namespace

int RoundDevicePx(double value) {
    return RoundPx(value);
}

int TvlDeviceBox::RoundedRight() const {
    return RoundPx(Right);
}

int TvlDeviceBox::RoundedBottom() const {
    return RoundPx(Bottom);
}

TvlDeviceBox ScaleToDevice(const TvlLayoutRect &rect, const TvlFrameLook &look, const TvlDrawScale &scale) {
    TvlDeviceBox box;
    box.ZoomX = scale.ZoomX;
    box.ZoomY = scale.ZoomY;
    box.FrameTyp = look.FrameTyp;
    box.Left = RoundPx(rect.Left * scale.ZoomX) + scale.ShiftX_px;
    box.Top = RoundPx(rect.Top * scale.ZoomY) + scale.ShiftY_px;
    box.Width = RoundPx(rect.Width * scale.ZoomX);
    box.Height = RoundPx(rect.Height * scale.ZoomY);
    box.Right = (double(rect.Left) + rect.Width) * scale.ZoomX + scale.ShiftX_px;
    box.Bottom = (double(rect.Top) + rect.Height) * scale.ZoomY + scale.ShiftY_px;

    // How far the frame lines reach into the object on each side, so that text keeps clear
    // of a wide frame.
    const double frameWidth = look.FrameWidth_px;
    const int leftInset = RoundPx((frameWidth * scale.ZoomX - 1) / 2);
    const int rightInset = RoundPx(frameWidth * scale.ZoomX / 2);
    const int topInset = RoundPx((frameWidth * scale.ZoomY - 1) / 2);
    const int bottomInset = RoundPx(frameWidth * scale.ZoomY / 2);
    box.FrameWidth = static_cast<float>(frameWidth * scale.ZoomX);
    box.GapX = RoundPx(look.GapX_units * scale.ZoomX) + rightInset;
    box.GapY = RoundPx(look.GapY_units * scale.ZoomY) + bottomInset / 2;

    // The edges stay within the limit, so that the rectangle's width and height fit an int.
    int64_t left = box.Left, top = box.Top, right = int64_t(box.RoundedRight()) + 1,
            bottom = int64_t(box.RoundedBottom()) + 1;
    if (look.FrameTyp & vlftRight) right -= rightInset;
    if (look.FrameTyp & vlftBottom) bottom -= bottomInset;
    if (look.FrameTyp & vlftLeft) left += leftInset;
    if (look.FrameTyp & vlftTop) top += topInset;
    box.DrawRect = {ClampPx(left), ClampPx(top), ClampPx(right), ClampPx(bottom)};
    return box;
}

TvlLayoutRect TvlView::DrawnBounds() const {
    return {Left, Top, Width, Height};
}

TvlDrawScale TvlView::DrawScale() const {
    // The designer always draws at 100 %.
    if (DocumentMode == dmDesigning) return {};
    return {ZoomX, ZoomY, ShiftX, ShiftY};
}

TvlDeviceBox TvlView::DeviceBox() const {
    return ScaleToDevice(DrawnBounds(), {GapX, GapY, FrameWidth, FrameTyp}, DrawScale());
}

void TvlView::PaintBackground(const TvlDeviceBox &box) {
    if (FirstPassMode || !DrawCanvas) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    const bool transparent = FillColor == clTransparent;
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Brush().SetColor(transparent ? clWhite : FillColor);
    canvas.SetBkMode(rtl::TBkMode::Opaque);
    if (DocumentMode == dmPrinting) {
        // A prepared page shows what lies beneath a transparent object.
        if (transparent) return;
        canvas.FillRect({box.Left, box.Top, box.RoundedRight(), box.RoundedBottom()});
    } else {
        canvas.FillRect(box.DrawRect);
    }
}

rtl::TPenStyle TvlView::PenStyleForFrame() const {
    if (FrameStyle >= psDouble) return rtl::TPenStyle::Solid;
    return static_cast<rtl::TPenStyle>(FrameStyle);
}

void TvlView::PaintFrame(const TvlDeviceBox &box) {
    if (FirstPassMode || !DrawCanvas) return;
    const uint16_t frameTyp = box.FrameTyp;
    if (DocumentMode == dmPrinting && (frameTyp & vlftAll) == 0) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);

    if (DocumentMode == dmDesigning && box.Width > 0 && box.Height > 0) {
        // The designer's corner marks: short strokes at each corner.
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetWidth(1);
        const int x = box.Left, y = box.Top, dx = box.Width, dy = box.Height;
        const int strokes[8][4] = {{x, y + 3, 0, -3},          {x, y, 4, 0},           {x, y + dy - 3, 0, 3},
                                   {x, y + dy, 4, 0},          {x + dx - 3, y, 3, 0},  {x + dx, y, 0, 4},
                                   {x + dx - 3, y + dy, 3, 0}, {x + dx, y + dy, 0, -4}};
        for (const auto &s : strokes) {
            canvas.MoveTo(s[0], s[1]);
            canvas.LineTo(s[0] + s[2], s[1] + s[3]);
        }
    }

    canvas.Pen().SetColor(FrameColor);
    canvas.Pen().SetWidth(RoundPx(box.FrameWidth));
    canvas.Pen().SetStyle(PenStyleForFrame());
    const int x = box.Left, y = box.Top;
    const int right = box.RoundedRight();
    const int bottom = box.RoundedBottom();
    std::array<QLine, 4> sides;
    std::size_t count = 0;
    if (frameTyp & vlftRight) sides[count++] = QLine(right, y, right, bottom);
    if (frameTyp & vlftLeft) sides[count++] = QLine(x, y, x, bottom);
    if (frameTyp & vlftBottom) sides[count++] = QLine(x, bottom, right, bottom);
    if (frameTyp & vlftTop) sides[count++] = QLine(x, y, right, y);
    // A plain solid frame goes out as one set of lines; double and styled sides are drawn
    // line by line.
    if (FrameStyle != psDouble && canvas.Pen().Style() == rtl::TPenStyle::Solid) {
        canvas.Lines(std::span<const QLine>(sides.data(), count));
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        DrawFrameLine(box, sides[i].x1(), sides[i].y1(), sides[i].x2(), sides[i].y2());
}

void TvlView::DrawFrameLine(const TvlDeviceBox &box, int x1, int y1, int x2, int y2) {
    rtl::TCanvas &canvas = *DrawCanvas;
    rtl::TPen &pen = canvas.Pen();
    // Offsets run across the line: sideways for a vertical line, up and down otherwise.
    const bool vertical = x1 == x2;
    auto lineAt = [&](int offset) {
        const int ox = vertical ? offset : 0;
        const int oy = vertical ? 0 : offset;
        canvas.MoveTo(x1 + ox, y1 + oy);
        canvas.LineTo(x2 + ox, y2 + oy);
    };
    const bool transparentFill = FillColor == clTransparent;

    if (FrameStyle == psDouble) {
        const int distance = RoundPx(box.FrameWidth);
        lineAt(-distance);
        // The middle line paints the fill colour between the two; a transparent object
        // leaves what lies beneath.
        if (!transparentFill) {
            pen.SetColor(FillColor);
            lineAt(0);
            pen.SetColor(FrameColor);
        }
        lineAt(distance);
        return;
    }
    if (pen.Style() == rtl::TPenStyle::Solid) {
        lineAt(0);
        return;
    }
    // A wide styled pen would draw its pattern as blocks: draw the width as that many thin
    // lines instead, so dots and dashes keep their shape. A width below 1 still draws one
    // line, as a solid pen does.
    const int widthPx = std::clamp(pen.Width(), 1, kMaxStyledFrameLines);
    canvas.Brush().SetColor(transparentFill ? clWhite : FillColor);
    canvas.SetBkMode(transparentFill ? rtl::TBkMode::Transparent : rtl::TBkMode::Opaque);
    pen.SetWidth(1);
    for (int i = 0; i < widthPx; ++i) lineAt(i - widthPx / 2);
    pen.SetWidth(widthPx);
}

QRegion TvlView::CoverRegion(bool withMargin) {
    const double width = FrameWidth;
    int outside = 0;
    int inside = 0;
    if (FrameStyle == psDouble) {
        outside = RoundPx(width * 1.5);
        inside = RoundPx((width - 1) / 2 + width);
    } else {
        outside = RoundPx(width / 2);
        inside = RoundPx((width - 1) / 2);
    }
    int64_t left = Left, top = Top, right = int64_t(Left) + Width + 1, bottom = int64_t(Top) + Height + 1;
    if (FrameTyp & vlftRight) right += inside;
    if (FrameTyp & vlftBottom) bottom += inside;
    if (FrameTyp & vlftLeft) left -= outside;
    if (FrameTyp & vlftTop) top -= outside;
    const int margin = withMargin ? 10 : 0;
    const rtl::TRect r{ClampPx(left - margin), ClampPx(top - margin), ClampPx(right + margin),
                       ClampPx(bottom + margin)};
    return QRegion(r.ToQRect());
}

}  // namespace vl
