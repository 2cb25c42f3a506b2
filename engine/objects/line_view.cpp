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

void TvlLineView::Draw(rtl::TCanvas &canvas) {
    PrepareDraw(&canvas);
    // The line keeps the direction it was drawn in: the designer's resizing decides it.
    if (Height < Width) {
        Height = 0;
        FrameTyp = vlftTop;
    } else {
        Width = 0;
        FrameTyp = vlftLeft;
    }
    ScaleForDraw();
    PaintFrame();
    RestoreBounds();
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
    rtl::TRect r{Left, Top, Left + Width + 1, Top + Height + 1};
    if (FrameTyp == vlftLeft) {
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
