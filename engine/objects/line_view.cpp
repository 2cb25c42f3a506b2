#include "engine/objects/line_view.h"

namespace vl {

TvlLineView::TvlLineView() {
    TypeCode = otLine;
    NameStem = "Line";
    FrameTyp = vlftLeft;
    FillColor = clWhite;
}

// A line publishes one row of its own, whose value the view holds.
const TvlPropertyTable<TvlLineView> &TvlLineView::PropertyRows() {
    static const TvlPropertyTable<TvlLineView> rows = {
        {.Name = "Stretched", .Flags = pfBoolean},
    };
    return rows;
}

void TvlLineView::FillPropList() {
    TvlView::FillPropList();
    AddPropertyRows(*this, PropertyRows());
}

TvlLayoutRect TvlLineView::DrawnBounds() const {
    if (Horizontal()) return {Left, Top, Width, 0};
    return {Left, Top, 0, Height};
}

void TvlLineView::Draw(rtl::TCanvas &canvas) {
    PrepareDraw(&canvas);
    const uint16_t frameTyp = Horizontal() ? vlftTop : vlftLeft;
    PaintFrame(ScaleToDevice(DrawnBounds(), {GapX, GapY, FrameWidth, frameTyp}, DrawScale()));
}

void TvlLineView::AfterMove() {
    const TvlLayoutRect r = DrawnBounds();
    FrameTyp = Horizontal() ? vlftTop : vlftLeft;
    Width = r.Width;
    Height = r.Height;
}

QRegion TvlLineView::CoverRegion(bool withMargin) {
    // The pen reaches about half its width to either side of the line (a double line one and
    // a half widths); the sizes are truncated, not rounded.
    const double width = FrameWidth;
    int before = 0;
    int after = 0;
    if (FrameStyle == psDouble) {
        before = static_cast<int>(width * 1.5);
        after = static_cast<int>(static_cast<int>((width - 1) / 2) + width);
    } else {
        before = static_cast<int>(width / 2);
        after = static_cast<int>((width - 1) / 2);
    }
    const TvlLayoutRect line = DrawnBounds();
    rtl::TRect r{line.Left, line.Top, line.Left + line.Width + 1, line.Top + line.Height + 1};
    if (!Horizontal()) {
        r.Left -= before;
        r.Right += after;
    } else {
        r.Top -= before;
        r.Bottom += after;
    }
    if (withMargin) r = {r.Left - 10, r.Top - 10, r.Right + 10, r.Bottom + 10};
    return QRegion(r.ToQRect());
}

}  // namespace vl
