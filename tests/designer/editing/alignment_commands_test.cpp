/*
 * Drives the alignment toolbar buttons through a shown designer window, then checks object
 * positions, the modified flag and the undo count. The page holds one master data band with two
 * text objects inside it. One case shows that undo restores objects the command moved even though
 * they were not selected. The other shows that a single selected object, or the move lock, leaves
 * the undo count unchanged.
 */
#include <gtest/gtest.h>

#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "designer/window/designer_form.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class AlignmentCommandsTest : public vl_test::EditingFixture {
protected:
    AlignmentCommandsTest() {
        AddBand("Band1", btMasterData, 100, 40);
        AddMemo("Memo1", 300, 110, 40, 20);
        AddMemo("Memo2", 50, 105, 30, 20);
    }
    // DesignLockFlags is global, so it is cleared here to keep a lock set by a failing test out of
    // later tests.
    ~AlignmentCommandsTest() override { DesignLockFlags = 0; }
};

}  // namespace

TEST_F(AlignmentCommandsTest, TheBandModeUndoesEveryObjectItMoved) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.Document().Select({page->FindObject("Band1")});
    form.Button("Align1")->OnClick();
    const int printLeft = page->PrintLeft();
    EXPECT_EQ(page->FindObject("Memo2")->Left, printLeft);
    // Memo2 (left 50) is packed first and Memo1 (left 300) after it, offset by Memo2's width of
    // 30; both take the band's top, 100.
    EXPECT_EQ(page->FindObject("Memo1")->Left, printLeft + 30);
    EXPECT_EQ(page->FindObject("Memo1")->Top, 100);
    EXPECT_TRUE(form.GetModified());

    // Neither text object was selected; undo still puts both back.
    form.Item("N46")->trigger();
    EXPECT_EQ(page->FindObject("Memo1")->Left, 300);
    EXPECT_EQ(page->FindObject("Memo1")->Top, 110);
    EXPECT_EQ(page->FindObject("Memo2")->Left, 50);
}

TEST_F(AlignmentCommandsTest, TheMoveLockAndTooSmallASelectionChangeNothing) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.Document().Select({page->FindObject("Memo1")});
    form.Button("Align1")->OnClick();
    EXPECT_EQ(form.UndoCount(), 0);
    form.Document().AddToSelection({page->FindObject("Memo2")});
    DesignLockFlags = dlMove;
    form.Button("Align6")->OnClick();
    EXPECT_EQ(form.UndoCount(), 0);
    DesignLockFlags = 0;
    form.Button("Align6")->OnClick();
    EXPECT_EQ(form.UndoCount(), 1);
    EXPECT_EQ(page->FindObject("Memo1")->Top, page->FindObject("Memo2")->Top);
}
