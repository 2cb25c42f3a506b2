#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/editing/clipboard.h"
#include "designer/editing/selection_delete.h"
#include "tests/designer/document/document_fixture.h"

using namespace vl;

namespace {

// The selection names objects by address. Whatever frees objects (a deletion, a cut, an undo
// that takes an insertion back, a change that deletes part of the selection) must take them
// out of it, or the next paint, nudge or inspector fill reads a freed object (ASan sees it).
class SelectionLifetimeTest : public vl_test::DocumentFixture {
protected:
    // Every member of the selection is an object of the page, and so is the current object.
    static void ExpectOnlyObjectsOfThePage(TvlDesignerForm &form) {
        const TvlSelection &selection = form.Document().Selection();
        EXPECT_EQ(selection.Count(), static_cast<int>(selection.Objects(*form.CurPage()).size()));
        if (selection.Current() != nullptr) {
            EXPECT_TRUE(selection.Contains(selection.Current()));
        }
        const TvlSelectionBounds bounds = form.SelectionBounds();
        if (bounds.Valid) {
            ASSERT_LT(bounds.DesignatedIndex, form.CurPage()->Count());
            EXPECT_TRUE(selection.Contains(form.CurPage()->Object(bounds.DesignatedIndex)));
        }
    }

    // What reads the selection after an edit: the canvas, the toolbars, the inspector, the
    // popup menu and a Ctrl+arrow nudge.
    static void ReadTheSelection(TvlDesignerForm &form) {
        form.RepaintPage();
        form.ShowSelectionFormat();
        form.RefillInspector();
        form.Popup1Popup();
        form.FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
    }
};

struct FreeingEdit {
    const char *what;
    std::function<void(TvlDesignerForm &, TvlView &a, TvlView &b)> edit;
    // The objects left selected after it, by name.
    std::vector<const char *> selected;
};

TEST_F(SelectionLifetimeTest, FreedObjectsLeaveTheSelection) {
    const FreeingEdit edits[] = {
        {"delete the selection",
         [](TvlDesignerForm &form, TvlView &, TvlView &) { form.DeleteSelection(); },
         {}},
        {"cut the selection", [](TvlDesignerForm &form, TvlView &, TvlView &) { form.CutBClick(); }, {}},
        {"undo a paste, the pasted objects selected",
         [](TvlDesignerForm &form, TvlView &, TvlView &) {
             form.CopyBClick();
             form.PstBClick();
             ASSERT_EQ(form.SelectedCount(), 2);
             form.UndoBClick();
         },
         {}},
        {"a change that deletes one selected object of two",
         [](TvlDesignerForm &form, TvlView &a, TvlView &b) {
             form.Document().Select({&a, &b}, &b);
             TvlDocumentChange change(form.Document(), ukDeleted, {&b});
             DeleteObjects(*form.CurPage(), {&b});
         },
         {"A"}},
    };
    for (const FreeingEdit &edit : edits) {
        SCOPED_TRACE(edit.what);
        TvlDesignerForm &form = OpenDesigner();
        TvlView &a = AddText(*form.CurPage(), "A", 10, 10);
        TvlView &b = AddText(*form.CurPage(), "B", 200, 60);
        form.SelAllBClick();
        ASSERT_EQ(form.SelectedCount(), 2);
        ASSERT_TRUE(form.SelectionBounds().Valid);

        edit.edit(form, a, b);
        ExpectOnlyObjectsOfThePage(form);
        std::vector<const char *> names;
        for (TvlView *view : form.Document().SelectedObjects()) names.push_back(view->Name.c_str());
        ASSERT_EQ(names.size(), edit.selected.size());
        for (std::size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i], edit.selected[i]);

        ReadTheSelection(form);
        ExpectOnlyObjectsOfThePage(form);
    }
}

}  // namespace
