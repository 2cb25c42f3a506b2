/*
 * Checks the grid arithmetic behind mouse editing: ties rounded to the even neighbour, points cut
 * toward zero or rounded to the nearest grid point, drag deltas held back until an axis reaches a
 * step, handle hit boxes, proportional span scaling, and the search for a box corner to start a
 * line from.
 */
#include <gtest/gtest.h>

#include "designer/canvas/mouse_snap.h"
#include "tests/designer/canvas/canvas_fixture.h"

using namespace vl;

namespace {

TEST(MouseSnapTest, RoundingAndGridPoints) {
    const struct {
        double value;
        int rounded;
    } halves[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {-0.5, 0}};
    for (const auto &row : halves) EXPECT_EQ(RoundHalfEven(row.value), row.rounded) << row.value;

    // (x, y) → grid point toward zero, and the nearest one.
    const struct {
        int x, y, snappedX, snappedY, roundedX, roundedY;
    } points[] = {
        {15, 9, 8, 8, 16, 8}, {12, 20, 8, 16, 16, 16}, {-5, -12, 0, -8, -8, -16}, {0, 4, 0, 0, 0, 0}};
    for (const auto &row : points) {
        int x = row.x, y = row.y;
        SnapToGrid(8, 8, x, y);
        EXPECT_EQ(x, row.snappedX) << row.x;
        EXPECT_EQ(y, row.snappedY) << row.y;
        x = row.x, y = row.y;
        // Ties go to the even neighbour here too: 12 is 1.5 steps and rounds up to 16, 20 is 2.5
        // steps and rounds down to 16, and 4 is half a step and goes to 0.
        RoundToGrid(8, 8, x, y);
        EXPECT_EQ(x, row.roundedX) << row.x;
        EXPECT_EQ(y, row.roundedY) << row.y;
    }
}

TEST(MouseSnapTest, DeltasWaitForAStepAndAreCutToWholeSteps) {
    const struct {
        int dx, dy;
        bool applied;
        int cutX, cutY;
    } rows[] = {{7, -7, false, 7, -7}, {8, 3, true, 8, 0}, {-9, 17, true, -8, 16}, {3, -20, true, 0, -16}};
    for (const auto &row : rows) {
        int dx = row.dx, dy = row.dy;
        // A delta applies once either axis reaches a step, and then each axis is cut toward zero
        // to whole steps, so 3,-20 becomes 0,-16. A delta of 7,-7 reaches no step and stays as it
        // was.
        EXPECT_EQ(SnapDelta(8, 8, dx, dy), row.applied) << row.dx << "," << row.dy;
        EXPECT_EQ(dx, row.cutX);
        EXPECT_EQ(dy, row.cutY);
    }
}

TEST(MouseSnapTest, HandlesAreNearFromTheSlackBeforeToOneAfterIt) {
    // A point is near when each coordinate lies from slack before the handle to slack plus one
    // after it, which for slack 2 around 10 means 8 through 13.
    EXPECT_TRUE(PointNearHandle(8, 8, 10, 10, 2));
    EXPECT_TRUE(PointNearHandle(13, 13, 10, 10, 2));
    EXPECT_FALSE(PointNearHandle(7, 10, 10, 10, 2));
    EXPECT_FALSE(PointNearHandle(10, 14, 10, 10, 2));
    EXPECT_TRUE(PointNearHandle(14, 7, 10, 10, 3));
}

TEST(MouseSnapTest, ScalingRoundsBothEdgesAndLeavesAnAxisWithoutExtent) {
    // Two boxes of 40 touching at 56, widened from 80 to 85.
    const double k = ScaleFactor(85, 80);
    const TvlScaledSpan a = ScaleSpan(16, 16, 40, k);
    // Both edges are scaled from the origin 16 and rounded. The shared edge 56 becomes 16 + 40 ×
    // 1.0625 = 58.5, which rounds to 58 for both boxes, so they keep touching.
    const TvlScaledSpan b = ScaleSpan(16, 56, 40, k);
    EXPECT_EQ(a.Start, 16);
    EXPECT_EQ(a.Extent, 42);
    EXPECT_EQ(b.Start, a.Start + a.Extent);
    EXPECT_EQ(b.Start + b.Extent, 16 + 85);
    EXPECT_EQ(ScaleFactor(8, 0), 1.0);
    EXPECT_EQ(ScaleFactor(0, 0), 1.0);
}

class LineStartTest : public vl_test::CanvasFixture {};

TEST_F(LineStartTest, TheFirstNearestCornerWinsWithinOneGridStep) {
    TvlPage &page = Page();
    Add<vl_test::FilledBox>(page, 10, 10, 20, 20, rtl::clRed);
    Add<vl_test::FilledBox>(page, 30, 10, 20, 20, rtl::clBlue);
    const struct {
        int x, y;
        bool found;
        int cornerX, cornerY;
    } rows[] = {
        {12, 13, true, 10, 10},  {31, 11, true, 30, 10},
        {29, 29, true, 30, 30},  {40, 33, false, 40, 33},  // 10.4 from two corners: more than a grid step
        {20, 20, false, 20, 20},
    };
    for (const auto &row : rows) {
        int x = row.x, y = row.y;
        EXPECT_EQ(SnapLineStart(page, 8, x, y), row.found) << row.x << "," << row.y;
        EXPECT_EQ(x, row.cornerX);
        EXPECT_EQ(y, row.cornerY);
    }
}

}  // namespace
