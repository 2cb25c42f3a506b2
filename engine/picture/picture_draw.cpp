/*
 * Places and paints a picture view's graphic. Draw prepares the canvas, paints the background,
 * then draws either a placeholder (designing mode, empty picture) or the graphic in the rectangle
 * PictureTargetRect computes, and paints the frame last. The placeholder and graphic steps do
 * nothing in first-pass mode or without a canvas. For printers, non-metafile graphics are
 * flattened onto white first.
 */
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/picture/picture_view.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

constexpr int kPictureTextId = 55228;
// Device coordinates far beyond any page, so that a picture at an absurd zoom cannot overflow.
constexpr double kLimitPx = 1e9;

// NaN gives 0, and other values are clamped to ±kLimitPx before rounding, so the int conversion
// stays in range.
int RoundPx(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(rtl::Round(std::clamp(value, -kLimitPx, kLimitPx)));
}

}  // namespace

rtl::TRect PictureTargetRect(const rtl::TRect &drawRect, int pw, int ph, uint16_t flags, int dx, int dy,
                             double zoomX, double zoomY) {
    rtl::TRect r;
    if (flags & flStretched) {
        r = drawRect;
        // Keep-aspect scales both sides by the smaller of dx/pw and dy/ph. For pw=100, ph=50 and a
        // 300×300 box, kx=3 and ky=6, so the width stays full and the height is 150, which
        // centring shifts down by 75. A zero pw or ph skips this, and the picture fills drawRect.
        if ((flags & flPictureKeepAspect) && pw > 0 && ph > 0) {
            const double kx = static_cast<double>(dx) / pw;
            const double ky = static_cast<double>(dy) / ph;
            if (kx >= ky)
                r = {drawRect.Left, drawRect.Top, drawRect.Left + RoundPx(pw * ky), drawRect.Bottom};
            else
                r = {drawRect.Left, drawRect.Top, drawRect.Right, drawRect.Top + RoundPx(ph * kx)};
            if (flags & flPictureCenter) {
                const int shiftX = (drawRect.Width() - r.Width()) / 2;
                const int shiftY = (drawRect.Height() - r.Height()) / 2;
                r = {r.Left + shiftX, r.Top + shiftY, r.Right + shiftX, r.Bottom + shiftY};
            }
        }
        return r;
    }
    // Unstretched: the picture's size times zoom, at the top left or centred. It may be larger
    // than drawRect, and then centring shifts it left or up.
    const int width = RoundPx(pw * zoomX);
    const int height = RoundPx(ph * zoomY);
    r.Left = drawRect.Left;
    r.Top = drawRect.Top;
    if (flags & flPictureCenter) {
        r.Left += (drawRect.Width() - width) / 2;
        r.Top += (drawRect.Height() - height) / 2;
    }
    r.Right = r.Left + width;
    r.Bottom = r.Top + height;
    return r;
}

void TvlPictureView::Draw(rtl::TCanvas &canvas) {
    PrepareDraw(&canvas);
    const TvlDeviceBox box = DeviceBox();
    PaintBackground(box);
    if (Picture.Empty()) {
        if (DocumentMode == dmDesigning) DrawPlaceholder(box);
    } else {
        DrawGraphic(PictureTargetRect(box.DrawRect, Picture.Width(), Picture.Height(), Flags, box.Width,
                                      box.Height, box.ZoomX, box.ZoomY));
    }
    PaintFrame(box);
}

void TvlPictureView::DrawPlaceholder(const TvlDeviceBox &box) {
    if (FirstPassMode || !DrawCanvas) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    rtl::TFont font;
    font.SetName("Arial");
    font.SetSize(8);
    font.SetStyle({});
    font.SetColor(clBlack);
    font.SetCharset(DefaultCharset);
    canvas.SetFont(font);
    canvas.TextRect(box.DrawRect, box.Left + 20, box.Top + 3, LoadResourceText(kPictureTextId));
    canvas.Draw(box.Left + 1, box.Top + 2, CurrentLocale().LoadBitmapRes("VL_EMPTY"));
}

void TvlPictureView::DrawGraphic(const rtl::TRect &target) {
    if (FirstPassMode || !DrawCanvas) return;
    const rtl::TGraphic &graphic = *Picture.Graphic();
    // Screens and metafiles draw the graphic directly into the target.
    if (!ToPrinter || graphic.Format() == rtl::TGraphicFormat::Metafile) {
        graphic.Draw(*DrawCanvas, target);
        return;
    }
    // A printer gets a plain 24-bit picture of the graphic's own size, stretched there:
    // transparent parts (of icons too) print as white paper, not as black.
    QImage flat(graphic.Width(), graphic.Height(), QImage::Format_RGB888);
    // A null image, for example from a zero-sized graphic or a failed allocation, draws nothing.
    if (flat.isNull()) return;
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, graphic.ToImage());
    }
    DrawCanvas->StretchDraw(target, flat);
}

}  // namespace vl
