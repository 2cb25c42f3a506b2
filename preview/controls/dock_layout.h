#pragma once

#include <QRect>
#include <QSize>
#include <vector>

#include "preview/controls/align.h"

// The arithmetic of docks and toolbars, apart from any window: stacking toolbars in rows,
// moving a toolbar within its dock, and ordering a toolbar's buttons when it turns.
// Toolbar rectangles are in dock coordinates, in pixels.
namespace vl {

struct DockItem {
    QRect rect;
    bool visible = true;
};

// Stacks the visible toolbars of a dock on its edge in rows of rowSizePx: empty rows close,
// a toolbar placed past the last row opens a new one on the inner side, and the dock takes
// the thickness of its rows (1 pixel when it holds nothing). Moves the items as needed and
// returns the dock's new rectangle in its parent; a bottom or right dock keeps its outer edge.
QRect ArrangeDockRows(TAlign dockAlign, int rowSizePx, const QRect &dockRect, std::vector<DockItem> &items,
                      bool hasChildren);

struct DockMove {
    enum class Outcome { Refused, Moved, Float };
    Outcome outcome = Outcome::Refused;
    QPoint pos;
    // The toolbar lies outside the dock's rows (a candidate for a new row, or for floating
    // when the rows cannot grow).
    bool outside = false;
};

// Where a toolbar of size `self` may go when dragged to (xPx, yPx) in a dock of size
// `dockSize` beside the other visible toolbars `others`: the dock's ends clamp it, a
// neighbour in its row pushes it aside, and more than 20 pixels past the head of the dock
// tear it off when it can float. A move that the clamps and pushes do not settle within two
// passes is refused.
DockMove ComputeMoveInDock(bool horizontalDock, QSize dockSize, QSize self, const std::vector<QRect> &others,
                           int xPx, int yPx, bool canFloat);

// Steps a drag delta across the dock's rows toward zero in whole rows; along the dock it
// stays in pixels.
int SnapToRows(int deltaPx, int rowSizePx);

struct ToolBarChild {
    QRect rect;
    TAlign align = TAlign::Left;
    bool visible = true;
};

// Orders and turns the children of a toolbar for its dock side: on a horizontal dock (or
// floating) by left edge and aligned left (or right), on a vertical one by top edge and
// aligned top (or bottom); a child turning takes its old top as its left, or the reverse.
// Returns the new order as indexes into children; turns the toolbar's size when its shape
// does not fit the side.
std::vector<int> ArrangeToolBarChildren(bool verticalDock, std::vector<ToolBarChild> &children,
                                        QSize &toolBarSize);

// The length of a toolbar along its dock that holds its visible children.
int ToolBarFitLength(bool verticalDock, const std::vector<ToolBarChild> &children);

}  // namespace vl
