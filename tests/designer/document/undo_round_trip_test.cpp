#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <memory>

#include "designer/dictionary/insert_fields_form.h"
#include "designer/document/design_document.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/page/page.h"
#include "platform/component.h"
#include "platform/data/mem_dataset.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/document/document_fixture.h"

using namespace vl;

namespace {

// Any run of edits, undone to the end, gives back the template it started from, byte for byte;
// redone to the end, the template it ended with. Each edit goes through the window's own
// command, so each records its step the way the user's would. The report sits on a form beside
// a table, so Insert DB fields has fields to insert.
class UndoRoundTripTest : public vl_test::DocumentFixture {
protected:
    ~UndoRoundTripTest() override {
        // The window goes before the form that owns its report.
        form_.reset();
        MasterReport = nullptr;
        if (owner_) rtl::Screen().UnregisterForm(owner_.get());
    }

    TvlDesignerForm &OpenFixtureReport() {
        form_.reset();
        if (owner_) rtl::Screen().UnregisterForm(owner_.get());
        owner_ = std::make_unique<rtl::TComponent>();
        owner_->SetName("Form1");
        // The dictionary lists the datasets of the forms on the screen.
        rtl::Screen().RegisterForm(owner_.get());
        auto *table = new rtl::TMemDataSet(owner_.get());
        table->SetName("Table1");
        for (const char *field : {"id", "name", "city"}) table->AddField(field, rtl::TFieldType::ftString);
        auto *report = new TvlReport(owner_.get());
        report->Pages().Clear();
        report->Pages().Add()->Name = "Page1";
        report->Dictionary().FieldAliasList.SetValue("Table1", "Customers");
        MasterReport = report;
        form_ = std::make_unique<TvlDesignerForm>(report, true);
        form_->show();
        TvlDesignerForm &form = *form_;
        TvlPage &page = *form.CurPage();
        TvlBandView &data = AddBand(page, "MasterData1", btMasterData);
        TvlBandView &group = AddBand(page, "GroupHeader1", btGroupHeader);
        AddBand(page, "Child1", btChild);
        group.Master = "MasterData1";
        data.ChildBand = "Child1";
        AddText(page, "Memo1", 20, 10);
        AddText(page, "Memo2", 140, 50);
        AddText(page, "Memo3", 260, 90);
        form.ShowPage(0);
        return form;
    }

    // Answers the insert-fields dialog with some of the table's fields, placed and framed at random.
    void AnswerInsertFields(std::mt19937 &random) {
        const unsigned choice = random();
        runModal = [choice](QDialog &dialog) {
            auto *form = dynamic_cast<TvlInsertFieldsForm *>(&dialog);
            if (form == nullptr) return mrCancel;
            for (int i = 0; i < form->FieldsL()->count(); ++i)
                form->FieldsL()->item(i)->setSelected(i == 0 || (choice >> i) % 2 != 0);
            form->HorzRB()->setChecked(choice % 2 == 0);
            form->VertRB()->setChecked(choice % 2 != 0);
            form->HeaderCB()->setChecked((choice >> 4) % 2 == 0);
            form->BandCB()->setChecked((choice >> 5) % 4 != 0);
            return mrOk;
        };
    }

    // Selects one object at random, or now and then all of them.
    void SelectSome(TvlDesignerForm &form, std::mt19937 &random) {
        if (form.CurPage()->Count() == 0) return;
        if (random() % 4 == 0) {
            form.SelAllBClick();
            return;
        }
        const int index = static_cast<int>(random() % static_cast<unsigned>(form.CurPage()->Count()));
        form.SelectByName(form.CurPage()->Object(index)->Name);
    }

    // One edit of a kind picked at random; one that does not apply to the selection changes nothing.
    // An empty page gets fields inserted, so a run that deleted everything goes on editing.
    void Edit(TvlDesignerForm &form, std::mt19937 &random, int &renames) {
        SelectSome(form, random);
        switch (form.CurPage()->Count() == 0 ? 10 : random() % 11) {
            case 0:  // arrow keys
                form.NudgeSelection(static_cast<int>(random() % 5) - 2, static_cast<int>(random() % 5) - 2,
                                    false);
                break;
            case 1:
                form.NudgeSelection(static_cast<int>(random() % 3), static_cast<int>(random() % 3), true);
                break;
            case 2:  // a frame line button of the format toolbar
                form.Button("FrB1")->OnClick();
                break;
            case 3:
                form.DeleteSelection();
                break;
            case 4:
                form.CopyBClick();
                form.PstBClick();
                break;
            case 5:
                form.ZB1Click();
                break;
            case 6:
                form.ZB2Click();
                break;
            case 7:
                form.AlignSelection(1 + static_cast<int>(random() % 10));
                break;
            case 8: {
                // A band renamed through the inspector carries its name into the bands naming it.
                for (const auto &view : form.CurPage()->Objects)
                    if (view->TypeCode == otBand) {
                        Select({view.get()});
                        Commit("Name", "Band" + std::to_string(++renames));
                        break;
                    }
                break;
            }
            case 9:  // a DB field dropped on the page
                form.InsertObjectAt({300, 300, 300, 300}, "Field" + std::to_string(random() % 3));
                break;
            case 10:
                AnswerInsertFields(random);
                form.InsertDbFields();
                break;
        }
    }

    std::unique_ptr<rtl::TComponent> owner_;
};

TEST_F(UndoRoundTripTest, UndoingEveryEditGivesTheStartBytesAndRedoingGivesTheEnd) {
    for (const unsigned seed : {1u, 7u, 42u, 2024u, 31337u, 4711u, 65535u, 123456u}) {
        SCOPED_TRACE(seed);
        TvlDesignerForm &form = OpenFixtureReport();
        box.shown.clear();
        const std::vector<uint8_t> start = TemplateBytes(*MasterReport);
        std::mt19937 random(seed);
        int renames = 0;
        for (int i = 0; i < 40; ++i) Edit(form, random, renames);
        const std::vector<uint8_t> end = TemplateBytes(*MasterReport);
        const int steps = form.UndoCount();
        ASSERT_GT(steps, 10);
        ASSERT_LT(steps, kMaxUndoSteps);

        // Bounded: a step that stayed on its stack would otherwise loop here for ever.
        for (int i = 0; i < steps && form.UndoCount() > 0; ++i) form.UndoBClick();
        EXPECT_TRUE(TemplateBytes(*MasterReport) == start) << "undone to the end";
        EXPECT_EQ(form.RedoCount(), steps);
        for (int i = 0; i < steps && form.RedoCount() > 0; ++i) form.RedoBClick();
        EXPECT_TRUE(TemplateBytes(*MasterReport) == end) << "redone to the end";
        EXPECT_EQ(form.UndoCount(), steps);
        // No step was found unfit and discarded on the way.
        EXPECT_EQ(box.shown, std::vector<std::string>{});
        form_.reset();
    }
}

// An object taken from the page behind the history's back leaves its step nothing to apply to:
// Undo discards the step and says so, rather than doing nothing without a word.
TEST_F(UndoRoundTripTest, AStepThatNoLongerFitsIsDiscardedWithAMessage) {
    TvlDesignerForm &form = OpenFixtureReport();
    form.SelectByName("Memo2");
    form.NudgeSelection(1, 0, false);
    ASSERT_EQ(form.UndoCount(), 1);
    form.Document().ClearSelection();
    form.CurPage()->Delete(form.CurPage()->FindObjectByID(form.CurPage()->FindObject("Memo2")->ID));

    form.UndoBClick();
    EXPECT_EQ(box.shown,
              std::vector<std::string>{"Error: The step to undo no longer fits the page and was discarded."});
    EXPECT_EQ(form.UndoCount(), 0);
    EXPECT_EQ(form.RedoCount(), 0);
}

}  // namespace
