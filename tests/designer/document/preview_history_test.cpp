#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "designer/document/design_document.h"
#include "engine/page/page.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/document/document_fixture.h"
#include "tests/designer/support/mouse_clicks.h"

using namespace vl;

namespace {

// How the preview ends: shown and closed, with the run's error reported, with an error that is
// no standard one getting past the run as it begins or once it has changed the template (the
// third object printed), or with the preview window failing once the template is back.
enum class TvlPreviewEnd { Closed, RunError, RunRaises, RunRaisesMidRun, WindowRaises };

struct NotAStandardError {};

// The preview reads the template back into new objects; the undo and redo steps the window
// held before it still apply to them. The preview window is the test's.
class PreviewHistoryTest : public vl_test::DocumentFixture {
protected:
    PreviewHistoryTest() : savedPreview_(ReportLinks.ShowPreview) {}
    ~PreviewHistoryTest() override {
        ReportLinks.ShowPreview = savedPreview_;
        form_.reset();
    }

    TvlDesignerForm &OpenTemplate() {
        TvlDesignerForm &form = OpenDesigner();
        TvlPage &page = *form.CurPage();
        TvlBandView &data = AddBand(page, "MasterData1", btMasterData);
        data.FormatText = "3";
        AddBand(page, "Child1", btChild);
        data.ChildBand = "Child1";
        AddText(page, "Memo1", 20, 10);
        AddText(page, "Memo2", 140, 50);
        form.ShowPage(0);
        return form;
    }

    // Runs the preview to the given end; true when it raised.
    bool Preview(TvlDesignerForm &form, TvlPreviewEnd end) {
        previews_ = 0;
        report_->OnBeginDoc = nullptr;
        report_->OnBeforePrint = nullptr;
        ReportLinks.ShowPreview = [this](TvlReport &) { ++previews_; };
        switch (end) {
            case TvlPreviewEnd::Closed:
                break;
            case TvlPreviewEnd::RunError:
                report_->OnBeginDoc = [] { throw std::runtime_error("No data"); };
                break;
            case TvlPreviewEnd::RunRaises:
                report_->OnBeginDoc = [] { throw NotAStandardError{}; };
                break;
            case TvlPreviewEnd::RunRaisesMidRun:
                report_->OnBeforePrint = [printed = 0](rtl::TStringList &, TvlView *) mutable {
                    if (++printed == 3) throw NotAStandardError{};
                };
                break;
            case TvlPreviewEnd::WindowRaises:
                ReportLinks.ShowPreview = [](TvlReport &) { throw std::runtime_error("No window"); };
                break;
        }
        const vl_test::ActiveDesignerScope running(&form);
        bool raised = false;
        try {
            form.FileBtn4Click();
        } catch (...) {
            raised = true;
        }
        report_->OnBeginDoc = nullptr;
        report_->OnBeforePrint = nullptr;
        return raised;
    }

    int previews_ = 0;

private:
    std::function<void(TvlReport &)> savedPreview_;
};

}  // namespace

TEST_F(PreviewHistoryTest, EveryKindOfStepStillAppliesAfterThePreview) {
    struct Edit {
        const char *kind;
        std::function<void(TvlDesignerForm &form, PreviewHistoryTest &test)> run;
    };
    const Edit edits[] = {
        {"move",
         [](TvlDesignerForm &form, PreviewHistoryTest &) {
             form.SelectByName("Memo2");
             form.NudgeSelection(8, 0, false);
         }},
        {"insertion",
         [](TvlDesignerForm &form, PreviewHistoryTest &) {
             vl_test::LeftClick(*form.Button("OB4"), QPoint(5, 5));
             ASSERT_NE(form.InsertObjectAt({20, 200, 120, 260}), nullptr);
         }},
        {"deletion",
         [](TvlDesignerForm &form, PreviewHistoryTest &) {
             // The child band goes, and with it the data band's reference to it.
             form.SelectByName("Child1");
             form.DeleteSelection();
         }},
        {"inspector edit",
         [](TvlDesignerForm &form, PreviewHistoryTest &test) {
             // A rename carries into the band that names the renamed one.
             test.Select({form.CurPage()->FindObject("Child1")});
             test.Commit("Name", "Child9");
         }},
        {"paste",
         [](TvlDesignerForm &form, PreviewHistoryTest &) {
             form.SelectByName("Memo1");
             form.CopyBClick();
             form.PstBClick();
         }},
        {"bring to front",
         [](TvlDesignerForm &form, PreviewHistoryTest &) {
             form.SelectByName("MasterData1");
             form.ZB1Click();
         }},
    };
    const struct {
        TvlPreviewEnd end;
        bool raises;
        int previews;
    } ends[] = {
        {TvlPreviewEnd::Closed, false, 1},
        {TvlPreviewEnd::RunError, false, 0},
        {TvlPreviewEnd::RunRaises, true, 0},
        // The template is in its run state when this error comes.
        {TvlPreviewEnd::RunRaisesMidRun, true, 0},
        {TvlPreviewEnd::WindowRaises, true, 0},
    };
    int row = 0;
    for (const Edit &edit : edits) {
        for (const auto &end : ends) {
            SCOPED_TRACE(std::string(edit.kind) + ", end " + std::to_string(static_cast<int>(end.end)));
            TvlDesignerForm &form = OpenTemplate();
            const std::vector<uint8_t> before = TemplateBytes(*report_);
            edit.run(form, *this);
            const std::vector<uint8_t> after = TemplateBytes(*report_);
            ASSERT_NE(after, before);
            ASSERT_EQ(form.UndoCount(), 1);
            // Saved or not, the preview leaves the mark as it was.
            const bool modified = ++row % 2 == 0;
            form.SetModified(modified);
            box.shown.clear();

            EXPECT_EQ(Preview(form, end.end), end.raises);

            EXPECT_EQ(previews_, end.previews);
            EXPECT_EQ(form.GetModified(), modified);
            EXPECT_EQ(form.SelectedCount(), 0);
            EXPECT_EQ(TemplateBytes(*report_), after);
            EXPECT_EQ(form.UndoCount(), 1);
            EXPECT_TRUE(form.Button("UndoB")->isEnabled());
            EXPECT_TRUE(form.Item("N46")->isEnabled());
            form.Item("N46")->trigger();
            EXPECT_EQ(TemplateBytes(*report_), before) << "undone";
            EXPECT_TRUE(form.Button("RedoB")->isEnabled());
            form.Item("N48")->trigger();
            EXPECT_EQ(TemplateBytes(*report_), after) << "redone";
            // No step was found unfit and thrown away on the way.
            for (const std::string &message : box.shown)
                EXPECT_EQ(message.find("discarded"), std::string::npos);
        }
    }
}

// From the toolbar, an error of no standard kind that ends the run is the command's error box,
// not the end of the program, and the template and its steps are as before.
TEST_F(PreviewHistoryTest, TheButtonShowsARunErrorOfNoStandardKind) {
    TvlDesignerForm &form = OpenTemplate();
    form.SelectByName("Memo1");
    form.NudgeSelection(0, 8, false);
    const std::vector<uint8_t> moved = TemplateBytes(*report_);
    report_->OnBeforePrint = [printed = 0](rtl::TStringList &, TvlView *) mutable {
        if (++printed == 3) throw NotAStandardError{};
    };
    box.shown.clear();
    {
        const vl_test::ActiveDesignerScope running(&form);
        EXPECT_NO_THROW(form.Button("FileBtn4")->OnClick());
    }
    report_->OnBeforePrint = nullptr;

    EXPECT_EQ(box.shown, std::vector<std::string>{"Error: Unknown error"});
    EXPECT_EQ(TemplateBytes(*report_), moved);
    form.UndoBClick();
    form.RedoBClick();
    EXPECT_EQ(TemplateBytes(*report_), moved);
}

// A redo step waiting when the preview starts is there after it, and still redoes.
TEST_F(PreviewHistoryTest, TheRedoStackSurvivesThePreviewToo) {
    TvlDesignerForm &form = OpenTemplate();
    form.SelectByName("Memo1");
    form.NudgeSelection(0, 8, false);
    const std::vector<uint8_t> moved = TemplateBytes(*report_);
    form.UndoBClick();
    ASSERT_EQ(form.RedoCount(), 1);

    EXPECT_FALSE(Preview(form, TvlPreviewEnd::Closed));

    EXPECT_EQ(form.UndoCount(), 0);
    EXPECT_EQ(form.RedoCount(), 1);
    EXPECT_FALSE(form.Button("UndoB")->isEnabled());
    EXPECT_TRUE(form.Button("RedoB")->isEnabled());
    form.RedoBClick();
    EXPECT_EQ(TemplateBytes(*report_), moved);
}

// A template that is not the same objects after the preview (here one went while the preview
// showed) is another template to the steps: they go, as after Open, rather than being found
// unfit one Undo after another.
TEST_F(PreviewHistoryTest, StepsOfATemplateThatCameBackOtherwiseAreForgotten) {
    TvlDesignerForm &form = OpenTemplate();
    form.SelectByName("Memo1");
    form.NudgeSelection(0, 8, false);
    ASSERT_EQ(form.UndoCount(), 1);
    ReportLinks.ShowPreview = [](TvlReport &report) {
        TvlPage &page = *report.Pages().Page(0);
        page.Delete(page.FindObjectByID(page.FindObject("Memo2")->ID));
    };
    {
        const vl_test::ActiveDesignerScope running(&form);
        form.FileBtn4Click();
    }
    EXPECT_EQ(form.UndoCount(), 0);
    EXPECT_FALSE(form.Button("UndoB")->isEnabled());
    EXPECT_EQ(form.CurPage(), report_->Pages().Page(0));
}
