#include <QVBoxLayout>
#include <memory>

#include "engine/printing/preview_panel_links.h"
#include "preview/panel/preview_panel.h"
#include "tests/preview/commands/commands_test_support.h"

// A report and the panel that shows its pages may be destroyed in either order; neither may
// reach the other afterwards.
namespace vl_test {
namespace {

class PanelLifetimeTest : public CommandsTest {
protected:
    PanelLifetimeTest() {
        host_.setAttribute(Qt::WA_DontShowOnScreen);
        panel_ = new vl::TvlPreview(&host_);
        new QVBoxLayout(&host_);
        host_.layout()->addWidget(panel_);
        host_.resize(600, 500);
        host_.show();
        shown_ = std::make_unique<vl::TvlReport>();
        shown_->ShowProgress = false;
    }

    // Two empty A4 pages.
    static void GivePages(vl::TvlReport &report) {
        vl::TvlPage templatePage(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
        for (int i = 0; i < 2; ++i) report.EMFPages().Insert(i, templatePage);
    }

    QWidget host_;
    vl::TvlPreview *panel_ = nullptr;
    std::unique_ptr<vl::TvlReport> shown_;
};

TEST_F(PanelLifetimeTest, TheReportDestroyedFirstTakesItsPagesBackFromThePanel) {
    GivePages(*shown_);
    shown_->Preview = panel_;
    panel_->Connect(*shown_);
    ASSERT_NE(panel_->Window().HeldPages(), nullptr);
    ASSERT_EQ(shown_->EMFPages().Count(), 0);

    // Another report going away leaves the panel alone.
    { vl::TvlReport other; }
    EXPECT_EQ(panel_->Report(), shown_.get());
    EXPECT_NE(panel_->Window().HeldPages(), nullptr);

    // What the report's destructor does first: the pages come back to die with it.
    panel_->ReportDestroyed(*shown_);
    EXPECT_EQ(shown_->EMFPages().Count(), 2);
    EXPECT_EQ(panel_->Window().HeldPages(), nullptr);
    EXPECT_EQ(panel_->Report(), nullptr);
    EXPECT_TRUE(panel_->Window().PreviewPanel()->isHidden());

    panel_->Connect(*shown_);
    EXPECT_FALSE(panel_->Window().PreviewPanel()->isHidden());
    shown_.reset();
    EXPECT_EQ(panel_->Report(), nullptr);
    EXPECT_EQ(panel_->Window().HeldPages(), nullptr);
    delete panel_;  // must not reach the report
}

TEST_F(PanelLifetimeTest, ThePanelDestroyedFirstIsForgottenByTheReport) {
    GivePages(*shown_);
    shown_->Preview = panel_;
    panel_->Connect(*shown_);
    delete panel_;
    EXPECT_EQ(shown_->Preview, nullptr);
    shown_.reset();
}

TEST_F(PanelLifetimeTest, APanelThatNeverShowedTheReportIsNotReachedAfterItsEnd) {
    // The report names the panel but never connected to it, so the panel cannot tell it.
    shown_->Preview = panel_;
    delete panel_;
    ASSERT_EQ(shown_->EMFPages().Count(), 0);
    {
        vl::TvlPanelPagesBorrow borrow(*shown_);  // would ask the dead panel for its pages
    }
    EXPECT_EQ(shown_->EMFPages().Count(), 0);
    shown_.reset();
}

}  // namespace
}  // namespace vl_test
