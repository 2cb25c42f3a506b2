#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/globals.h"
#include "engine/view/view.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl_number.h"

// Background, frame and covered region of an object at any zoom. Positions are device pixels
// between ScaleForDraw and RestoreBounds; the unscaled values are kept in the draw-time copies.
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

double TvlView::ScaledRight() const {
    return (double(drawLeft_) + drawWidth_) * ZoomX + ShiftX;
}

double TvlView::ScaledBottom() const {
    return (double(drawTop_) + drawHeight_) * ZoomY + ShiftY;
}

void TvlView::ScaleForDraw() {
    drawLeft_ = Left;
    drawTop_ = Top;
    drawWidth_ = Width;
    drawHeight_ = Height;
    drawGapX_ = GapX;
    drawGapY_ = GapY;
    drawFrameWidth_ = FrameWidth;
    if (DocumentMode == dmDesigning) {
        ZoomX = ZoomY = 1.0;
        ShiftX = ShiftY = 0;
    }
    Left = RoundPx(drawLeft_ * ZoomX) + ShiftX;
    Top = RoundPx(drawTop_ * ZoomY) + ShiftY;
    Width = RoundPx(drawWidth_ * ZoomX);
    Height = RoundPx(drawHeight_ * ZoomY);

    // How far the frame lines reach into the object on each side, so that text keeps clear
    // of a wide frame.
    const double frameWidth = drawFrameWidth_;
    const int leftInset = RoundPx((frameWidth * ZoomX - 1) / 2);
    const int rightInset = RoundPx(frameWidth * ZoomX / 2);
    const int topInset = RoundPx((frameWidth * ZoomY - 1) / 2);
    const int bottomInset = RoundPx(frameWidth * ZoomY / 2);
    FrameWidth = static_cast<float>(frameWidth * ZoomX);
    GapX = RoundPx(drawGapX_ * ZoomX) + rightInset;
    GapY = RoundPx(drawGapY_ * ZoomY) + bottomInset / 2;

    // The edges stay within the limit, so that the rectangle's width and height fit an int.
    int64_t left = Left, top = Top, right = int64_t(RoundPx(ScaledRight())) + 1,
            bottom = int64_t(RoundPx(ScaledBottom())) + 1;
    if (FrameTyp & vlftRight) right -= rightInset;
    if (FrameTyp & vlftBottom) bottom -= bottomInset;
    if (FrameTyp & vlftLeft) left += leftInset;
    if (FrameTyp & vlftTop) top += topInset;
    DrawRect = {ClampPx(left), ClampPx(top), ClampPx(right), ClampPx(bottom)};
}

void TvlView::RestoreBounds() {
    Left = drawLeft_;
    Top = drawTop_;
    Width = drawWidth_;
    Height = drawHeight_;
    GapX = drawGapX_;
    GapY = drawGapY_;
    FrameWidth = drawFrameWidth_;
}

void TvlView::PaintBackground() {
    if (FirstPassMode || !DrawCanvas) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    const bool transparent = FillColor == clTransparent;
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Brush().SetColor(transparent ? clWhite : FillColor);
    canvas.SetBkMode(rtl::TBkMode::Opaque);
    if (DocumentMode == dmPrinting) {
        // A prepared page shows what lies beneath a transparent object.
        if (transparent) return;
        canvas.FillRect({Left, Top, RoundPx(ScaledRight()), RoundPx(ScaledBottom())});
    } else {
        canvas.FillRect(DrawRect);
    }
}

rtl::TPenStyle TvlView::PenStyleForFrame() const {
    if (FrameStyle >= psDouble) return rtl::TPenStyle::Solid;
    return static_cast<rtl::TPenStyle>(FrameStyle);
}

void TvlView::PaintFrame() {
    if (FirstPassMode || !DrawCanvas) return;
    if (DocumentMode == dmPrinting && (FrameTyp & vlftAll) == 0) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);

    if (DocumentMode == dmDesigning && Width > 0 && Height > 0) {
        // The designer's corner marks: short strokes at each corner.
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetWidth(1);
        const int x = Left, y = Top, dx = Width, dy = Height;
        const int strokes[8][4] = {{x, y + 3, 0, -3},          {x, y, 4, 0},           {x, y + dy - 3, 0, 3},
                                   {x, y + dy, 4, 0},          {x + dx - 3, y, 3, 0},  {x + dx, y, 0, 4},
                                   {x + dx - 3, y + dy, 3, 0}, {x + dx, y + dy, 0, -4}};
        for (const auto &s : strokes) {
            canvas.MoveTo(s[0], s[1]);
            canvas.LineTo(s[0] + s[2], s[1] + s[3]);
        }
    }

    canvas.Pen().SetColor(FrameColor);
    canvas.Pen().SetWidth(RoundPx(FrameWidth));
    canvas.Pen().SetStyle(PenStyleForFrame());
    const int right = RoundPx(ScaledRight());
    const int bottom = RoundPx(ScaledBottom());
    if (FrameTyp & vlftRight) DrawFrameLine(right, Top, right, bottom);
    if (FrameTyp & vlftLeft) DrawFrameLine(Left, Top, Left, bottom);
    if (FrameTyp & vlftBottom) DrawFrameLine(Left, bottom, right, bottom);
    if (FrameTyp & vlftTop) DrawFrameLine(Left, Top, right, Top);
}

void TvlView::DrawFrameLine(int x1, int y1, int x2, int y2) {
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
        const int distance = RoundPx(FrameWidth);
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
