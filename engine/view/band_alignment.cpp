#include "engine/globals.h"
#include "engine/view/view.h"
#include "engine/view/view_links.h"

// Band alignment: before an object is drawn or written into a prepared page it may move or
// widen between the page's print limits and its aligned neighbours on the same row.
namespace vl {

namespace {

// Whether a candidate stands on the same row as the view. While a band prints, the view has
// been moved down by the band's top, so it is compared at its band-relative place, except
// with the objects that lie outside every band; a stretched band also accepts the view's own y.
bool OnSameRow(const TvlView &view, const TvlView &candidate, const TvlViewPage &page) {
    int reference = view.Top;
    const TvlViewBand *band = DocumentMode == dmPrinting ? ViewBandOf(CurrentBand) : nullptr;
    if (band) {
        if (!page.IsOutsideBands(candidate)) reference = view.Top - band->TopUnits();
        if ((band->BandFlags() & flStretched) && candidate.Top == view.Top) return true;
    }
    return candidate.Top == reference;
}

// The nearest object to the left aligned baLeft (leftwards = true) or to the right aligned
// baRight. Among objects at the same x the left search keeps the first in page order and
// the right search the last.
TvlView *FindNeighbour(const TvlView &view, const TvlViewPage &page, bool leftwards) {
    TvlView *found = nullptr;
    for (int i = 0; i < page.ViewCount(); ++i) {
        TvlView *candidate = page.ViewAt(i);
        if (!candidate || candidate == &view || candidate->TypeCode == otBand) continue;
        if (candidate->BandAlign != (leftwards ? baLeft : baRight)) continue;
        if (leftwards ? candidate->Left >= view.Left : candidate->Left <= view.Left) continue;
        if (!OnSameRow(view, *candidate, page)) continue;
        if (!found || (leftwards ? candidate->Left > found->Left : candidate->Left <= found->Left))
            found = candidate;
    }
    return found;
}

}  // namespace

TvlView *FindLeftNeighbour(const TvlView &view, const TvlViewPage &page) {
    return FindNeighbour(view, page, true);
}

TvlView *FindRightNeighbour(const TvlView &view, const TvlViewPage &page) {
    return FindNeighbour(view, page, false);
}

void TvlView::AlignInBand() {
    if (BandAlign == baNone) return;
    // The page being drawn, also in the designer, whose painter makes it the run state's page:
    // a page drawn while the designer shows another one aligns to its own bands and limits.
    TvlViewPage *page = ViewPageOf(CurrentPage);
    if (!page) return;
    const int printLeft = page->PrintLeftUnits();
    const int printRight = page->PrintRightUnits();
    const bool designing = DocumentMode == dmDesigning;

    switch (BandAlign) {
        case baLeft:
            if (TvlView *n = FindLeftNeighbour(*this, *page)) {
                Left = n->Left + n->Width;
                if (Left > printRight) Width = n->Left - printRight;
            } else {
                Left = printLeft;
            }
            break;
        case baRight:
            if (TvlView *n = FindRightNeighbour(*this, *page))
                Left = n->Left - Width - 1;
            else
                Left = printRight - Width;
            break;
        case baCenter:
            Left = printLeft + (printRight - printLeft - Width) / 2;
            break;
        case baWidth:
            if (designing) {
                TvlView *band = FindParentBand(*page);
                if (band && IsCrossBandType(band->FrameTyp)) {
                    Left = band->DrawnBounds().Left;
                    Width = band->DrawnBounds().Width;
                } else {
                    Left = printLeft;
                    Width = printRight - printLeft;
                }
            } else if (!CurrentBand) {
                Left = printLeft;
                Width = printRight - printLeft - 1;
            }
            break;
        case baBottom:
            if (designing) {
                if (TvlView *band = FindParentBand(*page)) {
                    const TvlLayoutRect r = band->DrawnBounds();
                    Top = r.Top + r.Height - Height;
                }
            }
            break;
        case baTop:
            if (designing) {
                if (TvlView *band = FindParentBand(*page)) Top = band->DrawnBounds().Top;
            }
            break;
        case baRest: {
            TvlView *left = FindLeftNeighbour(*this, *page);
            TvlView *right = FindRightNeighbour(*this, *page);
            Left = left ? left->Left + left->Width : printLeft;
            Width = (right ? right->Left : printRight) - Left;
            break;
        }
        default:
            break;
    }
}

}  // namespace vl
