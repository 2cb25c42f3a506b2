#include <QLabel>
#include <memory>

#include "engine/progress/headless_dialogs.h"
#include "engine/progress/progress_form.h"
#include "preview/window/find_form.h"
#include "preview/window/print_form.h"
#include "tests/preview/commands/commands_test_support.h"

// Open and Find through many pages run to their end: no progress window comes up, so there is
// no Cancel to stop them half-way, also when the report shows its progress. The headless
// progress window would press Cancel at its first chance and counts how often it is shown.
namespace vl_test {
namespace {

class LongCommandsTest : public CommandsTest {
protected:
    LongCommandsTest() : previousForm_(vl::ProgressForm) {
        auto window = std::make_unique<vl::TvlHeadlessProgressWindow>();
        window_ = window.get();
        window_->CancelOnEvent = 1;
        window_->CancelBeforeWork = true;
        progress_ = std::make_unique<vl::TvlProgressForm>(std::move(window));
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

TEST_F(LongCommandsTest, OpenReadsEveryPageWithNoProgressWindow) {
    for (int i = 0; i < 6; ++i) AddPage({"Saved " + std::to_string(i + 1)});
    report_.SavePrepared(TempPath("six.vlp"));
    report_.EMFPages().Clear();
    AddPage({"Shown 1"});
    AddPage({"Shown 2"});
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) {
        return TempPath("six.vlp");
    };

    form.LoadBtnClick();
    EXPECT_EQ(window_->RunCount(), 0);
    EXPECT_TRUE(box_.shown.empty());
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 6);
    EXPECT_EQ(form.CurrentPageNo(), 1);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/6");
    EXPECT_EQ(report_.EMFPages().Count(), 0);  // the window holds them
    EXPECT_TRUE(form.PaintEnabled());
}

// The match on the last page is found from the first, and a search with no match goes past the
// last page; neither shows a window nor leaves the painting held.
TEST_F(LongCommandsTest, FindSearchesEveryPageWithNoProgressWindow) {
    for (int i = 0; i < 5; ++i) AddPage({"Page " + std::to_string(i + 1)});
    AddPage({"Target"});
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();

    AnswerFind("target");
    form.FindBtnClick();
    EXPECT_EQ(form.CurrentPageNo(), 6);
    EXPECT_EQ(form.FindState().PageIndex, 5);
    EXPECT_TRUE(form.FindState().TextFound);
    ASSERT_NE(form.FoundMark(), nullptr);
    EXPECT_TRUE(form.FoundMark()->isVisible());

    AnswerFind("nowhere");
    form.FindBtnClick();
    EXPECT_FALSE(form.FindState().TextFound);
    EXPECT_EQ(form.FindState().PageIndex, 6);
    EXPECT_EQ(form.CurrentPageNo(), 6);
    EXPECT_FALSE(form.FoundMark()->isVisible());

    EXPECT_EQ(window_->RunCount(), 0);
    EXPECT_TRUE(form.PaintEnabled());
    EXPECT_TRUE(box_.shown.empty());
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
