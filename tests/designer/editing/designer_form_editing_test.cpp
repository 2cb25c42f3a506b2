/*
 * Runs edit commands through a shown TvlDesignerForm by triggering named menu items and toolbar
 * buttons. It checks page order, selection, clipboard, and the undo and redo counts. UndoEnabled
 * and RedoEnabled also assert that each toolbar button and its menu item share one enabled state.
 * Direct edits to objects are bracketed by BeforeChange and AfterChange so that they become undo
 * steps.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>

#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "designer/window/designer_form.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class DesignerFormEditingTest : public vl_test::EditingFixture {
protected:
    DesignerFormEditingTest() {
        AddBand("Band1", btMasterData, 0, 200);
        AddMemo("Memo1", 10, 10);
        AddMemo("Memo2", 60, 10);
    }
    // The lock flags are global, so each test leaves them cleared.
    ~DesignerFormEditingTest() override { DesignLockFlags = 0; }

    // The result is that of item N46; the EXPECT_EQ fails the test if the UndoB button disagrees
    // with it.
    static bool UndoEnabled(TvlDesignerForm &form) {
        EXPECT_EQ(form.Button("UndoB")->isEnabled(), form.Item("N46")->isEnabled());
        return form.Item("N46")->isEnabled();
    }
    static bool RedoEnabled(TvlDesignerForm &form) {
        EXPECT_EQ(form.Button("RedoB")->isEnabled(), form.Item("N48")->isEnabled());
        return form.Item("N48")->isEnabled();
    }
};

}  // namespace

TEST_F(DesignerFormEditingTest, TheEditCommandsRunThroughTheMenusAndUndoFollowsTheirCounts) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    EXPECT_FALSE(UndoEnabled(form));
    EXPECT_FALSE(RedoEnabled(form));

    form.Item("N28")->trigger();  // select all
    EXPECT_EQ(form.SelectedCount(), 3);
    EXPECT_TRUE(form.SelectionBounds().Valid);
    // The engine's edit scope: the step is recorded before the change, told after it.
    form.BeforeChange();
    page->FindObject("Memo1")->Left = 300;
    form.AfterChange();
    EXPECT_TRUE(UndoEnabled(form));
    EXPECT_TRUE(form.GetModified());
    form.Item("N46")->trigger();
    EXPECT_EQ(page->FindObject("Memo1")->Left, 10);
    EXPECT_FALSE(UndoEnabled(form));
    EXPECT_TRUE(RedoEnabled(form));
    // Undo is expected to leave nothing selected.
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_TRUE(form.Document().SelectedObjects().empty());

    form.SelectByName("Memo2");
    form.Item("N11")->trigger();  // cut
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1"}));
    EXPECT_EQ(ObjectClipboard->size(), 1u);
    // The cut is a new change after an undo, so the pending redo entry is dropped.
    EXPECT_FALSE(RedoEnabled(form)) << "a new change empties redo";
    form.Button("UndoB")->OnClick();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1", "Memo2"}));

    form.Item("N13")->trigger();  // paste
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1", "Memo2", "Memo3"}));
    EXPECT_EQ(form.SelectedCount(), 1);
    // The cut made one step, UndoB took it back, and this paste makes one again; the delete below
    // makes two.
    EXPECT_EQ(form.UndoCount(), 1);
    form.Item("N27")->trigger();  // delete
    EXPECT_EQ(page->Count(), 3);
    EXPECT_EQ(form.CurrentObject(), nullptr);
    EXPECT_EQ(form.UndoCount(), 2);

    // With the insert lock set, paste must not add to the page's three objects.
    DesignLockFlags = dlInsertObjects;
    form.Item("N13")->trigger();
    EXPECT_EQ(page->Count(), 3) << "paste is locked";
}

TEST_F(DesignerFormEditingTest, FrontAndBackRecordOneStepOfThePageOrder) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    // Selected as the user does: the order commands are enabled only with a selection.
    form.SelectByName("Memo1");
    form.Item("N32")->trigger();  // bring to front
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo2", "Memo1"}));
    form.Button("ZB2")->OnClick();  // send to back
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo1", "Memo2"}));
    // Each order command is its own step, so one undo reverts only the send to back.
    EXPECT_EQ(form.UndoCount(), 2);
    form.Item("N46")->trigger();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Band1", "Memo2", "Memo1"}));
}

TEST_F(DesignerFormEditingTest, ReplacedTemplateObjectsLeaveNoStepsAndNoCurrentObject) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    form.SelAllBClick();
    // Two empty steps; one is undone below, which leaves one entry on each stack.
    for (int change = 0; change < 2; ++change) {
        form.BeforeChange();
        form.AfterChange();
    }
    form.Item("N46")->trigger();
    TvlView *memo1 = page->FindObject("Memo1");
    form.Document().Select({memo1}, memo1);  // as a click
    ASSERT_EQ(form.CurrentObject(), memo1);
    ASSERT_EQ(form.UndoCount(), 1);
    ASSERT_EQ(form.RedoCount(), 1);

    // ForgetObjects is expected to clear undo, redo, selection, the current object and the
    // selection bounds together.
    form.Document().ForgetObjects();
    EXPECT_EQ(form.UndoCount(), 0);
    EXPECT_EQ(form.RedoCount(), 0);
    EXPECT_FALSE(UndoEnabled(form));
    EXPECT_FALSE(RedoEnabled(form));
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_EQ(form.CurrentObject(), nullptr);
    EXPECT_FALSE(form.SelectionBounds().Valid);
}

TEST_F(DesignerFormEditingTest, PasteGoesToTheVisibleTopLeftOfTheScrolledPage) {
    TvlDesignerForm form(vl::MasterReport, true);
    form.resize(600, 400);
    form.show();
    auto *scroll = form.ComponentAs<QScrollArea>("ScrollBox1");
    // A content widget of 2000 by 3000 gives the scroll area room to scroll when it has none.
    if (scroll->widget() == nullptr) {
        auto *content = new QWidget;
        content->resize(2000, 3000);
        scroll->setWidget(content);
    }
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    const QPoint origin = form.VisiblePageOrigin();
    // A zero origin would match the grid check below without any scrolling, so the origin must be
    // below the page top.
    ASSERT_GT(origin.y(), 0);

    form.Document().Select({page->FindObject("Memo1")});
    form.CopyBClick();
    form.PstBClick();
    // The pasted object is appended, so it is the last in the page list.
    const TvlView &pasted = *page->Object(page->Count() - 1);
    // Memo1 is the whole copied group, so its top left goes to the visible origin floored to a
    // multiple of GridSize.
    EXPECT_EQ(pasted.Top, origin.y() / form.Prefs().GridSize * form.Prefs().GridSize);
    EXPECT_EQ(pasted.Left, origin.x() / form.Prefs().GridSize * form.Prefs().GridSize);
}
