/*
 * Checks PlanAlignment against hand-traced layouts. Each case builds TvlAlignObject boxes and
 * passes a command code and a TvlAlignFrame. It then compares the returned plan's Moves, each an
 * object index with a new left and top, or the plan's Runs and BandMode flags. Lefts applies a
 * plan to a copy of the objects so that a case reads as the resulting list of lefts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designer/editing/alignment.h"

using namespace vl;

namespace {

TvlAlignObject Box(int left, int top, int width, int height, bool selected = true) {
    TvlAlignObject o;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    o.Selected = selected;
    return o;
}

// A box 700 wide at left 0 with IsBand set, standing for a band across the page.
TvlAlignObject Band(int top, int height, bool selected = true) {
    TvlAlignObject o = Box(0, top, 700, height, selected);
    o.IsBand = true;
    return o;
}

// The objects come in by value, so applying the plan never touches the caller's vector; indices
// the plan leaves out keep their lefts.
std::vector<int> Lefts(std::vector<TvlAlignObject> objects, const TvlAlignPlan &plan) {
    for (const TvlAlignMove &move : plan.Moves) {
        objects[move.Index].Left = move.Left;
        objects[move.Index].Top = move.Top;
    }
    std::vector<int> lefts;
    for (const TvlAlignObject &o : objects) lefts.push_back(o.Left);
    return lefts;
}

TEST(AlignmentTest, SpaceEquallyKeepsTheEndsAndStepsFromThePlacedNeighbour) {
    struct Case {
        std::vector<int> lefts;
        std::vector<int> expected;
    };
    // First case: the ends 10 and 100 stay, the step is (100 - 10) / 2 = 45, so the middle goes to
    // 55. Second and third: the step (31 - 0) / 3 truncates to 10, giving 0, 10, 20 whatever the
    // list order. Last case: sorted by value the lefts are -10, -5, 9999, 10000; the step 10010 /
    // 3 truncates to 3336, so -5 goes to 3326 and 9999 to 3326 + 3336 = 6662.
    const Case cases[] = {
        {{10, 40, 100}, {10, 55, 100}},
        {{0, 10, 20, 31}, {0, 10, 20, 31}},
        {{31, 0, 20, 10}, {31, 0, 20, 10}},
        // Compared as numbers: edges of five digits and negative edges keep their order.
        {{-10, 10000, -5, 9999}, {-10, 10000, 3326, 6662}},
    };
    for (const Case &c : cases) {
        std::vector<TvlAlignObject> objects;
        for (int left : c.lefts) objects.push_back(Box(left, 0, 10, 10));
        EXPECT_EQ(Lefts(objects, PlanAlignment(4, objects, {})), c.expected);
    }
}

TEST(AlignmentTest, ARestrictedObjectStaysAndTheNextIsPlacedFromIt) {
    std::vector<TvlAlignObject> objects = {Box(0, 0, 10, 10), Box(3, 0, 10, 10), Box(10, 0, 10, 10),
                                           Box(30, 0, 10, 10)};
    objects[1].NoMove = true;
    // Step 10: the second stays at 3, the third goes to 13.
    EXPECT_EQ(Lefts(objects, PlanAlignment(4, objects, {})), (std::vector<int>{0, 3, 13, 30}));
}

TEST(AlignmentTest, EdgesAndCentresFollowTheReference) {
    std::vector<TvlAlignObject> objects = {Box(10, 20, 40, 30), Box(100, 5, 20, 10), Box(60, 50, 10, 4, false)};
    TvlAlignFrame frame;
    frame.Reference = 0;
    // Reference 0 spans lefts 10 to 50 and tops 20 to 50, and it appears as a move to its own
    // place. Object 1 (20 by 10) gets left 10, left 30 (right edge at 50) or left 20 (centre at
    // 30). It gets top 40 (bottom at 50) or top 30 (centre at 35).
    EXPECT_EQ(PlanAlignment(1, objects, frame).Moves, (std::vector<TvlAlignMove>{{0, 10, 20}, {1, 10, 5}}));
    EXPECT_EQ(PlanAlignment(5, objects, frame).Moves, (std::vector<TvlAlignMove>{{0, 10, 20}, {1, 30, 5}}));
    EXPECT_EQ(PlanAlignment(2, objects, frame).Moves, (std::vector<TvlAlignMove>{{0, 10, 20}, {1, 20, 5}}));
    EXPECT_EQ(PlanAlignment(10, objects, frame).Moves, (std::vector<TvlAlignMove>{{0, 10, 20}, {1, 100, 40}}));
    EXPECT_EQ(PlanAlignment(7, objects, frame).Moves, (std::vector<TvlAlignMove>{{0, 10, 20}, {1, 100, 30}}));
    // A current object that is not selected is no reference: the topmost selected one is.
    frame.Reference = 2;
    // Object 1 has the smallest top among the selected objects, 5, so object 0 moves up to 5.
    EXPECT_EQ(PlanAlignment(6, objects, frame).Moves, (std::vector<TvlAlignMove>{{0, 10, 5}, {1, 100, 5}}));
}

TEST(AlignmentTest, TooSmallASelectionDoesNothing) {
    const std::vector<TvlAlignObject> one = {Box(10, 0, 10, 10), Box(50, 0, 10, 10, false)};
    // One selected object is too few for code 1; two are enough for code 1 but not for code 4,
    // which the spacing cases run with three or more.
    EXPECT_FALSE(PlanAlignment(1, one, {}).Runs);
    const std::vector<TvlAlignObject> two = {Box(10, 0, 10, 10), Box(50, 0, 10, 10)};
    EXPECT_FALSE(PlanAlignment(4, two, {}).Runs);
    EXPECT_TRUE(PlanAlignment(1, two, {}).Runs);
}

TEST(AlignmentTest, CentringInTheWindowShiftsTheWholeSelection) {
    TvlAlignFrame frame;
    frame.CanvasWidth = 700;
    frame.CanvasHeight = 1000;
    const std::vector<TvlAlignObject> one = {Box(0, 0, 100, 50)};
    // (700 - 100) / 2 = 300 for the left, (1000 - 50) / 2 = 475 for the top.
    EXPECT_EQ(PlanAlignment(3, one, frame).Moves, (std::vector<TvlAlignMove>{{0, 300, 0}}));
    EXPECT_EQ(PlanAlignment(8, one, frame).Moves, (std::vector<TvlAlignMove>{{0, 0, 475}}));
}

TEST(AlignmentTest, BandModePacksTheBandsObjectsFromThePrintEdges) {
    // Only the band is selected. Objects 1 to 3 have tops inside its range 100 to 140; object 4,
    // at top 200, is outside it and never appears in a plan.
    std::vector<TvlAlignObject> objects = {Band(100, 40), Box(300, 110, 40, 20, false), Box(50, 105, 30, 20, false),
                                           Box(120, 120, 20, 20, false), Box(10, 200, 10, 10, false)};
    TvlAlignFrame frame;
    frame.PrintLeft = 19;
    frame.PrintRight = 700;
    const TvlAlignPlan left = PlanAlignment(1, objects, frame);
    EXPECT_TRUE(left.BandMode);
    // Every object the command moves is in the plan, though none of them is selected.
    EXPECT_EQ(left.Moves, (std::vector<TvlAlignMove>{{2, 19, 100}, {3, 49, 100}, {1, 69, 100}}));
    const TvlAlignPlan right = PlanAlignment(5, objects, frame);
    // Packed from PrintRight 700 in order of right edges: object 1 (width 40) at 660, object 3
    // (width 20) at 640, object 2 (width 30) at 610.
    EXPECT_EQ(right.Moves, (std::vector<TvlAlignMove>{{1, 660, 100}, {3, 640, 100}, {2, 610, 100}}));

    // A restricted object stays, and its width still advances the row.
    objects[3].NoMove = true;
    // Object 3 gets no move, yet object 1 still lands at 19 + 30 + 20 = 69.
    EXPECT_EQ(PlanAlignment(1, objects, frame).Moves, (std::vector<TvlAlignMove>{{2, 19, 100}, {1, 69, 100}}));
}

TEST(AlignmentTest, ExtremesPreferTheTopmostSelectedObjectOnATie) {
    const std::vector<TvlAlignObject> objects = {Box(10, 0, 10, 10), Box(10, 0, 10, 10), Box(10, 0, 10, 10, false)};
    // Both selected objects sit at left 10 and index 1 is expected for both extremes; the
    // unselected third is not counted.
    EXPECT_EQ(LeftmostSelected(objects), 1);
    EXPECT_EQ(RightmostSelected(objects), 1);
    const std::vector<TvlAlignObject> apart = {Box(5, 0, 10, 10), Box(5, 0, 10, 10), Box(9, 0, 10, 10)};
    EXPECT_EQ(LeftmostSelected(apart), 0);
    // With no current object (-1) the expected reference is index 2; with current object 1, which
    // is selected, it is that object.
    EXPECT_EQ(AlignReferenceObject(apart, -1), 2);
    EXPECT_EQ(AlignReferenceObject(apart, 1), 1);
}

}  // namespace
