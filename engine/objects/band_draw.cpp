#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/view/view_links.h"
#include "platform/codepage.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font_metrics.h"

// A band as the designer shows it: a patterned strip across the whole sheet with the band
// type's name on a tab above it (left of it for cross bands, which run down the page). Bands
// are never printed; the designer draws at 100 %, so layout units are pixels here.
namespace vl {

namespace {

// How far the title tab stands out from the band.
constexpr int kTitleTabDepthPx = 18;
constexpr int kMinTitleWidthPx = 100;
constexpr int kTitlePaddingPx = 8;
// Rotated fonts turn counter-clockwise in tenths of a degree: 900 reads bottom to top.
constexpr int kUpwardTextTenths = 900;

rtl::TFont TitleFont() {
    rtl::TFont font;
    font.SetName("Arial");
    font.SetSize(8);
    font.SetStyle({});
    font.SetColor(clBlack);
    font.SetCharset(DefaultCharset);
    return font;
}

int TextWidthPx(const rtl::TFont &font, const std::string &text) {
    return rtl::MeasureTextWidth(font, 0, rtl::ToQString(text));
}

}  // namespace

int TvlBandView::TitleWidth() const {
    return std::max(TextWidthPx(TitleFont(), BandName(BandType())) + kTitlePaddingPx, kMinTitleWidthPx);
}

rtl::TRect TvlBandView::TitleRect() const {
    const int titleWidth = TitleWidth();
    const TvlLayoutRect r = DrawnBounds();
    if (IsCrossBandType(BandType())) return {r.Left - kTitleTabDepthPx, r.Top, r.Left, r.Top + titleWidth};
    return {r.Left, r.Top - kTitleTabDepthPx, r.Left + titleWidth, r.Top};
}

TvlLayoutRect BandBoundsOnSheet(const TvlLayoutRect &bounds, int bandType, QSize paper_units) {
    if (paper_units.width() <= 0 || paper_units.height() <= 0) return bounds;
    TvlLayoutRect r = bounds;
    if (IsCrossBandType(bandType)) {
        r.Top = 0;
        r.Height = paper_units.height();
    } else {
        r.Left = 0;
        r.Width = paper_units.width();
    }
    return r;
}

void TvlBandView::Draw(rtl::TCanvas &canvas) {
    PrepareDraw(&canvas);
    // The strip has a frame of one pixel, whatever width the band's record holds.
    const TvlDeviceBox box = ScaleToDevice(DrawnBounds(), {GapX, GapY, 1.0f, FrameTyp}, DrawScale());
    const int x = box.Left, y = box.Top, dx = box.Width, dy = box.Height;

    canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
    canvas.Brush().SetPattern(BandPatternBitmap().Image());
    canvas.FillRect(box.DrawRect);
    canvas.Brush().SetPattern(QImage());

    canvas.SetFont(TitleFont());
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(clBtnFace);
    canvas.Brush().SetStyle(rtl::TBrushStyle::Clear);
    canvas.Rectangle(x, y, x + dx + 1, y + dy + 1);

    if (Columns > 1) {
        // The columns start at the print limit of the page drawn, which its painter makes the
        // run state's page.
        TvlViewPage *page = ViewPageOf(CurrentPage);
        const int printLeft = page ? page->PrintLeftUnits() : 0;
        canvas.Pen().SetStyle(rtl::TPenStyle::Dot);
        canvas.Pen().SetColor(clBlack);
        // Columns past the band's right end cannot be seen; stopping there keeps a column
        // count read from a broken file from stalling the designer. Boxes that do not move
        // right all lie on the first one.
        // Only the columns that reach the canvas's clip box are drawn, so a huge count of
        // narrow columns cannot keep the designer busy either; widths and gaps out of all
        // reason are summed in 64 bits.
        const int64_t stepUnits = int64_t(ColumnWidth) + ColumnGap;
        const int drawnColumns = stepUnits > 0 ? Columns : 1;
        const rtl::TRect clip = canvas.ClipBox();
        const int64_t rightEnd = std::min<int64_t>(int64_t(x) + dx, clip.Right);
        const int64_t firstColumn =
            stepUnits > 0 ? std::max<int64_t>(0, (int64_t(clip.Left) - ColumnWidth - printLeft) / stepUnits)
                          : 0;
        const auto toInt = [](int64_t value) {
            return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
        };
        for (int64_t column = firstColumn; column < drawnColumns; ++column) {
            const int64_t columnLeft = printLeft + column * stepUnits;
            if (column > firstColumn && columnLeft > rightEnd) break;
            canvas.Rectangle(toInt(columnLeft), y, toInt(columnLeft + ColumnWidth), y + dy);
        }
        canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    }

    if (ShowBandTitles != 0) {
        const std::string &name = BandName(BandType());
        const rtl::TRect tab = TitleRect();
        const int titleWidth = TitleWidth();
        canvas.Brush().SetStyle(rtl::TBrushStyle::Solid);
        canvas.Brush().SetColor(clBtnFace);
        canvas.FillRect(tab);
        auto line = [&canvas](rtl::TColor color, int x1, int y1, int x2, int y2) {
            canvas.Pen().SetColor(color);
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        };
        if (IsCrossBandType(BandType())) {
            line(clBtnShadow, x - kTitleTabDepthPx, y + titleWidth - 2, x, y + titleWidth - 2);
            line(clBlack, x - kTitleTabDepthPx, y + titleWidth - 1, x, y + titleWidth - 1);
            line(clBtnHighlight, x - kTitleTabDepthPx, y + titleWidth - 1, x - kTitleTabDepthPx, y);
            rtl::TFont rotated = TitleFont();
            rotated.SetOrientation(kUpwardTextTenths);
            canvas.SetFont(rotated);
            canvas.TextOut(x - 15, y + TextWidthPx(TitleFont(), name) + 4, name);
        } else {
            line(clBtnShadow, x + titleWidth - 2, y - kTitleTabDepthPx, x + titleWidth - 2, y);
            line(clBlack, x + titleWidth - 1, y - kTitleTabDepthPx, x + titleWidth - 1, y);
            canvas.TextOut(x + 4, y - 17, name);
        }
    }
}

QRegion TvlBandView::CoverRegion(bool withMargin) {
    const TvlLayoutRect r = DrawnBounds();
    // The strip's frame is one pixel wide and reaches no further than the rectangle.
    if (ShowBandTitles == 0) {
        const int margin = withMargin ? 10 : 0;
        return QRegion(rtl::TRect{r.Left - margin, r.Top - margin, r.Left + r.Width + 1 + margin,
                                  r.Top + r.Height + 1 + margin}
                           .ToQRect());
    }
    const rtl::TRect band =
        withMargin ? rtl::TRect{r.Left - 10, r.Top - 10, r.Left + r.Width + 10, r.Top + r.Height + 10}
                   : rtl::TRect{r.Left, r.Top, r.Left + r.Width + 1, r.Top + r.Height + 1};
    return QRegion(band.ToQRect()).united(QRegion(TitleRect().ToQRect()));
}

}  // namespace vl
