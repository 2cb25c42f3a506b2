/*
 * Tests the geometry behind arrow-key walking and nudging. WalkScore rates how far a candidate
 * rectangle lies from a start rectangle in one direction, and returns kNoWalkScore when the
 * candidate is not that way. TouchPosition slides the start rectangle until it meets a neighbour.
 * NearestObjectIndex picks from a page's objects, and NudgeViews moves or resizes views under lock
 * and restriction flags. The fixture turns page objects into raw pointers and reports the nearest
 * object by name.
 */
#include <gtest/gtest.h>

#include "designer/base/designer_globals.h"
#include "designer/editing/nudge_selection.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class NudgeSelectionTest : public vl_test::EditingFixture {
protected:
    // Non-owning pointers in page order. NearestObjectIndex scans them in this order, so ties go
    // to the earlier object.
    std::vector<TvlView *> Objects() const {
        std::vector<TvlView *> views;
        for (const auto &view : page->Objects) views.push_back(view.get());
        return views;
    }
    // `from` must name an object on the page, because the lookup result is dereferenced. A
    // negative index means no candidate and is shown as "(none)".
    std::string Nearest(const char *from, TvlWalkDirection direction) const {
        const int index = NearestObjectIndex(Objects(), *page->FindObject(from), selection, direction);
        return index < 0 ? "(none)" : page->Object(index)->Name;
    }
};

// S at (100, 100, 40 x 20): R = 140, B = 120.
const TvlLayoutRect kS{100, 100, 40, 20};

}  // namespace

TEST(WalkScore, ScoresOfFiveObjectsAroundOne) {
    const struct {
        const char *what;
        TvlLayoutRect c;
        int left, right, up, down;
    } cases[] = {
        // Right: the gap across is ct - T = 5, the distance cl - R = 60. Its bottom is above
        // S's, so it also counts as up (and its top below S's, as down): gap 60, then 5.
        {"east", {200, 105, 30, 10}, kNoWalkScore, 65, 65, 65},
        // It spans S's columns: no gap, T - cb = 50.
        {"north", {90, 20, 60, 30}, kNoWalkScore, kNoWalkScore, 50, kNoWalkScore},
        {"south east", {150, 150, 20, 20}, kNoWalkScore, 40, kNoWalkScore, 40},
        {"west", {10, 130, 30, 30}, 70, kNoWalkScore, kNoWalkScore, 70},
        // Overlapping S's right and bottom half: distances from S's left and top edges.
        {"overlap", {120, 110, 40, 40}, kNoWalkScore, 30, kNoWalkScore, 30},
    };
    // Each score is the distance along the direction plus the gap across it. For "south east"
    // going right, 150 - 140 = 10 and 150 - 120 = 30 give 40. Going down, the same two terms are
    // swapped.
    for (const auto &c : cases) {
        EXPECT_EQ(WalkScore(kS, c.c, TvlWalkDirection::Left), c.left) << c.what;
        EXPECT_EQ(WalkScore(kS, c.c, TvlWalkDirection::Right), c.right) << c.what;
        EXPECT_EQ(WalkScore(kS, c.c, TvlWalkDirection::Up), c.up) << c.what;
        EXPECT_EQ(WalkScore(kS, c.c, TvlWalkDirection::Down), c.down) << c.what;
    }
}

TEST(WalkScore, TouchPositionMovesUpToTheNeighbour) {
    // Only the moving axis changes. The neighbour's left edge 200 minus S's width 40 puts S at
    // 160, and the neighbour's top of 0 is ignored.
    EXPECT_EQ(TouchPosition(kS, {200, 0, 10, 10}, TvlWalkDirection::Right),
              (TvlLayoutRect{160, 100, 40, 20}));
    EXPECT_EQ(TouchPosition(kS, {0, 300, 10, 10}, TvlWalkDirection::Down), (TvlLayoutRect{100, 280, 40, 20}));
    EXPECT_EQ(TouchPosition(kS, {10, 0, 50, 10}, TvlWalkDirection::Left), (TvlLayoutRect{60, 100, 40, 20}));
    EXPECT_EQ(TouchPosition(kS, {0, 10, 10, 40}, TvlWalkDirection::Up), (TvlLayoutRect{100, 50, 40, 20}));
    // Already overlapping on that side: it stays.
    EXPECT_EQ(TouchPosition(kS, {120, 0, 40, 10}, TvlWalkDirection::Right), kS);
    // The neighbour's top 110 is already above S's bottom 120, so S does not move.
    EXPECT_EQ(TouchPosition(kS, {0, 110, 10, 40}, TvlWalkDirection::Down), kS);
}

TEST_F(NudgeSelectionTest, TheWalkSkipsBandsAndTheSelectionAndTakesTheFirstOfEquals) {
    AddBand("Band1", btMasterData, 0, 400);
    selection.Add(&AddMemo("S", 100, 100, 40, 20));
    AddMemo("Far", 300, 100, 40, 20);
    AddMemo("NearA", 200, 100, 40, 20);
    AddMemo("NearB", 200, 100, 40, 20);
    selection.Add(&AddMemo("Chosen", 100, 200, 40, 20));
    // NearA and NearB have the same box and score 60. NearA was added first and wins, and Far at
    // 160 loses.
    EXPECT_EQ(Nearest("S", TvlWalkDirection::Right), "NearA");
    // The band covers S on every side but is never a candidate; the other selected object is
    // left out too.
    EXPECT_EQ(Nearest("S", TvlWalkDirection::Left), "(none)");
    EXPECT_EQ(Nearest("S", TvlWalkDirection::Down), "(none)");
    // Once Chosen is deselected it becomes a candidate straight below S, 200 - 120 = 80 away.
    selection.Remove(page->FindObject("Chosen"));
    EXPECT_EQ(Nearest("S", TvlWalkDirection::Down), "Chosen");
}

// locks are the designer-wide flags and restrictions are per view. Move is blocked by either
// dlMove or rfDontMove. Resize falls back to a move when resizing is locked or restricted. A
// resize changes only Width or Height, never below 0, yet grows from 0.
TEST_F(NudgeSelectionTest, NudgeUnderLocksAndRestrictions) {
    const struct {
        const char *what;
        int h, v;
        bool resize;
        uint16_t locks;
        uint16_t restrictions;
        TvlLayoutRect start;
        TvlLayoutRect expected;
    } cases[] = {
        {"move", 1, 0, false, 0, 0, {10, 10, 20, 20}, {11, 10, 20, 20}},
        {"resize", 0, -1, true, 0, 0, {10, 10, 20, 20}, {10, 10, 20, 19}},
        {"move locked", 1, 0, false, dlMove, 0, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"move restricted", 0, 1, false, 0, rfDontMove, {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"resize locked moves", -1, 0, true, dlResize, 0, {10, 10, 20, 20}, {9, 10, 20, 20}},
        {"resize restricted moves", 0, 1, true, 0, rfDontSize, {10, 10, 20, 20}, {10, 11, 20, 20}},
        {"resize restricted and move locked",
         1,
         0,
         true,
         dlMove,
         rfDontSize,
         {10, 10, 20, 20},
         {10, 10, 20, 20}},
        {"resize at width 0 stops", -1, 0, true, 0, 0, {10, 10, 0, 20}, {10, 10, 0, 20}},
        {"resize at height 0 stops", 0, -1, true, 0, 0, {10, 10, 20, 0}, {10, 10, 20, 0}},
        {"resize from 0 grows", 1, 0, true, 0, 0, {10, 10, 0, 0}, {10, 10, 1, 0}},
    };
    for (const auto &c : cases) {
        // Each case adds its own memo named after it. Earlier memos stay on the page, but
        // NudgeViews only gets this one.
        TvlView &view = AddMemo(c.what, c.start.Left, c.start.Top, c.start.Width, c.start.Height);
        view.Restrictions = c.restrictions;
        NudgeViews({&view}, c.h, c.v, c.resize, c.locks);
        EXPECT_EQ((TvlLayoutRect{view.Left, view.Top, view.Width, view.Height}), c.expected) << c.what;
    }
}
