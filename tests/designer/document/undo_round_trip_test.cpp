#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "designer/document/design_document.h"
#include "engine/page/page.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/document/document_fixture.h"

using namespace vl;

namespace {

// Any run of edits, undone to the end, gives back the template it started from, byte for byte;
// redone to the end, the template it ended with. Each edit goes through the window's own
// command, so each records its step the way the user's would.
class UndoRoundTripTest : public vl_test::DocumentFixture {
protected:
    TvlDesignerForm &OpenFixtureReport() {
        TvlDesignerForm &form = OpenDesigner();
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
    void Edit(TvlDesignerForm &form, std::mt19937 &random, int &renames) {
        SelectSome(form, random);
        switch (random() % 10) {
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
        }
    }
};

TEST_F(UndoRoundTripTest, UndoingEveryEditGivesTheStartBytesAndRedoingGivesTheEnd) {
    for (const unsigned seed : {1u, 7u, 42u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        TvlDesignerForm &form = OpenFixtureReport();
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
        EXPECT_EQ(TemplateBytes(*MasterReport), start);
        EXPECT_EQ(form.RedoCount(), steps);
        for (int i = 0; i < steps && form.RedoCount() > 0; ++i) form.RedoBClick();
        EXPECT_EQ(TemplateBytes(*MasterReport), end);
        EXPECT_EQ(form.UndoCount(), steps);
        form_.reset();
    }
}

}  // namespace
