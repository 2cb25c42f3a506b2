#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <vector>

// Hit testing on a template page, as the designer's canvas asks it: which object (and which
// band) lies under the mouse, and which selection handle. Positions are layout units, which
// the designer shows as pixels; objects are tested where they are drawn (a band at its fields,
// which its page keeps across the sheet; a line in its one direction).
namespace vl {

class TvlView;
class TvlViewPage;

// The handles of a selected object, numbered as the corner or edge a resize holds.
enum class TvlHandle : uint8_t {
    None = 0,
    TopLeft = 1,
    BottomRight = 2,
    TopRight = 3,
    BottomLeft = 4,
    Left = 5,
    Right = 6,
    Top = 7,
    Bottom = 8,
};

// How far from a handle the mouse still holds it: 2 while it hovers, 3 once a resize runs.
inline constexpr int kHoverHandleSlack_px = 2;
inline constexpr int kResizeHandleSlack_px = 3;
// An object thinner than this is hit within this distance of its rectangle.
inline constexpr int kThinObjectSlack_px = 3;

// True when the point lies on the object: within kThinObjectSlack_px of the rectangle of an
// object less than 3 wide or tall (right and bottom exclusive), else inside its covered region.
bool ObjectContains(TvlView &view, QPoint point);
// The page's objects under the point, topmost (last in the page's order) first.
std::vector<TvlView *> ObjectsAt(const TvlViewPage &page, QPoint point);
// The topmost object under the point, bands included; null when none.
TvlView *ObjectAt(const TvlViewPage &page, QPoint point);
// The topmost band object under the point; null when none.
TvlView *BandAt(const TvlViewPage &page, QPoint point);

struct TvlHandlePoint {
    TvlHandle Handle = TvlHandle::None;
    QPoint Point;
    bool operator==(const TvlHandlePoint &) const = default;
};
// The handles the designer draws on a selected object: the top-left corner; the two other
// corners only when the object has both a width and a height; the bottom-right corner; and,
// when it is the only selected object and has both, the four edge middles (halves rounded
// toward zero).
std::vector<TvlHandlePoint> SelectionHandles(const TvlView &view, bool onlySelected);
// The point is near a handle when it lies from slack before it to slack + 1 after it, on
// both axes.
bool PointNearHandle(QPoint point, QPoint handle, int slack);
// The handle of one selected object under the point, tested corner by corner in the order
// top-left, bottom-right, top-right, bottom-left, top, bottom, left, right; None when the
// point is near none of them.
TvlHandle HandleAt(const TvlView &view, QPoint point, int slack = kHoverHandleSlack_px);
// The handle of the selection (its objects in page order) under the point: with one selected
// object any of its handles; with several only the bottom-right corner of the designated
// object, which resizes them all; None without a selection.
TvlHandle SelectionHandleAt(const std::vector<TvlView *> &selected, QPoint point, const TvlView *designated,
                            int slack = kHoverHandleSlack_px);
// The resize cursor a handle shows; the arrow for None.
Qt::CursorShape HandleCursor(TvlHandle handle);

}  // namespace vl
