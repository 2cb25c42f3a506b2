/*
 * Answers the designer canvas's hit tests on a page, in layout units. Object lookups walk the
 * page's views from last to first, so the topmost object comes first, and test each one with
 * ObjectContains: a widened rectangle for thin objects, the covered region for the rest. Handle
 * positions come from the object's DrawnBounds through SpotPoint, and HandleAt tries them in
 * kHandleOrder with PointNearHandle. Sums of coordinates are taken in 64 bits, so fields near the
 * int limits do not overflow.
 */
#include "engine/view/hit_test.h"

#include <algorithm>

#include <QRect>
#include <QRegion>

#include "engine/view/view.h"
#include "engine/view/view_links.h"

namespace vl {

namespace {

// A handle and where it sits on the drawn rectangle; atX and atY index SpotPoint's coordinate
// arrays.
struct HandleSpot {
    TvlHandle handle;
    int atX;  // 0 the left edge, 1 the middle, 2 the right edge
    int atY;
};

// The order in which a hovering mouse finds the handles: corners before edge middles.
constexpr HandleSpot kHandleOrder[] = {
    {TvlHandle::TopLeft, 0, 0},    {TvlHandle::BottomRight, 2, 2}, {TvlHandle::TopRight, 2, 0},
    {TvlHandle::BottomLeft, 0, 2}, {TvlHandle::Top, 1, 0},         {TvlHandle::Bottom, 1, 2},
    {TvlHandle::Left, 0, 1},       {TvlHandle::Right, 2, 1},
};

// For Left 10 and Width 7 the x positions are 10, 13 and 17; a negative width of -7 gives a middle
// of 7.
QPoint SpotPoint(const TvlLayoutRect &r, int atX, int atY) {
    // Halves rounded toward zero, as integer division does.
    const int64_t xs[] = {r.Left, r.Left + int64_t(r.Width) / 2, int64_t(r.Left) + r.Width};
    const int64_t ys[] = {r.Top, r.Top + int64_t(r.Height) / 2, int64_t(r.Top) + r.Height};
    return {static_cast<int>(xs[atX]), static_cast<int>(ys[atY])};
}

}  // namespace

// Thin objects such as lines would be hard to hit inside their cover region, so they get a widened
// rectangle instead.
bool ObjectContains(TvlView &view, QPoint point) {
    const TvlLayoutRect r = view.DrawnBounds();
    if (r.Width < kThinObjectSlack_px || r.Height < kThinObjectSlack_px) {
        // With Left 100 and Width 1, x hits from 97 up to but not including 104.
        const int64_t x = point.x(), y = point.y();
        return x >= int64_t(r.Left) - kThinObjectSlack_px &&
               x < int64_t(r.Left) + r.Width + kThinObjectSlack_px &&
               y >= int64_t(r.Top) - kThinObjectSlack_px &&
               y < int64_t(r.Top) + r.Height + kThinObjectSlack_px;
    }
    return view.CoverRegion(false).contains(point);
}

std::vector<TvlView *> ObjectsAt(const TvlViewPage &page, QPoint point) {
    std::vector<TvlView *> hits;
    // Walking backwards makes the last object in page order the first hit.
    for (int i = page.ViewCount() - 1; i >= 0; --i) {
        TvlView *view = page.ViewAt(i);
        if (view && ObjectContains(*view, point)) hits.push_back(view);
    }
    return hits;
}

TvlView *ObjectAt(const TvlViewPage &page, QPoint point) {
    for (int i = page.ViewCount() - 1; i >= 0; --i) {
        TvlView *view = page.ViewAt(i);
        if (view && ObjectContains(*view, point)) return view;
    }
    return nullptr;
}

TvlView *BandAt(const TvlViewPage &page, QPoint point) {
    for (int i = page.ViewCount() - 1; i >= 0; --i) {
        TvlView *view = page.ViewAt(i);
        if (view && view->TypeCode == otBand && ObjectContains(*view, point)) return view;
    }
    return nullptr;
}

std::vector<TvlHandlePoint> SelectionHandles(const TvlView &view, bool onlySelected) {
    const TvlLayoutRect r = view.DrawnBounds();
    // An object with no width or no height (a straight line) gets only its two end corners, which
    // keeps overlapping handles out.
    const bool hasArea = r.Width != 0 && r.Height != 0;
    std::vector<TvlHandlePoint> handles;
    handles.push_back({TvlHandle::TopLeft, SpotPoint(r, 0, 0)});
    if (hasArea) {
        handles.push_back({TvlHandle::TopRight, SpotPoint(r, 2, 0)});
        handles.push_back({TvlHandle::BottomLeft, SpotPoint(r, 0, 2)});
    }
    handles.push_back({TvlHandle::BottomRight, SpotPoint(r, 2, 2)});
    if (onlySelected && hasArea) {
        handles.push_back({TvlHandle::Top, SpotPoint(r, 1, 0)});
        handles.push_back({TvlHandle::Bottom, SpotPoint(r, 1, 2)});
        handles.push_back({TvlHandle::Left, SpotPoint(r, 0, 1)});
        handles.push_back({TvlHandle::Right, SpotPoint(r, 2, 1)});
    }
    return handles;
}

// With slack 2 and a handle at x 50, x from 48 to 53 inclusive counts, so the zone is one pixel
// wider after the handle.
bool PointNearHandle(QPoint point, QPoint handle, int slack) {
    const int64_t px = point.x(), py = point.y(), hx = handle.x(), hy = handle.y();
    return hx - slack <= px && px <= hx + slack + 1 && hy - slack <= py && py <= hy + slack + 1;
}

TvlHandle HandleAt(const TvlView &view, QPoint point, int slack) {
    const TvlLayoutRect r = view.DrawnBounds();
    // Corners come first, so where handles coincide (a tiny object) a corner wins.
    for (const HandleSpot &spot : kHandleOrder)
        if (PointNearHandle(point, SpotPoint(r, spot.atX, spot.atY), slack)) return spot.handle;
    return TvlHandle::None;
}

TvlHandle SelectionHandleAt(const std::vector<TvlView *> &selected, QPoint point, const TvlView *designated,
                            int slack) {
    // A null entry in a one-object selection has no handles.
    if (selected.size() == 1)
        return selected.front() ? HandleAt(*selected.front(), point, slack) : TvlHandle::None;
    // The designated object must be part of the selection; the cheap distance test runs before the
    // search.
    if (selected.size() > 1 && designated &&
        PointNearHandle(point, SpotPoint(designated->DrawnBounds(), 2, 2), slack) &&
        std::find(selected.begin(), selected.end(), designated) != selected.end())
        return TvlHandle::BottomRight;
    return TvlHandle::None;
}

Qt::CursorShape HandleCursor(TvlHandle handle) {
    switch (handle) {
        case TvlHandle::TopLeft:
        case TvlHandle::BottomRight:
            return Qt::SizeFDiagCursor;
        case TvlHandle::TopRight:
        case TvlHandle::BottomLeft:
            return Qt::SizeBDiagCursor;
        case TvlHandle::Top:
        case TvlHandle::Bottom:
            return Qt::SizeVerCursor;
        case TvlHandle::Left:
        case TvlHandle::Right:
            return Qt::SizeHorCursor;
        case TvlHandle::None:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace vl
