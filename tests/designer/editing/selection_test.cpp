/*
 * Tests selection bookkeeping on a page. It covers the helper queries, the TvlObjectSet behind
 * TvlSelection, which object counts as current, pruning after objects leave the page, selection
 * bounds, z-order sorting, front and back moves, and deletion under restrictions. The fixture
 * supplies page, selection and the AddMemo, AddBand, Select and Names helpers.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <set>

#include "designer/base/designer_globals.h"
#include "designer/canvas/page_layout.h"
#include "designer/document/selection.h"
#include "designer/editing/object_order.h"
#include "designer/editing/selection_delete.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class SelectionTest : public vl_test::EditingFixture {};

// One memo's left, top, width and height.
struct Box {
    int x, y, w, h;
};

// designated is the expected DesignatedIndex among the added boxes. dragRect is left, top, right,
// bottom.
struct BoundsCase {
    const char *what;
    std::vector<Box> boxes;
    int designated;
    rtl::TRect dragRect;
};

}  // namespace

TEST_F(SelectionTest, SelectionHelpersKeepTheCountWithTheMembers) {
    AddBand("Band1", btMasterData, 0);
    AddMemo("Memo1", 10, 10);
    AddMemo("Memo2", 60, 10);
    // With three objects and none selected, the result is the last index, 2.
    EXPECT_EQ(TopSelectedIndex(*page, selection), 2) << "nothing selected: the last index";
    EXPECT_EQ(FindSelectedBand(*page, selection), nullptr);

    // The band counts as well, which is why FindSelectedBand then finds object 0.
    EXPECT_EQ(SelectAll(*page, selection), 3);
    EXPECT_EQ(selection.Count(), 3);
    EXPECT_EQ(FindSelectedBand(*page, selection), page->Object(0));
    selection.Clear();
    EXPECT_TRUE(selection.Empty());
    Select({"Memo1"});
    // Memo1 is the second object added, after the band.
    EXPECT_EQ(TopSelectedIndex(*page, selection), 1);
    EXPECT_TRUE(PageHasBandType(*page, btMasterData));
    EXPECT_FALSE(PageHasBandType(*page, btPageHeader));
}

// The set behind the selection against std::set over random inserts and erases, through
// growth and the tombstones erasing leaves.
TEST_F(SelectionTest, TheObjectSetAgreesWithAnOrderedSet) {
    // The set never looks at an object: addresses 16 bytes apart stand for 300 of them.
    constexpr int kObjects = 300;
    std::vector<std::max_align_t> storage(kObjects);
    const auto object = [&storage](int i) { return reinterpret_cast<const TvlView *>(&storage[i]); };
    // A fixed seed makes the 20000 steps and any failing step reproducible.
    std::mt19937 random(7);
    TvlObjectSet set;
    std::set<const TvlView *> expected;
    for (int step = 0; step < 20000; ++step) {
        const TvlView *view = object(static_cast<int>(random() % kObjects));
        // Cases 0 and 1 both insert, so inserts outnumber erases two to one and the set keeps
        // growing.
        switch (random() % 4) {
            case 0:
            case 1:
                // Insert is true only for a new pointer, matching std::set's insert().second.
                // Erase is true only when the pointer was present.
                EXPECT_EQ(set.Insert(view), expected.insert(view).second);
                break;
            case 2:
                EXPECT_EQ(set.Erase(view), expected.erase(view) == 1);
                break;
            default:
                EXPECT_EQ(set.Contains(view), expected.count(view) == 1);
                break;
        }
        // ASSERT stops at the first step where the sizes part, and prints that step.
        ASSERT_EQ(set.Size(), expected.size()) << step;
        // At steps 4999, 9999 and so on, KeepIf drops every object whose index is a multiple of 3.
        // The index comes from the address offset divided by the element size.
        if (step % 5000 == 4999) {
            const auto dropped = [&](const TvlView *v) {
                const auto at = reinterpret_cast<uintptr_t>(v) - reinterpret_cast<uintptr_t>(object(0));
                return at / sizeof(std::max_align_t) % 3 == 0;
            };
            set.KeepIf([&](const TvlView *v) { return !dropped(v); });
            std::erase_if(expected, dropped);
            ASSERT_EQ(set.Size(), expected.size());
        }
    }
    for (int i = 0; i < kObjects; ++i) EXPECT_EQ(set.Contains(object(i)), expected.count(object(i)) == 1);
    // nullptr is never inserted, so it must never be found.
    EXPECT_FALSE(set.Contains(nullptr));
    set.Clear();
    EXPECT_TRUE(set.Empty());
    // Clear must also forget the members and not only the count.
    EXPECT_FALSE(set.Contains(object(0)));
}

// The current object is the one a click designated, while it stays selected; a selection made
// any other way designates none, never an object left unselected. A Shift-click that leaves
// one object selected makes that one current.
TEST_F(SelectionTest, TheCurrentObjectIsTheOneAClickDesignated) {
    TvlView &a = AddMemo("A", 10, 10);
    TvlView &b = AddMemo("B", 60, 10);
    TvlView &c = AddMemo("C", 300, 10);
    const struct {
        const char *what;
        std::function<void(TvlSelection &)> steps;
        TvlView *current;
    } rows[] = {
        {"one selected, not by a click", [&](TvlSelection &s) { s.Select({&a}); }, nullptr},
        {"one clicked", [&](TvlSelection &s) { s.Select({&a}, &a); }, &a},
        {"one Shift-clicked into an empty selection", [&](TvlSelection &s) { s.Toggle(&a); }, &a},
        {"several, none designated",
         [&](TvlSelection &s) {
             s.Select({&a, &b, &c});
         },
         nullptr},
        {"several, one designated",
         [&](TvlSelection &s) {
             s.Select({&a, &b, &c}, &c);
         },
         &c},
        {"designated but not selected",
         [&](TvlSelection &s) {
             s.Select({&a, &b}, &c);
         },
         nullptr},
        {"the designated one toggled out of three",
         [&](TvlSelection &s) {
             s.Select({&a, &b, &c}, &b);
             s.Toggle(&b);
         },
         nullptr},
        {"another toggled in",
         [&](TvlSelection &s) {
             s.Select({&a, &b}, &a);
             s.Toggle(&c);
         },
         &a},
        {"the designated one toggled out of two: the one left",
         [&](TvlSelection &s) {
             s.Select({&a, &b}, &a);
             s.Toggle(&a);
         },
         &b},
        {"the only one toggled out", [&](TvlSelection &s) { s.Select({&a}), s.Toggle(&a); }, nullptr},
        {"added to keeps the designated one",
         [&](TvlSelection &s) {
             s.Select({&b}, &b);
             s.Add({&a, &c});
         },
         &b},
        {"added to one not clicked",
         [&](TvlSelection &s) {
             s.Select({&b});
             s.Add({&a, &c});
         },
         nullptr},
        {"a designated one replaced by one not selected",
         [&](TvlSelection &s) {
             // The second Select designates c, which it does not select. b loses its designation
             // although it is still selected.
             s.Select({&a, &b}, &b);
             s.Select({&a, &b}, &c);
         },
         nullptr},
    };
    for (const auto &row : rows) {
        // Each row runs on a fresh selection, so no designation carries over from the row before.
        TvlSelection s;
        row.steps(s);
        EXPECT_EQ(s.Current(), row.current) << row.what;
    }
}

TEST_F(SelectionTest, ObjectsThatLeaveThePageLeaveTheSelection) {
    TvlView &kept = AddMemo("Kept", 10, 10);
    TvlView &gone = AddMemo("Gone", 60, 10, 40, 40);
    selection.Select({&kept, &gone}, &gone);
    selection.Add(&kept);  // twice: still one member
    ASSERT_EQ(selection.Count(), 2);
    ASSERT_EQ(GetSelectionBounds(*page, selection).DesignatedIndex, 1);

    // DeleteObjects only changes the page. KeepOnly then drops the members no longer on it, and
    // without that the count would stay 2.
    DeleteObjects(*page, {&gone});
    selection.KeepOnly(*page);
    EXPECT_EQ(selection.Count(), 1);
    EXPECT_EQ(selection.Objects(*page), std::vector<TvlView *>{&kept});
    EXPECT_EQ(selection.Current(), nullptr)
        << "the current object was freed; no click designated the one left";
    EXPECT_FALSE(GetSelectionBounds(*page, selection).Valid) << "one object has no bounds";

    selection.Select({&kept}, &kept);
    // Deselecting the current object must also clear Current.
    selection.Set(&kept, false);
    EXPECT_TRUE(selection.Empty());
    EXPECT_EQ(selection.Current(), nullptr) << "an unselected object is not current";
    EXPECT_EQ(TopSelectedIndex(*page, selection), 0) << "nothing selected: the last index";
}

// The designated object has the greatest right edge, then the lowest bottom, then comes first.
// DragRect takes the least left and top over all objects but the right and bottom of the
// designated one. In the last case left 5 comes from box 1 and top 5 from box 0, while box 0's
// bottom 15 beats box 1's 60.
TEST_F(SelectionTest, SelectionBoundsDesignateTheRightmostThenLowestObject) {
    const BoundsCase cases[] = {
        {"greatest right edge wins", {{10, 10, 40, 20}, {30, 50, 30, 10}}, 1, {10, 10, 60, 60}},
        {"equal right edges: the lower bottom", {{10, 10, 40, 50}, {20, 5, 30, 20}}, 0, {10, 5, 50, 60}},
        {"a full tie: the first one", {{10, 10, 40, 20}, {20, 20, 30, 10}}, 0, {10, 10, 50, 30}},
        {"origin from different objects",
         {{50, 5, 10, 10}, {5, 50, 10, 10}, {30, 30, 5, 5}},
         0,
         {5, 5, 60, 15}},
    };
    for (const BoundsCase &c : cases) {
        // Clearing both makes indices start at 0 again and leaves only this case's memos selected.
        page->Clear();
        selection.Clear();
        // All memos share the name "M" because the test goes by index only.
        for (const Box &b : c.boxes) selection.Add(&AddMemo("M", b.x, b.y, b.w, b.h));
        const TvlSelectionBounds bounds = GetSelectionBounds(*page, selection);
        EXPECT_TRUE(bounds.Valid) << c.what;
        EXPECT_EQ(bounds.DesignatedIndex, c.designated) << c.what;
        EXPECT_EQ(bounds.DragRect.ToQRect(), c.dragRect.ToQRect()) << c.what;
        EXPECT_EQ(bounds.OldDragRect.ToQRect(), c.dragRect.ToQRect()) << c.what;
    }
    page->Clear();
    selection.Clear();
    selection.Add(&AddMemo("Only", 10, 10));
    const TvlSelectionBounds one = GetSelectionBounds(*page, selection);
    EXPECT_FALSE(one.Valid);
    EXPECT_EQ(one.DesignatedIndex, -1);
    // With a single object the origin stays at 10000.
    EXPECT_EQ(one.OriginX, 10000);
}

TEST_F(SelectionTest, OrderPutsBandsBelowWithTheOverlayFirstAndCrossBandsLast) {
    AddMemo("Memo1", 0, 0);
    AddBand("Cross", btCrossData, 0);
    AddBand("Title", btReportTitle, 0);
    AddMemo("Memo2", 0, 0);
    AddBand("Overlay", btOverlay, 0);
    AddBand("Data", btMasterData, 0);
    AddBand("Overlay2", btOverlay, 0);
    AddBand("CrossH", btCrossHeader, 0);
    // Only the first overlay moves to the front, and Overlay2 keeps its place after Data. Cross
    // bands follow the other bands in their added order, and the memos come last.
    SortPageObjects(page->Objects);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Overlay", "Title", "Data", "Overlay2", "Cross", "CrossH",
                                                 "Memo1", "Memo2"}));
}

TEST_F(SelectionTest, FrontAndBackMoveOnlyWhatMayMoveAndKeepBandsBelow) {
    AddBand("Band1", btPageHeader, 0);
    AddMemo("A", 0, 0);
    AddMemo("B", 0, 0);
    AddMemo("C", 0, 0);
    AddBand("Band2", btMasterData, 100);
    AddMemo("D", 0, 0);
    SortPageObjects(page->Objects);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Band1", "Band2", "A", "B", "C", "D"}));

    Select({"A", "C"});
    // The third argument is the lock flags, and 0 locks nothing.
    SendToBack(*page, selection, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Band2", "A", "C", "B", "D"}))
        << "a text object sent to the back stays above every band";
    BringToFront(*page, selection, 0);
    // A and C move to the top in their own relative order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Band2", "B", "D", "A", "C"}));

    page->FindObject("A")->Restrictions = rfDontMove;
    // A may not move, so only C goes back, just above the bands.
    SendToBack(*page, selection, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Band2", "C", "B", "D", "A"}));
    EXPECT_FALSE(SelectionMayReorder(*page, selection, dlMove));
    // With dlMove set, even C stays where it is.
    BringToFront(*page, selection, dlMove);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Band2", "C", "B", "D", "A"})) << "lock 0x8";
}

TEST_F(SelectionTest, DeleteKeepsProtectedObjectsAndClearsChildBandReferences) {
    TvlBandView &data = AddBand("Data", btMasterData, 0);
    data.ChildBand = "child1";
    TvlBandView &other = AddBand("Other", btMasterHeader, 100);
    other.ChildBand = "Elsewhere";
    // Data's reference "child1" is still cleared when "Child1" is deleted, so the match here does
    // not depend on case.
    AddBand("Child1", btChild, 200);
    AddMemo("Kept", 0, 0).Restrictions = rfDontDelete;
    AddMemo("Gone", 0, 0);
    Select({"Child1", "Kept", "Gone"});

    // Deleting is locked, so nothing is deletable. Without the lock, Kept is still held back by
    // rfDontDelete.
    EXPECT_TRUE(DeletableSelection(*page, selection, dlDeleteObjects).empty());
    const std::vector<TvlView *> doomed = DeletableSelection(*page, selection, 0);
    ASSERT_EQ(doomed.size(), 2u);
    DeleteObjects(*page, doomed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Data", "Other", "Kept"}));
    EXPECT_EQ(data.ChildBand, "");
    // Other names no band that was deleted, so its reference stays.
    EXPECT_EQ(other.ChildBand, "Elsewhere");
}
