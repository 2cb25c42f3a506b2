/*
 * Tests the pure helpers used when a new object is inserted. They compute a default size from grid
 * step and font size, a base name for a band, the bounds of a drawn line, and NewObjectBounds,
 * which combines these with the flags of a TvlInsertPlace. Every test is a table of rows with one
 * expectation each.
 */
#include <gtest/gtest.h>

#include "designer/editing/object_insertion.h"

using namespace vl;

// Widths here are multiples of the grid: 96 = 12 x 8, 108 = 6 x 18 and 96 = 24 x 4. With grid 18
// the height does not grow steadily with the font: it is 24 at 16 points but 18 at 17.
TEST(ObjectInsertion, DefaultSizeFollowsGridAndFont) {
    const struct {
        int grid, font, width, height;
    } cases[] = {
        {8, 10, 96, 20},   {18, 10, 108, 18}, {18, 11, 108, 18}, {18, 12, 108, 20}, {18, 13, 108, 20},
        {18, 14, 108, 24}, {18, 15, 108, 24}, {18, 16, 108, 24}, {18, 17, 108, 18}, {4, 14, 96, 24},
    };
    for (const auto &c : cases) {
        // Both outputs start at 0, so a row that leaves one unset fails instead of passing on
        // leftovers.
        int width = 0;
        int height = 0;
        DefaultObjectSize(c.grid, c.font, width, height);
        EXPECT_EQ(width, c.width) << "grid " << c.grid << " font " << c.font;
        EXPECT_EQ(height, c.height) << "grid " << c.grid << " font " << c.font;
    }
}

TEST(ObjectInsertion, BandBaseNameDropsTheFirstBlankAndRaisesTheNextLetter) {
    EXPECT_EQ(BandBaseName("Subdetail footer"), "SubdetailFooter");
    EXPECT_EQ(BandBaseName("Report title"), "ReportTitle");
    EXPECT_EQ(BandBaseName("Child"), "Child");
    // Only the first blank goes.
    EXPECT_EQ(BandBaseName("a b c"), "aB c");
    // A trailing blank is dropped with no next letter to raise.
    EXPECT_EQ(BandBaseName("trailing "), "trailing");
}

TEST(ObjectInsertion, ALineKeepsPositiveExtentsInEveryDirection) {
    // Start (100, 100); the line starts at the end point on the axis of its larger negative
    // extent.
    const struct {
        const char *what;
        rtl::TRect drag;
        TvlLayoutRect expected;
    } cases[] = {
        {"right and down", {100, 100, 180, 110}, {100, 100, 80, 10}},
        {"left and up, wide", {100, 100, 20, 90}, {20, 100, 80, 10}},
        {"left and up, tall", {100, 100, 90, 20}, {100, 20, 10, 80}},
        {"right and up", {100, 100, 110, 30}, {100, 30, 10, 70}},
        {"left and down", {100, 100, 40, 105}, {40, 100, 60, 5}},
        {"straight left", {100, 100, 60, 100}, {60, 100, 40, 0}},
    };
    // Take "left and up, tall": the end (90, 20) gives -10 across and -80 down. The vertical
    // extent is the larger negative one, so only y moves to 20 and x stays 100, giving (100, 20,
    // 10, 80).
    for (const auto &c : cases) EXPECT_EQ(LineBounds(c.drag), c.expected) << c.what;
}

TEST(ObjectInsertion, NewObjectBoundsFromClickDragAndDialogPage) {
    TvlInsertPlace text;
    text.TextObject = true;
    text.GridStep = 8;
    text.FontSize = 10;
    text.CanvasWidth = 700;
    // Each place is copied from another and then changes one or two fields, so a row's result
    // follows from that difference.
    TvlInsertPlace band = text;
    band.TextObject = false;
    band.BandType = 5;
    TvlInsertPlace crossBand = band;
    // A click and a drag to 691 both give width 40, while a drag to 600 keeps its own width.
    crossBand.BandType = 19;
    TvlInsertPlace picture = band;
    picture.BandType = -1;
    TvlInsertPlace dialogText = text;
    dialogText.DialogPage = true;
    TvlInsertPlace dialogPlain = picture;
    dialogPlain.DialogPage = true;
    // Own width and height win even over a dragged rectangle.
    TvlInsertPlace dialogControl = dialogPlain;
    dialogControl.OwnWidth = 75;
    dialogControl.OwnHeight = 25;
    TvlInsertPlace bigText = text;
    bigText.GridStep = 18;
    bigText.FontSize = 14;

    const struct {
        const char *what;
        rtl::TRect rect;
        TvlInsertPlace place;
        TvlLayoutRect expected;
    } cases[] = {
        {"text click", {40, 16, 40, 16}, text, {40, 16, 96, 20}},
        {"text click, grid 18 and 14 points", {36, 18, 36, 18}, bigText, {36, 18, 108, 24}},
        {"band click spans the canvas", {0, 80, 0, 80}, band, {0, 80, 700, 20}},
        {"picture click", {8, 8, 8, 8}, picture, {8, 8, 96, 20}},
        {"drag, corners in any order", {120, 60, 20, 10}, picture, {20, 10, 100, 50}},
        {"drag of no height is a click", {10, 10, 90, 10}, text, {10, 10, 96, 20}},
        {"dialog text click", {24, 24, 24, 24}, dialogText, {24, 24, 96, 20}},
        {"dialog click without own size", {24, 24, 24, 24}, dialogPlain, {24, 24, 36, 36}},
        {"dialog click with own size", {24, 24, 24, 24}, dialogControl, {24, 24, 75, 25}},
        {"own size kept on a drag", {0, 0, 200, 100}, dialogControl, {0, 0, 75, 25}},
        {"cross band as wide as the canvas", {0, 40, 0, 40}, crossBand, {0, 40, 40, 20}},
        {"cross band narrower than the canvas", {0, 40, 600, 60}, crossBand, {0, 40, 600, 20}},
        {"cross band just too wide", {0, 40, 691, 60}, crossBand, {0, 40, 40, 20}},
    };
    // Rects are left, top, right, bottom, and a click has equal corners. {120, 60, 20, 10} is
    // ordered into (20, 10, 100, 50). A drag of zero height falls back to the default 96 x 20
    // although it is 80 wide.
    for (const auto &c : cases) EXPECT_EQ(NewObjectBounds(c.rect, c.place), c.expected) << c.what;
}
