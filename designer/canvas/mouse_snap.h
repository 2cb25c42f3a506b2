#pragma once

#include <cstdint>

// The arithmetic of mouse editing on the page canvas, apart from any widget: the grid, handle
// nearness, the start of a line and the proportional resize of a multi-selection. All values
// are canvas coordinates in layout pixels.
namespace vl {

class TvlPage;
class TvlView;

// Rounds to the nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4).
int32_t RoundHalfEven(double value);

// The grid point at or before (x, y), toward zero (x div step): a new object's top-left.
void SnapToGrid(int gridStepX, int gridStepY, int &x, int &y);
// A mouse move under one grid step on both axes is not applied (false: the deltas go on
// growing from the last applied position); otherwise each delta is cut to whole steps toward
// zero.
bool SnapDelta(int gridStepX, int gridStepY, int &dx, int &dy);
// The nearest grid point, halves to even: where a line starts when no corner is near.
void RoundToGrid(int gridStepX, int gridStepY, int &x, int &y);

// Whether (px, py) is near the handle at (hx, hy): from slack before it to slack + 1 after it
// on both axes (a handle dot is drawn over the point and the pixel after it).
bool PointNearHandle(int px, int py, int hx, int hy, int slack);

// The object corner nearest to (x, y) and closer than gridStepX: objects in list order, each
// corner in the order top-left, top-right, bottom-right, bottom-left; the first of equally
// near corners wins. Returns false, leaving (x, y), when no corner is that near.
bool SnapLineStart(const TvlPage &page, int gridStepX, int &x, int &y);

// One axis of a proportional resize: the object's saved start and extent against the
// selection's origin, scaled by factor. Both edges are rounded, so objects that touched before
// touch after.
struct TvlScaledSpan {
    int32_t Start = 0;
    int32_t Extent = 0;
};
TvlScaledSpan ScaleSpan(int32_t origin, int32_t savedStart, int32_t savedExtent, double factor);
// The factor of one axis: new extent over the extent at the press. Bounds that had no extent
// at the press keep factor 1 on that axis (the objects are not scaled, nothing divides by 0).
double ScaleFactor(int32_t newExtent, int32_t oldExtent);

// Makes a negative width or height positive (NormalizeViewBounds). Returns whether anything
// was flipped: the resize then holds the opposite corner or edge.
bool FlipIfNegative(TvlView &view);

}  // namespace vl
