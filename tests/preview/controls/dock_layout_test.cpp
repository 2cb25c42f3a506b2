/*
 * Tests the pure layout functions behind toolbar docks, working on plain rectangles with no
 * widgets. ArrangeDockRows sizes a dock to the rows that visible toolbars occupy and shifts the
 * toolbars to close empty rows or open new ones; ComputeMoveInDock decides where a dragged toolbar
 * lands, clamping it to the dock, pushing it clear of a neighbour in its row, floating it or
 * refusing the move. SnapToRows rounds a drag across the dock to whole rows,
 * ArrangeToolBarChildren turns a toolbar's children between horizontal and vertical, and
 * ToolBarFitLength measures a bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "preview/controls/dock_layout.h"

using namespace vl;

namespace {

// Toolbars of a dock given by their rectangles; hidden ones are marked.
std::vector<DockItem> Items(std::initializer_list<QRect> rects, std::initializer_list<int> hidden = {}) {
    // Every toolbar starts visible, then the listed indices are hidden.
    std::vector<DockItem> items;
    for (const QRect &r : rects) items.push_back({r, true});
    for (int i : hidden) items[static_cast<std::size_t>(i)].visible = false;
    return items;
}

std::vector<QRect> Rects(const std::vector<DockItem> &items) {
    std::vector<QRect> rects;
    for (const DockItem &item : items) rects.push_back(item.rect);
    return rects;
}

}  // namespace

TEST(ArrangeDockRows, ClosesEmptyRowsAndOpensNewOnes) {
    struct Case {
        const char *name;
        TAlign align;
        QRect dock;
        std::vector<DockItem> items;
        bool hasChildren;
        QRect expectedDock;
        std::vector<QRect> expectedItems;
    };
    // A dock is 26 pixels a row plus 1, so 1, 2 and 3 rows give 27, 53 and 79, and a dock with
    // none is 1 pixel. A bottom or right dock keeps its outer edge fixed: 400 + 79 and 426 + 53
    // both end at 479. An item at -25 lies beyond the inner edge, so the dock grows by 26 toward
    // it and every item shifts 26 the other way.
    const std::vector<Case> cases = {
        {"empty top dock is one pixel", TAlign::Top, {0, 0, 600, 53}, {}, false, {0, 0, 600, 1}, {}},
        {"only hidden toolbars",
         TAlign::Top,
         {0, 0, 600, 27},
         Items({{0, 0, 80, 26}}, {0}),
         true,
         {0, 0, 600, 1},
         {{0, 0, 80, 26}}},
        {"first row emptied: the second moves up",
         TAlign::Top,
         {0, 0, 600, 53},
         Items({{5, 26, 80, 26}}),
         true,
         {0, 0, 600, 27},
         {{5, 0, 80, 26}}},
        {"middle row emptied",
         TAlign::Top,
         {0, 0, 600, 79},
         Items({{0, 0, 80, 26}, {0, 52, 90, 26}}),
         true,
         {0, 0, 600, 53},
         {{0, 0, 80, 26}, {0, 26, 90, 26}}},
        {"top dock opens a row below",
         TAlign::Top,
         {0, 0, 600, 27},
         Items({{0, 0, 80, 26}, {0, 26, 90, 26}}),
         true,
         {0, 0, 600, 53},
         {{0, 0, 80, 26}, {0, 26, 90, 26}}},
        {"bottom dock closes a middle row toward its outer edge",
         TAlign::Bottom,
         {0, 400, 600, 79},
         Items({{0, 53, 80, 26}, {0, 1, 90, 26}}),
         true,
         {0, 426, 600, 53},
         {{0, 27, 80, 26}, {0, 1, 90, 26}}},
        {"bottom dock opens a row above",
         TAlign::Bottom,
         {0, 400, 600, 27},
         Items({{0, 1, 80, 26}, {10, -25, 90, 26}}),
         true,
         {0, 374, 600, 53},
         {{0, 27, 80, 26}, {10, 1, 90, 26}}},
        {"left dock opens a row to the right",
         TAlign::Left,
         {0, 30, 27, 300},
         Items({{0, 0, 26, 80}, {26, 0, 26, 90}}),
         true,
         {0, 30, 53, 300},
         {{0, 0, 26, 80}, {26, 0, 26, 90}}},
        {"right dock opens a row to the left",
         TAlign::Right,
         {573, 30, 27, 300},
         Items({{1, 0, 26, 80}, {-25, 5, 26, 90}}),
         true,
         {547, 30, 53, 300},
         {{27, 0, 26, 80}, {1, 5, 26, 90}}},
        {"right dock emptied row",
         TAlign::Right,
         {547, 30, 53, 300},
         Items({{1, 0, 26, 80}}),
         true,
         {573, 30, 27, 300},
         {{1, 0, 26, 80}}},
    };
    for (const Case &c : cases) {
        std::vector<DockItem> items = c.items;
        // 26 is the row thickness used by every case.
        EXPECT_EQ(ArrangeDockRows(c.align, 26, c.dock, items, c.hasChildren), c.expectedDock) << c.name;
        EXPECT_EQ(Rects(items), c.expectedItems) << c.name;
    }
}

TEST(ComputeMoveInDock, ClampsPushesFloatsAndRefuses) {
    using Outcome = DockMove::Outcome;
    struct Case {
        const char *name;
        std::vector<QRect> others;
        QPoint to;
        bool canFloat;
        Outcome outcome;
        QPoint pos;
        bool outside;
    };
    const QRect neighbour(120, 0, 100, 26);
    // The toolbar is 100 long in a 300-long dock. Moved to 50 it would overlap the neighbour at
    // 120 to 220, so it is pushed back to 20; with a neighbour at 0 to 100 it is pushed forward to
    // 100. At 150 there is no room on either side, since 220 + 100 > 300, so the move is refused.
    // -21 floats, -20 is clamped to 0, and 250 is clamped to 300 - 100 = 200.
    const std::vector<Case> cases = {
        {"free move", {}, {50, 0}, true, Outcome::Moved, {50, 0}, false},
        {"21 pixels before the head floats", {}, {-21, 0}, true, Outcome::Float, {0, 0}, false},
        {"without CanFloat it is clamped", {}, {-21, 0}, false, Outcome::Moved, {0, 0}, false},
        {"20 pixels before the head is clamped", {}, {-20, 0}, true, Outcome::Moved, {0, 0}, false},
        {"clamped at the tail", {}, {250, 0}, true, Outcome::Moved, {200, 0}, false},
        {"pushed before a neighbour", {neighbour}, {50, 0}, true, Outcome::Moved, {20, 0}, false},
        {"pushed past a neighbour", {{0, 0, 100, 26}}, {50, 0}, true, Outcome::Moved, {100, 0}, false},
        {"no room past the neighbour: refused", {neighbour}, {150, 0}, true, Outcome::Refused, {}, false},
        {"another row does not push", {{120, 26, 100, 26}}, {150, 0}, true, Outcome::Moved, {150, 0}, false},
        {"dragged into the next row", {}, {50, 26}, true, Outcome::Moved, {50, 26}, true},
        {"clamped without CanFloat, then pushed",
         {{0, 0, 30, 26}},
         {-40, 0},
         false,
         Outcome::Moved,
         {30, 0},
         false},
    };
    for (const Case &c : cases) {
        const DockMove move =
            ComputeMoveInDock(true, QSize(300, 27), QSize(100, 26), c.others, c.to.x(), c.to.y(), c.canFloat);
        EXPECT_EQ(move.outcome, c.outcome) << c.name;
        if (c.outcome == Outcome::Moved) {
            EXPECT_EQ(move.pos, c.pos) << c.name;
            EXPECT_EQ(move.outside, c.outside) << c.name;
        }
    }
    // A vertical dock works along y.
    const DockMove vertical =
        ComputeMoveInDock(false, QSize(27, 300), QSize(26, 100), {{0, 120, 26, 100}}, 0, 50, true);
    EXPECT_EQ(vertical.outcome, Outcome::Moved);
    // Along y the toolbar spans 50 to 150 and the neighbour starts at 120, so it is pushed back to
    // 120 - 100 = 20.
    EXPECT_EQ(vertical.pos, QPoint(0, 20));
    EXPECT_EQ(ComputeMoveInDock(false, QSize(27, 300), QSize(26, 100), {}, 0, -21, true).outcome,
              Outcome::Float);
}

TEST(SnapToRows, StepsAcrossTheDockInWholeRowsTowardZero) {
    const std::pair<int, int> cases[] = {{0, 0},   {25, 0},    {26, 26},  {51, 26},
                                         {-25, 0}, {-26, -26}, {-60, -52}};
    // Deltas are cut toward zero to whole multiples of 26: 51 gives 26 and -60 gives -52.
    for (const auto &[delta, expected] : cases) EXPECT_EQ(SnapToRows(delta, 26), expected) << delta;
}

TEST(ArrangeToolBarChildren, TurnsChildrenWithTheToolbar) {
    // Grip, two buttons and a separator laid left to right, in a muddled child order.
    std::vector<ToolBarChild> children = {
        {{34, 1, 22, 24}, TAlign::Left, true},  // button 1
        {{1, 1, 11, 24}, TAlign::Left, true},   // grip
        {{64, 1, 22, 24}, TAlign::Left, true},  // button 2
        {{56, 1, 8, 24}, TAlign::Left, true},   // separator
        {{12, 1, 22, 24}, TAlign::Right, true},
    };
    QSize size(100, 26);
    // Turning vertical swaps the size, turns Left into Top and Right into Bottom, and makes each
    // old left edge the new top.
    std::vector<int> order = ArrangeToolBarChildren(true, children, size);
    EXPECT_EQ(size, QSize(26, 100));
    EXPECT_EQ(children[0].align, TAlign::Top);
    EXPECT_EQ(children[0].rect.top(), 34);  // the old left becomes the top
    EXPECT_EQ(children[4].align, TAlign::Bottom);
    // Turning to vertical sorts only children already aligned top or bottom: none were.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

    // Back to horizontal: sorted by left edge, each takes its top as its left again.
    order = ArrangeToolBarChildren(false, children, size);
    EXPECT_EQ(size, QSize(100, 26));
    EXPECT_EQ(children[0].align, TAlign::Left);
    EXPECT_EQ(children[0].rect.left(), 34);
    EXPECT_EQ(children[4].align, TAlign::Right);
    std::vector<ToolBarChild> sorted;
    // The children are gathered in the returned order, so the loop below can check that their left
    // edges ascend.
    for (int i : order) sorted.push_back(children[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i)
        EXPECT_LE(sorted[i].rect.left(), sorted[i + 1].rect.left()) << i;

    // Only the visible children count: 11 + 22 + 8, plus 4, while the hidden 22 is left out.
    EXPECT_EQ(
        ToolBarFitLength(
            false,
            {{{0, 0, 11, 24}}, {{0, 0, 22, 24}}, {{0, 0, 8, 24}}, {{0, 0, 22, 24}, TAlign::Left, false}}),
        11 + 22 + 8 + 4);
}
