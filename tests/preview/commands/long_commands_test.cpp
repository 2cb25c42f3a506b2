#include <QLabel>
#include <chrono>
#include <memory>

#include "engine/progress/headless_dialogs.h"
#include "engine/progress/progress_form.h"
#include "preview/window/find_form.h"
#include "preview/window/print_form.h"
#include "tests/preview/commands/commands_test_support.h"

// Open and Find that run long go on inside the progress window; its Cancel leaves the window
// as it was. The headless progress window stands in for the person who presses Cancel after
// a number of pages.
namespace vl_test {
namespace {

class LongCommandsTest : public CommandsTest {
protected:
    LongCommandsTest() : previousForm_(vl::ProgressForm) {
        auto window = std::make_unique<vl::TvlHeadlessProgressWindow>();
        window_ = window.get();
        progress_ = std::make_unique<vl::TvlProgressForm>(std::move(window));
        // Every run counts as long: the window comes up before the first page.
        progress_->StepsShowAfter = std::chrono::milliseconds(0);
        vl::ProgressForm = progress_.get();
        report_.ShowProgress = true;
    }
    ~LongCommandsTest() override { vl::ProgressForm = previousForm_; }

    void AnswerFind(const std::string &text) {
        vl::PreviewDialogs().RunFindForm = [text](vl::TvlPreviewSearchForm &form) {
            form.TextEdit()->setText(QString::fromStdString(text));
            form.FirstPageButton()->setChecked(true);
            return true;
        };
    }

    vl::TvlHeadlessProgressWindow *window_ = nullptr;
    std::unique_ptr<vl::TvlProgressForm> progress_;

private:
    vl::TvlProgressForm *previousForm_;
};

TEST_F(LongCommandsTest, CancelledOpenKeepsThePagesOnScreen) {
    for (int i = 0; i < 6; ++i) AddPage({"Saved " + std::to_string(i + 1)});
    report_.SavePrepared(TempPath("six.vlp"));
    report_.EMFPages().Clear();
    AddPage({"Shown 1"});
    AddPage({"Shown 2"});
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();
    vl::TvlEMFPages *shown = form.HeldPages();
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) {
        return TempPath("six.vlp");
    };

    window_->CancelOnEvent = 3;
    form.LoadBtnClick();
    EXPECT_EQ(window_->RunCount(), 1);
    EXPECT_EQ(window_->EventCount(), 3);
    EXPECT_EQ(window_->Text(vl::TvlProgressText::Caption), "Open report");
    EXPECT_TRUE(box_.shown.empty());  // a cancel is no error
    EXPECT_EQ(form.HeldPages(), shown);
    EXPECT_EQ(form.HeldPages()->Count(), 2);
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 2/2");
    EXPECT_EQ(report_.EMFPages().Count(), 0);
    EXPECT_TRUE(form.PaintEnabled());

    window_->CancelOnEvent = 0;
    form.LoadBtnClick();
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 6);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/6");
}

TEST_F(LongCommandsTest, CancelledFindLeavesTheViewAndTheNextSearchAsBefore) {
    for (int i = 0; i < 5; ++i) AddPage({"Page " + std::to_string(i + 1)});
    AddPage({"Target"});
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();
    const int scrolled = form.OffsetY();
    AnswerFind("target");

    window_->CancelOnEvent = 2;
    form.FindBtnClick();
    EXPECT_EQ(window_->EventCount(), 2);
    EXPECT_EQ(window_->Text(vl::TvlProgressText::Caption), "Find text");
    EXPECT_EQ(window_->Label1History(),
              (std::vector<std::string>{"Processing page:  1 from 6", "Processing page:  2 from 6"}));
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_EQ(form.OffsetY(), scrolled);
    EXPECT_TRUE(form.FoundMark() == nullptr || !form.FoundMark()->isVisible());
    EXPECT_TRUE(form.PaintEnabled());
    // The search stands where it started: from the first page, nothing found yet.
    EXPECT_EQ(form.FindState().PageIndex, 0);
    EXPECT_EQ(form.FindState().RecordIndex, 0);
    EXPECT_FALSE(form.FindState().TextFound);
    EXPECT_TRUE(box_.shown.empty());

    window_->CancelOnEvent = 0;
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 6);
    ASSERT_NE(form.FoundMark(), nullptr);
    EXPECT_TRUE(form.FoundMark()->isVisible());
}

// A report's OnProgress handler hears of the pages printed, not of the pages an open reads or
// a search looks through: a program that counts pages there counts what went to the printer.
TEST_F(LongCommandsTest, AProgressHandlerHearsNothingOfAnOpenOrAFind) {
    for (int i = 0; i < 5; ++i) AddPage({"Page " + std::to_string(i + 1)});
    report_.SavePrepared(TempPath("five.vlp"));
    report_.EMFPages().Clear();
    AddPage({"Shown"});
    vl::TvlPreviewForm &form = OpenWindow();
    int told = 0;
    report_.OnProgress = [&told](int) { ++told; };
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) {
        return TempPath("five.vlp");
    };

    form.LoadBtnClick();
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 5);
    AnswerFind("page 4");
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 4);
    AnswerFind("nowhere");
    form.FindBtnClick();
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(box_.shown.empty());

    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &) { return true; };
    form.PrintBtnClick();
    EXPECT_EQ(told, 5);
}

}  // namespace
}  // namespace vl_test
