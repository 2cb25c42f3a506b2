#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "designer/canvas/designer_page.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "tests/designer/files/template_files_support.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// A template may hold no page at all: the reader keeps it so. The designer edits at least one
// page, and it must never draw the page the template it replaced had.
class PageLessTemplateTest : public vl_test::DesignerFixture {
protected:
    PageLessTemplateTest() : folder_("page_less") {
        DesignerDialogs().OpenFile = [this](QWidget *, TvlFileDialogRequest &) { return openAnswer; };
        DesignerDialogs().SaveFile = [this](QWidget *, TvlFileDialogRequest &) { return saveAnswer; };
        // The template of a report that has no page: a head, a dictionary and a trailer.
        TvlReport empty;
        empty.Pages().Clear();
        empty.SaveToFile(folder_.File("no_pages.vlf"));
    }

    // A designer on a page with one text object, shown and drawn.
    TvlDesignerForm &ShowDesigner() {
        MakeReportWithOneText();
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        QApplication::processEvents();
        return *form_;
    }

    vl_test::TemplateFolder folder_;
    std::unique_ptr<TvlDesignerForm> form_;
    std::string openAnswer;
    std::string saveAnswer;
};

}  // namespace

TEST_F(PageLessTemplateTest, TheReaderKeepsATemplateWithoutPagesAsItWasWritten) {
    TvlReport report;
    ASSERT_TRUE(report.LoadFromFile(folder_.File("no_pages.vlf")));
    EXPECT_EQ(report.Pages().Count(), 0);
    EXPECT_LT(std::filesystem::file_size(folder_.File("no_pages.vlf")), 64u);
}

// Open replaces the page the canvas shows: the designer goes on with one empty page of the
// opened template, which every edit and a save then work on.
TEST_F(PageLessTemplateTest, TheDesignerOpensItOnOneEmptyPageAndStaysUsable) {
    TvlDesignerForm &form = ShowDesigner();
    openAnswer = folder_.File("no_pages.vlf");
    form.FileBtn2Click();
    QApplication::processEvents();

    ASSERT_EQ(report_->Pages().Count(), 1);
    EXPECT_EQ(report_->Pages().Page(0)->Count(), 0);
    EXPECT_EQ(form.CurPage(), report_->Pages().Page(0));
    EXPECT_EQ(form.PageCanvas()->Page(), form.CurPage());
    EXPECT_EQ(form.DocumentName(), openAnswer);
    EXPECT_FALSE(form.GetModified());
    EXPECT_FALSE(form.grab().isNull());

    // Edits on the page of the opened template, and its save.
    // Made as the reader makes objects, with an ID of its own for the undo steps.
    std::unique_ptr<TvlView> memo = NewReportObject(otText, "");
    memo->Name = "Memo1";
    memo->SetBounds(40, 40, 100, 18);
    form.CurPage()->Add(std::move(memo));
    form.SelAllBClick();
    form.CopyBClick();
    form.PstBClick();
    EXPECT_EQ(form.CurPage()->Count(), 2);
    form.UndoBClick();
    EXPECT_EQ(form.CurPage()->Count(), 1);
    form.RedoBClick();
    EXPECT_EQ(form.CurPage()->Count(), 2);
    form.FileBtn3Click();
    EXPECT_TRUE(form.CommandSucceeded);
    QApplication::processEvents();

    TvlReport saved;
    ASSERT_TRUE(saved.LoadFromFile(openAnswer));
    ASSERT_EQ(saved.Pages().Count(), 1);
    EXPECT_EQ(saved.Pages().Page(0)->Count(), 2);
}

// The canvas draws the page its window's document shows: none while the engine has taken the
// template's pages away, and the page again once they are back.
TEST_F(PageLessTemplateTest, ACanvasDrawsNoPageWhileItsWindowShowsNone) {
    TvlDesignerForm &form = ShowDesigner();
    TvlPage *shown = form.CurPage();
    ASSERT_EQ(form.PageCanvas()->Page(), shown);
    form.ShowPage(-1);
    EXPECT_EQ(form.CurPage(), nullptr);
    EXPECT_EQ(form.PageCanvas()->Page(), nullptr);
    form.RepaintPage();
    EXPECT_FALSE(form.grab().isNull());
    form.ShowPage(0);
    EXPECT_EQ(form.PageCanvas()->Page(), shown);
}
