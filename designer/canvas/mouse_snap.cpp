/*
 * Grid and resize arithmetic for the mouse editing: snapping points and deltas to the grid,
 * testing whether a point is near a handle, starting a line at a nearby object corner, and scaling
 * one axis of a multi-object resize from the spans saved at the press.
 */
#include "designer/canvas/mouse_snap.h"

#include <cmath>
#include <cstdlib>

#include "designer/canvas/page_layout.h"
#include "engine/page/page.h"
#include "engine/view/view.h"

namespace vl {

int32_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return static_cast<int32_t>(floor);
    if (diff > 0.5) return static_cast<int32_t>(floor + 1);
    // An exact half keeps an even floor: 2.5 has floor 2, which is kept; 3.5 has floor 3, so it
    // gives 4; -1.5 has floor -2, whose fmod is zero, so it stays -2.
    return std::fmod(floor, 2.0) == 0.0 ? static_cast<int32_t>(floor) : static_cast<int32_t>(floor + 1);
}

void SnapToGrid(int gridStepX, int gridStepY, int &x, int &y) {
    // Integer division truncates toward zero: with step 8, x = 13 gives 8 and x = -3 gives 0. A
    // step of 0 or less leaves that axis as it is.
    if (gridStepX > 0) x = gridStepX * (x / gridStepX);
    if (gridStepY > 0) y = gridStepY * (y / gridStepY);
}

bool SnapDelta(int gridStepX, int gridStepY, int &dx, int &dy) {
    // Without a positive step on both axes, every move is applied unchanged.
    if (gridStepX <= 0 || gridStepY <= 0) return true;
    if (std::abs(dx) < gridStepX && std::abs(dy) < gridStepY) return false;
    // The remainder keeps the sign of the delta: with steps 8, dx = -13 gives -8, and dx = 5 with
    // dy = 9 gives 0 and 8.
    dx -= dx % gridStepX;
    dy -= dy % gridStepY;
    return true;
}

void RoundToGrid(int gridStepX, int gridStepY, int &x, int &y) {
    // With step 10, x = 25 gives 2.5, which rounds to 2, so 20; x = 35 gives 3.5, which rounds to
    // 4, so 40.
    if (gridStepX > 0) x = gridStepX * RoundHalfEven(static_cast<double>(x) / gridStepX);
    if (gridStepY > 0) y = gridStepY * RoundHalfEven(static_cast<double>(y) / gridStepY);
}

bool PointNearHandle(int px, int py, int hx, int hy, int slack) {
    return hx - slack <= px && px <= hx + slack + 1 && hy - slack <= py && py <= hy + slack + 1;
}

bool SnapLineStart(const TvlPage &page, int gridStepX, int &x, int &y) {
    // Only corners strictly nearer than one grid step count, and each nearer corner replaces the
    // one found before it.
    double best = gridStepX;
    bool found = false;
    int bestX = x;
    int bestY = y;
    for (const std::unique_ptr<TvlView> &view : page.Objects) {
        const int right = view->Left + view->Width;
        const int bottom = view->Top + view->Height;
        const int corners[4][2] = {
            {view->Left, view->Top}, {right, view->Top}, {right, bottom}, {view->Left, bottom}};
        for (const auto &corner : corners) {
            const double distance = std::hypot(corner[0] - x, corner[1] - y);
            if (distance < best) {
                best = distance;
                bestX = corner[0];
                bestY = corner[1];
                found = true;
            }
        }
    }
    // When no corner was near enough, bestX and bestY still hold the input, so x and y stay as
    // they were.
    x = bestX;
    y = bestY;
    return found;
}

TvlScaledSpan ScaleSpan(int32_t origin, int32_t savedStart, int32_t savedExtent, double factor) {
    // Origin 100, saved start 110, extent 20, factor 1.25: start 12.5 rounds to 12 and end 37.5
    // rounds to 38, which gives start 112 and extent 26.
    const double start = (savedStart - origin) * factor;
    const double extent = factor * savedExtent;
    const int32_t roundedStart = RoundHalfEven(start);
    return {origin + roundedStart, RoundHalfEven(start + extent) - roundedStart};
}

double ScaleFactor(int32_t newExtent, int32_t oldExtent) {
    return oldExtent == 0 ? 1.0 : static_cast<double>(newExtent) / oldExtent;
}

bool FlipIfNegative(TvlView &view) {
    // Read before normalizing, since NormalizeViewBounds leaves both values non-negative.
    const bool flips = view.Width < 0 || view.Height < 0;
    NormalizeViewBounds(view);
    return flips;
}

}  // namespace vl
