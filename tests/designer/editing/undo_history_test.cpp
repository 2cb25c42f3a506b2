/*
 * Checks TvlUndoHistory: steps recorded before a change (modified, inserted, deleted, reordered),
 * and StepUndo moving them between the undo and redo stacks. StepUndo reports Applied, Empty,
 * OtherPage or Dropped. The fixture page holds Band1, then Memo1, Memo2 and Memo3 at Left 10, 60
 * and 110. Undo and Redo call StepUndo for page index 0, passing false to undo and true to redo.
 * Each test records a step before changing the page, since a step holds what the page looked like
 * when it was recorded.
 */
#include <gtest/gtest.h>

#include "designer/canvas/page_layout.h"
#include "designer/document/selection.h"
#include "designer/document/undo_history.h"
#include "designer/editing/clipboard.h"
#include "designer/editing/object_order.h"
#include "designer/editing/selection_delete.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class UndoHistoryTest : public vl_test::EditingFixture {
protected:
    UndoHistoryTest() {
        // The fixed order Band1, Memo1, Memo2, Memo3 puts Memo3 at index 3, which the stale cases
        // rely on.
        AddBand("Band1", btMasterData, 0);
        AddMemo("Memo1", 10, 10);
        AddMemo("Memo2", 60, 10);
        AddMemo("Memo3", 110, 10);
    }

    TvlStepResult Undo() { return history.StepUndo(false, *page, 0); }
    TvlStepResult Redo() { return history.StepUndo(true, *page, 0); }

    // Deletes what a delete command deletes, recording its step first.
    void DeleteSelected() {
        // DeletableSelection leaves out protected objects. The step is recorded while the doomed
        // objects are still on the page, and only then are they deleted.
        const std::vector<TvlView *> doomed = DeletableSelection(*page, selection, 0);
        history.RecordObjects(ukDeleted, *page, 0, doomed);
        DeleteObjects(*page, doomed);
    }

    TvlUndoHistory history;
};

}  // namespace

TEST_F(UndoHistoryTest, AModifiedStepPutsTheObjectBackAndRedoAppliesTheChangeAgain) {
    Select({"Memo2"});
    ASSERT_TRUE(history.RecordSelection(ukModified, *page, selection, 0));
    page->FindObject("Memo2")->Left = 500;
    // Undo must bring back the recorded Left 60. Redo then reapplies 500, so the redo step holds
    // the state from just before the undo.
    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(page->FindObject("Memo2")->Left, 60);
    EXPECT_EQ(history.UndoCount(), 0);
    EXPECT_EQ(history.RedoCount(), 1);
    EXPECT_EQ(Redo(), TvlStepResult::Applied);
    EXPECT_EQ(page->FindObject("Memo2")->Left, 500);
    EXPECT_EQ(history.UndoCount(), 1);
    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Undo(), TvlStepResult::Empty);
}

TEST_F(UndoHistoryTest, TheStacksKeepTheLastHundredSteps) {
    Select({"Memo1"});
    // Each pass records and then sets Left to i. After 101 passes the oldest step, which held Left
    // 10, has been pushed out, so undoing everything stops at Left 1 from the first pass.
    for (int i = 1; i <= 101; ++i) {
        ASSERT_TRUE(history.RecordSelection(ukModified, *page, selection, 0));
        page->FindObject("Memo1")->Left = i;
    }
    EXPECT_EQ(history.UndoCount(), kMaxUndoSteps);
    while (Undo() == TvlStepResult::Applied) {
    }
    EXPECT_EQ(page->FindObject("Memo1")->Left, 1) << "the first change is no longer undoable";
    EXPECT_EQ(history.RedoCount(), kMaxUndoSteps);
}

TEST_F(UndoHistoryTest, UndoOfAPasteRemovesItAndRedoBringsBackTheSameIdsAndNames) {
    Select({"Memo1", "Memo2"});
    CopyToClipboard(*page, selection, *ObjectClipboard);
    const TvlPasteResult pasted =
        PasteFromClipboard(*page, selection, *ObjectClipboard, {{}, 4, MasterReport});
    ASSERT_TRUE(history.RecordObjects(ukInserted, *page, 0, pasted.Pasted));
    const std::vector<int32_t> ids = Ids();
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.back(), "Memo5");

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1", "Memo2", "Memo3"}));
    EXPECT_EQ(Redo(), TvlStepResult::Applied);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(Names(), names);
}

TEST_F(UndoHistoryTest, UndoOfADeleteRestoresPositionsAndIdsOfWhatWasDeletedOnly) {
    // Memo2 is protected, so the delete removes only Band1 and Memo3. Undo must restore those two
    // at their places without inserting Memo2 again.
    page->FindObject("Memo2")->Restrictions = rfDontDelete;
    const std::vector<int32_t> ids = Ids();
    Select({"Band1", "Memo2", "Memo3"});
    DeleteSelected();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Memo1", "Memo2"}));

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Ids(), ids) << "no second copy of the protected object";
    EXPECT_EQ(Redo(), TvlStepResult::Applied);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Memo1", "Memo2"}));
}

TEST_F(UndoHistoryTest, CutThenUndoRestoresOnceAndASecondUndoTakesTheStepBefore) {
    Select({"Memo1"});
    // Two steps are stacked: the move of Memo1, then its deletion.
    history.RecordSelection(ukModified, *page, selection, 0);
    page->FindObject("Memo1")->Top = 99;
    CopyToClipboard(*page, selection, *ObjectClipboard);
    DeleteSelected();

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1", "Memo2", "Memo3"}));
    // The second undo reaches the earlier modified step, which puts Top back to 10 on the restored
    // Memo1 without adding another copy, so the count stays 4.
    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(page->FindObject("Memo1")->Top, 10);
    EXPECT_EQ(page->Count(), 4);
}

TEST_F(UndoHistoryTest, UndoOfAReorderRestoresTheWholePageIncludingObjectsLeftOutOfUndo) {
    // An object marked flNotInUndo is still part of a reorder step, because that step restores the
    // order of the whole page.
    page->FindObject("Memo1")->Flags |= flNotInUndo;
    const std::vector<int32_t> ids = Ids();
    Select({"Memo1", "Memo2"});
    ASSERT_TRUE(history.RecordSelection(ukReordered, *page, selection, 0));
    SendToBack(*page, selection, 0);
    // SendToBack leaves the order unchanged here, and only BringToFront moves the two memos behind
    // Memo3.
    ASSERT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1", "Memo2", "Memo3"}));
    BringToFront(*page, selection, 0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo3", "Memo1", "Memo2"}));

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(Redo(), TvlStepResult::Applied);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo3", "Memo1", "Memo2"}));
}

TEST_F(UndoHistoryTest, AStepOfAnotherPageWaitsAndANewChangeEmptiesRedo) {
    Select({"Memo1"});
    history.RecordSelection(ukModified, *page, selection, 0);
    TvlPage &second = *MasterReport->Pages().Page(1);
    // A step for page 0 asked from page 1 is neither applied nor moved, and it stays on the undo
    // stack.
    EXPECT_EQ(history.StepUndo(false, second, 1), TvlStepResult::OtherPage);
    EXPECT_EQ(history.UndoCount(), 1);
    EXPECT_EQ(history.RedoCount(), 0);

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(history.RedoCount(), 1);
    // Recording a new step after an undo empties the redo stack.
    history.RecordSelection(ukModified, *page, selection, 0);
    EXPECT_EQ(history.RedoCount(), 0);

    history.DisableUndo = true;
    // With DisableUndo set, RecordSelection returns false and the stack keeps its single step.
    EXPECT_FALSE(history.RecordSelection(ukModified, *page, selection, 0));
    EXPECT_EQ(history.UndoCount(), 1);
}

TEST_F(UndoHistoryTest, AStaleStepIsDroppedWholeAndChangesNothing) {
    struct Case {
        const char *what;
        TvlUndoKind kind;
        std::function<void()> makeStale;
    };
    const Case cases[] = {
        {"an inserted object is gone", ukInserted, [this] { page->Delete(page->Count() - 1); }},
        {"a changed object was replaced", ukModified,
         [this] {
             // A fresh object under Memo3's name and place replaces the recorded one.
             auto other = NewReportObject(otText, "");
             other->Name = "Memo3";
             page->Delete(3);
             page->Insert(3, std::move(other));
         }},
        {"a changed object's place holds another class", ukModified,
         [this] {
             auto band = NewReportObject(otBand, "");
             // The band takes over Memo3's ID at index 3, so only its class differs from the
             // recorded object.
             band->ID = page->Object(3)->ID;
             page->Delete(3);
             page->Insert(3, std::move(band));
         }},
        {"a changed object's place is past the end", ukModified, [this] { page->Delete(3); }},
        {"the page lost an object since the reorder", ukReordered, [this] { page->Delete(0); }},
        {"a deleted object is back", ukDeleted,
         [this] {
             auto copy = NewReportObject(otText, "");
             copy->ID = 0;
             page->Add(std::move(copy));
         }},
    };
    for (const Case &c : cases) {
        // Each case rebuilds the page and clears the history, so one case's leftovers cannot
        // affect the next.
        page->Clear();
        selection.Clear();
        AddBand("Band1", btMasterData, 0);
        AddMemo("Memo1", 10, 10);
        AddMemo("Memo2", 60, 10);
        AddMemo("Memo3", 110, 10);
        history.ClearUndo();
        selection.Clear();
        Select({"Memo2", "Memo3"});
        std::vector<TvlView *> views = selection.Objects(*page);
        history.RecordObjects(c.kind, *page, 0, views);
        // A delete step only makes sense once its objects are gone, so they are deleted first.
        // Then another object is given Memo3's ID.
        if (c.kind == ukDeleted) {
            // The deleted object's ID comes back with another object.
            const int32_t id = page->FindObject("Memo3")->ID;
            DeleteObjects(*page, views);
            c.makeStale();
            page->Object(page->Count() - 1)->ID = id;
        } else {
            c.makeStale();
        }
        // The IDs taken after the page goes stale show that a dropped step changes nothing.
        const std::vector<int32_t> before = Ids();
        EXPECT_EQ(Undo(), TvlStepResult::Dropped) << c.what;
        EXPECT_EQ(Ids(), before) << c.what;
        // Dropped removes the step outright: it is neither applied nor moved to redo, so both
        // stacks end empty.
        EXPECT_EQ(history.UndoCount(), 0) << c.what;
        EXPECT_EQ(history.RedoCount(), 0) << c.what;
    }
}

// A paste sorts the page: on a page whose band lay above a text, the sort moves the old objects
// too. Undo gives them back their order, and redo sorts them again, byte for byte the same list.
TEST_F(UndoHistoryTest, AnInsertionThatSortedThePageIsUndoneToTheOldOrderAndRedoneToTheSortedOne) {
    page->Clear();
    // The band sits between two memos, so the sort after the paste also moves the old Memo1 behind
    // the bands.
    AddMemo("Memo1", 10, 10);
    AddBand("Band1", btMasterData, 0);
    AddMemo("Memo2", 60, 10);
    const std::vector<int32_t> before = Ids();
    Select({"Band1"});
    CopyToClipboard(*page, selection, *ObjectClipboard);
    // The order is captured before the paste, so undo can restore the unsorted list, not just
    // remove the copy.
    const TvlPageOrder orderBefore = PageOrder(*page);
    const TvlPasteResult pasted =
        PasteFromClipboard(*page, selection, *ObjectClipboard, {{}, 4, MasterReport});
    // Sorting here puts both bands first: Band1, Band2, Memo1, Memo2.
    SortPageObjects(page->Objects);
    ASSERT_TRUE(history.RecordInserted(*page, 0, pasted.Pasted, orderBefore));
    const std::vector<int32_t> after = Ids();
    ASSERT_EQ(Names(), (std::vector<std::string>{"Band1", "Band2", "Memo1", "Memo2"}));

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Ids(), before);
    EXPECT_EQ(Redo(), TvlStepResult::Applied);
    EXPECT_EQ(Ids(), after);
    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(Ids(), before);

    // An insertion that left the other objects in their order holds none.
    selection.Clear();
    Select({"Memo2"});
    CopyToClipboard(*page, selection, *ObjectClipboard);
    const TvlPageOrder unsorted = PageOrder(*page);
    // Without a sort after this paste, the old objects keep their order, so the step holds no
    // order list.
    const TvlPasteResult text = PasteFromClipboard(*page, selection, *ObjectClipboard, {{}, 4, MasterReport});
    ASSERT_TRUE(history.RecordInserted(*page, 0, text.Pasted, unsorted));
    ASSERT_NE(history.LastStep(), nullptr);
    EXPECT_TRUE(history.LastStep()->Order.empty());
}

// The page sorted when shown moves a changed object without a step: its step follows it by ID.
TEST_F(UndoHistoryTest, AChangedObjectThatMovedInTheOrderIsStillUndone) {
    page->Clear();
    AddMemo("Memo1", 10, 10);
    AddBand("Band1", btMasterData, 0);
    Select({"Memo1"});
    ASSERT_TRUE(history.RecordSelection(ukModified, *page, selection, 0));
    page->FindObject("Memo1")->Left = 300;
    // The sort moves Memo1 from index 0 to 1 after its step was recorded, and undo must still find
    // it by ID.
    SortPageObjects(page->Objects);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1"}));

    EXPECT_EQ(Undo(), TvlStepResult::Applied);
    EXPECT_EQ(page->FindObject("Memo1")->Left, 10);
    EXPECT_EQ(Redo(), TvlStepResult::Applied);
    EXPECT_EQ(page->FindObject("Memo1")->Left, 300);
}
