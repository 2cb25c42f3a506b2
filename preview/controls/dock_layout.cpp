/*
 * Pure geometry for docks and toolbars, worked on plain rectangles. ArrangeDockRows scans a dock's
 * rows from its outer edge inward, closing empty ones with InRow and BeyondLine, then grows the
 * dock for a toolbar placed past its rows. ComputeMoveInDock clamps and pushes a dragged toolbar
 * in repeated passes. The remaining functions snap drag deltas, reorder and turn toolbar children,
 * and measure them.
 */
#include "preview/controls/dock_layout.h"

#include <algorithm>

namespace vl {

namespace {

// Top and Left docks match an item's leading edge, Bottom and Right docks its far edge (one past
// QRect::bottom() or right()); an item straddling the line counts too.
bool InRow(TAlign dockAlign, const QRect &r, int line) {
    switch (dockAlign) {
        case TAlign::Top:
            return r.top() == line || (r.top() < line && line < r.top() + r.height());
        case TAlign::Bottom:
            return r.top() + r.height() == line || (r.top() < line && line < r.top() + r.height());
        case TAlign::Left:
            return r.left() == line || (r.left() < line && line < r.left() + r.width());
        case TAlign::Right:
            return r.left() + r.width() == line || (r.left() < line && line < r.left() + r.width());
        default:
            return false;
    }
}

// For Top and Left docks these are the items on the inner side not yet scanned; for Bottom and
// Right docks, the outer items already scanned.
bool BeyondLine(TAlign dockAlign, const QRect &r, int line) {
    switch (dockAlign) {
        case TAlign::Top:
            return r.top() > line;
        case TAlign::Bottom:
            return r.top() + r.height() > line;
        case TAlign::Left:
            return r.left() > line;
        case TAlign::Right:
            return r.left() + r.width() > line;
        default:
            return false;
    }
}

}  // namespace

QRect ArrangeDockRows(TAlign dockAlign, int rowSizePx, const QRect &dockRect, std::vector<DockItem> &items,
                      bool hasChildren) {
    const bool acrossY = dockAlign == TAlign::Top || dockAlign == TAlign::Bottom;
    if (!acrossY && !IsVerticalEdge(dockAlign)) return dockRect;
    const int thickness = acrossY ? dockRect.height() : dockRect.width();
    int size = 1;
    // Without children or a positive row size the dock collapses to 1 pixel.
    if (hasChildren && rowSizePx > 0) {
        int rows = thickness / rowSizePx;
        // A thickness of 79 with 26-pixel rows gives 3 rows and size 79: one pixel beyond the
        // rows.
        size = rowSizePx * rows + 1;
        const bool fromStart = dockAlign == TAlign::Top || dockAlign == TAlign::Left;
        const int step = fromStart ? rowSizePx : -rowSizePx;
        int line = fromStart ? 0 : thickness;
        const QPoint back = acrossY ? QPoint(0, -rowSizePx) : QPoint(-rowSizePx, 0);
        int row = 0;
        while (row < rows) {
            const bool empty = std::none_of(items.begin(), items.end(), [&](const DockItem &item) {
                return item.visible && InRow(dockAlign, item.rect, line);
            });
            if (empty) {
                for (DockItem &item : items) {
                    if (item.visible && BeyondLine(dockAlign, item.rect, line)) item.rect.translate(back);
                }
                --rows;
                size -= rowSizePx;
                if (fromStart) continue;  // the next row moved onto this line
            }
            ++row;
            line += step;
        }

        // Only the first visible item past the rows is handled. On an empty Top dock, 1 pixel
        // thick, a toolbar 26 high at y 0 makes size 27.
        for (DockItem &item : items) {
            if (!item.visible) continue;
            const QRect r = item.rect;
            if (dockAlign == TAlign::Right && r.left() < 0) {
                const int shift = 1 - r.left();
                for (DockItem &other : items)
                    if (other.visible) other.rect.translate(shift, 0);
                size += shift;
                break;
            }
            if (dockAlign == TAlign::Bottom && r.top() < 0) {
                const int shift = 1 - r.top();
                for (DockItem &other : items)
                    if (other.visible) other.rect.translate(0, shift);
                size += shift;
                break;
            }
            if (dockAlign == TAlign::Top && r.top() + r.height() > size) {
                size = r.top() + r.height() + 1;
                break;
            }
            if (dockAlign == TAlign::Left && r.left() + r.width() > size) {
                size = r.left() + r.width() + 1;
                break;
            }
        }
        if (dockAlign == TAlign::Bottom || dockAlign == TAlign::Right) {
            for (const DockItem &item : items) {
                if (!item.visible) continue;
                size = std::max(size, dockAlign == TAlign::Bottom ? item.rect.top() + item.rect.height()
                                                                  : item.rect.left() + item.rect.width());
            }
        }
    }

    QRect result = dockRect;
    switch (dockAlign) {
        case TAlign::Top:
            result.setHeight(size);
            break;
        case TAlign::Left:
            result.setWidth(size);
            break;
        case TAlign::Bottom:
            // Keeps the outer edge: a bottom of 599 and size 27 give a top of 573.
            result.setTop(dockRect.bottom() + 1 - size);
            break;
        case TAlign::Right:
            result.setLeft(dockRect.right() + 1 - size);
            break;
        default:
            break;
    }
    return result;
}

DockMove ComputeMoveInDock(bool horizontalDock, QSize dockSize, QSize self, const std::vector<QRect> &others,
                           int xPx, int yPx, bool canFloat) {
    // Work along the dock as "a" and across it as "b", so one loop serves both directions.
    int a = horizontalDock ? xPx : yPx;
    const int b = horizontalDock ? yPx : xPx;
    const int length = horizontalDock ? self.width() : self.height();
    const int breadth = horizontalDock ? self.height() : self.width();
    const int dockLength = horizontalDock ? dockSize.width() : dockSize.height();
    const int dockBreadth = horizontalDock ? dockSize.height() : dockSize.width();

    bool floating = false;
    int passes = 0;
    // Runs at most four passes. Each pass clamps to the dock's ends, then pushes off every other
    // toolbar that overlaps across the dock; a pass with no correction ends the loop.
    for (; passes < 4 && !floating;) {
        ++passes;
        int corrections = 0;
        // Without CanFloat the toolbar is not torn off: it stays clamped and still yields to
        // its neighbours below.
        if (a < -20 && canFloat) floating = true;
        // This clamp also runs in the pass that sets floating, so a floated move reports 0 along
        // the dock.
        if (a < 0) {
            a = 0;
            ++corrections;
        }
        if (a + length > dockLength) {
            a = dockLength - length;
            ++corrections;
        }
        if (!floating) {
            for (const QRect &other : others) {
                const int oa = horizontalDock ? other.left() : other.top();
                const int olength = horizontalDock ? other.width() : other.height();
                const int ob = horizontalDock ? other.top() : other.left();
                const int obreadth = horizontalDock ? other.height() : other.width();
                if (!(ob < b + breadth && b < ob + obreadth)) continue;
                // Take a dock 200 long, a toolbar 50 long and a neighbour at 60..99. A drag to 80
                // lands inside the neighbour and is pushed to 100; the second pass changes
                // nothing, so the move succeeds.
                if (a >= oa && a < oa + olength) {
                    a = oa + olength;
                    ++corrections;
                } else if (oa >= a && oa < a + length) {
                    a = oa - length;
                    ++corrections;
                }
            }
        }
        if (corrections == 0) break;
    }

    DockMove move;
    move.pos = horizontalDock ? QPoint(a, b) : QPoint(b, a);
    if (floating) {
        move.outcome = DockMove::Outcome::Float;
        return move;
    }
    // Reached when the second pass still made a correction; pos is filled, but the outcome stays
    // Refused.
    if (passes > 2) return move;  // refused: the toolbar stays where it was
    move.outcome = DockMove::Outcome::Moved;
    move.outside = b < 0 || b + breadth > dockBreadth;
    return move;
}

int SnapToRows(int deltaPx, int rowSizePx) {
    // Integer division truncates toward zero: with 26-pixel rows, 40 gives 26 and -40 gives -26. A
    // row size of zero or less leaves the delta unchanged.
    return rowSizePx > 0 ? deltaPx / rowSizePx * rowSizePx : deltaPx;
}

std::vector<int> ArrangeToolBarChildren(bool verticalDock, std::vector<ToolBarChild> &children,
                                        QSize &toolBarSize) {
    std::vector<int> order(children.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    auto at = [&](std::size_t i) -> ToolBarChild & { return children[static_cast<std::size_t>(order[i])]; };
    auto alongY = [](TAlign a) { return a == TAlign::Top || a == TAlign::Bottom; };
    // Bubble sort over the index list; the children themselves keep their slots. On a vertical
    // dock only pairs that are both aligned Top or Bottom are compared, so children not yet
    // aligned along y keep their order.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            const ToolBarChild &current = at(i);
            const ToolBarChild &next = at(i + 1);
            if (!current.visible) continue;
            const bool swap = !verticalDock ? next.rect.left() < current.rect.left()
                                            : alongY(current.align) && alongY(next.align) &&
                                                  next.rect.top() < current.rect.top();
            if (swap) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }

    if (!verticalDock) {
        if (toolBarSize.width() < toolBarSize.height()) toolBarSize.transpose();
        for (ToolBarChild &child : children) {
            if (!child.visible || child.align == TAlign::Left || child.align == TAlign::Right) continue;
            if (child.align == TAlign::Bottom) {
                child.align = TAlign::Right;
            } else {
                // Top, None and Client children all turn to Left, with the old top becoming the
                // left; Bottom children only change to Right.
                child.rect.moveLeft(child.rect.top());
                child.align = TAlign::Left;
            }
        }
    } else {
        if (toolBarSize.height() < toolBarSize.width()) toolBarSize.transpose();
        for (ToolBarChild &child : children) {
            if (!child.visible || alongY(child.align)) continue;
            if (child.align == TAlign::Right) {
                child.align = TAlign::Bottom;
            } else {
                child.rect.moveTop(child.rect.left());
                child.align = TAlign::Top;
            }
        }
    }
    return order;
}

int ToolBarFitLength(bool verticalDock, const std::vector<ToolBarChild> &children) {
    // Four pixels plus each visible child's length: three visible 23-pixel buttons give 73.
    int length = 4;
    for (const ToolBarChild &child : children) {
        if (child.visible) length += verticalDock ? child.rect.height() : child.rect.width();
    }
    return length;
}

}  // namespace vl
