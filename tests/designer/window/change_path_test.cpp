/*
 * Checks that each designer command goes through the document's change path exactly once. A
 * fixture builds a one-page report with two memos, opens a designer window on it, selects both,
 * clears the modified flag and then records every change notice the document sends. Table-driven
 * tests run one command per row on a fresh window and compare that row's single notice, the change
 * in the undo count and the modified flag with what the row expects. The first table covers
 * commands that edit objects or pages; the second covers selection commands and undo.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/document/design_document.h"
#include "designer/window/designer_form.h"
#include "engine/designer_interface.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"

// The window's commands each take the document's change path once: one notice that names
// what changed, the undo step where the command records one, and the report marked modified.
using namespace vl;

namespace {

class ChangePathTest : public vl_test::DesignerFixture {
protected:
    // ObjectClipboard is global, so the paste row's copied objects would otherwise still be there
    // for later tests.
    ~ChangePathTest() override {
        if (ObjectClipboard != nullptr) ObjectClipboard->clear();
    }

    // Two text objects off the grid, with the run-time IDs undo finds them by, all selected.
    TvlDesignerForm &ShowDesigner() {
        // Each call builds a new window, so the one from the previous row is destroyed before the
        // report is rebuilt.
        form_.reset();
        TvlReport &report = MakeReport(1);
        for (const int id : {1, 2}) {
            auto memo = std::make_unique<TvlMemoView>();
            memo->Name = "Memo" + std::to_string(id);
            memo->ID = id;
            // Id 1 lands at left 53, top 11 and id 2 at left 93, top 22, both 30 by 17.
            memo->SetBounds(13 + 40 * id, 11 * id, 30, 17);
            report.Pages().Page(0)->Add(std::move(memo));
        }
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        // Selecting everything and clearing Modified before Listen keeps the set-up's own notices
        // and changes out of what each row measures.
        form_->SelAllBClick();
        report.Modified = false;
        form_->Document().Listen([this](const TvlChangeNotice &notice) { notices_.push_back(notice); });
        return *form_;
    }

    std::unique_ptr<TvlDesignerForm> form_;
    std::vector<TvlChangeNotice> notices_;
};

TEST_F(ChangePathTest, EachCommandIsOneNoticeWithItsUndoStep) {
    // parts lists the notice bits a row requires; the check adds chModified to every row, and
    // undoSteps is how much UndoCount must grow.
    const struct {
        const char *name;
        std::function<void(TvlDesignerForm &)> command;
        int undoSteps;
        uint8_t parts;
    } rows[] = {
        {"a format button",
         [](TvlDesignerForm &form) {
             TvlTBButton *bold = form.Button("FnB1");
             // The down state is flipped before DoClick so the click always changes the format,
             // whichever state the window showed.
             bold->SetDown(!bold->Down());
             form.DoClick(bold);
         },
         1, chObjects | chHistory},
        {"an alignment", [](TvlDesignerForm &form) { form.AlignSelection(1); }, 1, chObjects | chHistory},
        {"fit to grid", [](TvlDesignerForm &form) { form.GB3Click(); }, 1, chObjects | chHistory},
        {"bring to front", [](TvlDesignerForm &form) { form.ZB1Click(); }, 1, chObjects | chHistory},
        {"a paste",
         [](TvlDesignerForm &form) {
             form.CopyBClick();
             form.PstBClick();
         },
         1, chObjects | chHistory | chSelection},
        {"the engine's edit scope",
         [](TvlDesignerForm &form) {
             // The direct edit between BeforeChange and AfterChange must still yield exactly one
             // notice and one undo step.
             form.BeforeChange();
             form.CurPage()->Object(0)->Left += 8;
             form.AfterChange();
         },
         1, chObjects | chHistory},
        {"an engine edit scope, which also marks the report modified",
         [](TvlDesignerForm &form) {
             // The scope is used while ActiveDesigner points at this form, and the previous value
             // is put back afterwards.
             TvlReportDesigner *active = ActiveDesigner;
             ActiveDesigner = &form;
             {
                 TvlEditScope change;
                 form.CurPage()->Object(0)->Left += 8;
             }
             ActiveDesigner = active;
         },
         1, chObjects | chHistory},
        {"the page options", [](TvlDesignerForm &form) { form.PgB3Click(); }, 0, chPage | chPages},
        {"a delete", [](TvlDesignerForm &form) { form.DeleteSelection(); }, 1,
         chObjects | chHistory | chSelection},
    };
    // Every modal dialog answers mrOk at once, so the page-options row completes without a user.
    runModal = [](QDialog &) { return mrOk; };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TvlDesignerForm &form = ShowDesigner();
        const int undoBefore = form.UndoCount();
        notices_.clear();
        row.command(form);
        // ASSERT stops the row here because notices_[0] is read next.
        ASSERT_EQ(notices_.size(), 1u);
        // Masking with the expected bits lets a notice carry extra parts; a paste, for example,
        // must carry objects, history, selection and modified.
        EXPECT_EQ(notices_[0].Parts & (row.parts | chModified), row.parts | chModified);
        EXPECT_EQ(form.UndoCount(), undoBefore + row.undoSteps);
        EXPECT_TRUE(form.GetModified());
        // No change may be left open once the command returns.
        EXPECT_FALSE(form.Document().InChange());
    }
}

// A new selection changes no template: one notice of the selection, no undo step, the report
// left unmodified. Undo is one notice too, with nothing selected after it.
TEST_F(ChangePathTest, SelectionCommandsAndUndoAreOneNoticeEach) {
    // nothing is the set-up step for rows that need no prior state.
    const auto nothing = [](TvlDesignerForm &) {};
    const struct {
        const char *name;
        std::function<void(TvlDesignerForm &)> before;
        std::function<void(TvlDesignerForm &)> command;
        uint8_t parts;
        int selectedAfter;
    } rows[] = {
        {"select all", nothing, [](TvlDesignerForm &form) { form.SelAllBClick(); }, chSelection, 2},
        {"select by name", nothing, [](TvlDesignerForm &form) { form.SelectByName("Memo2"); }, chSelection,
         1},
        {"a cleared selection", nothing, [](TvlDesignerForm &form) { form.SelectionChanged(); }, chSelection,
         0},
        {"undo", [](TvlDesignerForm &form) { form.ZB2Click(); },
         [](TvlDesignerForm &form) { form.UndoBClick(); }, chObjects | chSelection | chHistory, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TvlDesignerForm &form = ShowDesigner();
        row.before(form);
        // Read after the set-up step, which may itself have modified the report.
        const bool modifiedBefore = form.GetModified();
        notices_.clear();
        row.command(form);
        ASSERT_EQ(notices_.size(), 1u);
        EXPECT_EQ(notices_[0].Parts & row.parts, row.parts);
        EXPECT_EQ(form.Document().Selection().Count(), row.selectedAfter);
        // Only a notice without chObjects must leave the modified flag alone; undo's notice
        // carries objects, so it is not checked.
        if (!notices_[0].Has(chObjects)) {
            EXPECT_EQ(form.GetModified(), modifiedBefore);
        }
    }
}

}  // namespace
