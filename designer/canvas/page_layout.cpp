#include "designer/canvas/page_layout.h"

#include <algorithm>

#include "designer/document/selection.h"
#include "engine/objects/band_types.h"
#include "engine/page/page.h"
#include "engine/view/view.h"

namespace vl {

namespace {

constexpr int ppLeftPosition = 3;
constexpr int ppCentrePosition = 5;

}  // namespace

TvlPagePlacement PlacePagePanel(QSize clientSize, QSize pageSize_px, int pagePosition, bool unlimitedHeight,
                                bool dialogPage) {
    TvlPagePlacement placement;
    if (dialogPage) {
        placement.FillsWindow = true;
        placement.Bounds = QRect(QPoint(0, 0), clientSize);
        return placement;
    }
    const int w = pageSize_px.width();
    const int h = pageSize_px.height();
    int x = 0;
    if (clientSize.width() - kRightPageGap_px < w || pagePosition == ppLeftPosition)
        x = kPageMargin_px;
    else if (pagePosition == ppCentrePosition)
        x = (clientSize.width() - w) / 2;
    else
        x = clientSize.width() - w - kRightPageGap_px;
    const int height = unlimitedHeight ? kUnlimitedHeightPages * h : h;
    placement.Bounds = QRect(x, kPageMargin_px, w, height);
    placement.ScrollRange = QSize(x + w + kPageMargin_px, kPageMargin_px + height + kPageMargin_px);
    return placement;
}

TvlScrollBars ScrollBarsFor(QSize content_px, const TvlPageArea &area) {
    const QSize &viewport = area.Viewport_px;
    TvlScrollBars bars;
    if (content_px.width() <= viewport.width() && content_px.height() <= viewport.height()) return bars;
    // A bar only takes room from the other side: a second round counts the room of a bar the
    // first one found, and no third finds more.
    for (int round = 0; round < 2; ++round) {
        const QSize shown(viewport.width() - (bars.Vertical ? area.VerticalBar_px : 0),
                          viewport.height() - (bars.Horizontal ? area.HorizontalBar_px : 0));
        bars.Vertical = bars.Vertical || content_px.height() > shown.height();
        bars.Horizontal = bars.Horizontal || content_px.width() > shown.width();
    }
    return bars;
}

TvlPagePlacement PlacePageInArea(const TvlPageArea &area, QSize pageSize_px, int pagePosition,
                                 bool unlimitedHeight) {
    // The scroll range depends on the room the page is placed in, and the bars on the scroll
    // range: placed without bars first, then for the bars that range calls for, until the two
    // agree (a right or centred page placed narrower is placed on the left when it no longer
    // fits, and its range may call for another bar).
    constexpr int kRounds = 4;
    TvlScrollBars bars;
    TvlPagePlacement placement;
    for (int round = 0; round < kRounds; ++round) {
        const QSize client(area.Viewport_px.width() - (bars.Vertical ? area.VerticalBar_px : 0),
                           area.Viewport_px.height() - (bars.Horizontal ? area.HorizontalBar_px : 0));
        placement = PlacePagePanel(client, pageSize_px, pagePosition, unlimitedHeight, false);
        const TvlScrollBars needed = ScrollBarsFor(placement.ScrollRange, area);
        if (needed == bars) break;
        bars = needed;
    }
    return placement;
}

rtl::TRect NormalizeRect(rtl::TRect rect) {
    if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
    return rect;
}

void NormalizeViewBounds(TvlView &view) {
    if (view.Width < 0) {
        view.Left += view.Width;
        view.Width = -view.Width;
    }
    if (view.Height < 0) {
        view.Top += view.Height;
        view.Height = -view.Height;
    }
}

QRegion BuildSelectionRegion(const TvlPage &page, const TvlSelection &selection) {
    QRegion region;
    for (TvlView *view : selection.Objects(page)) region += view->CoverRegion(true);
    return region;
}

std::vector<TvlHandleDot> ObjectHandleDots(const TvlView &view, const TvlSelection &selection,
                                           bool designated) {
    std::vector<TvlHandleDot> dots;
    if (!selection.Contains(&view)) return dots;
    const int selectedCount = selection.Count();
    for (const TvlHandlePoint &handle : SelectionHandles(view, selectedCount == 1))
        dots.push_back(
            {handle.Point, handle.Handle == TvlHandle::BottomRight && designated && selectedCount > 1});
    return dots;
}

}  // namespace vl
