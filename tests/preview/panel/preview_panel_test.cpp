/*
 * Tests TvlPreview embedded in a host widget and attached to the report inherited from
 * CommandsTest. Connect hands the report's pages to the panel's window and reports the first page
 * through OnPageChanged. Printing gives the pages back to the report for the run and returns them
 * afterwards. Further checks cover where the toolbar and preview panel are parented, which buttons
 * the toolbar hides, and how the scroll-bar style shows or hides the side panels.
 */
#include "preview/panel/preview_panel.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include "preview/controls/toolbar_items.h"

#include "engine/printing/print_job.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

class PreviewPanelTest : public CommandsTest {
protected:
    PreviewPanelTest() {
        // show() then lays out the widgets without opening a visible window.
        host_.setAttribute(Qt::WA_DontShowOnScreen);
        auto *column = new QVBoxLayout(&host_);
        panel_ = new vl::TvlPreview(&host_);
        column->addWidget(panel_);
        host_.resize(900, 700);
        host_.show();
        report_.Preview = panel_;
    }
    // The body runs before host_ (and with it the panel) is destroyed and before the base class's
    // report, so the report never keeps a pointer to a deleted panel.
    ~PreviewPanelTest() override { report_.Preview = nullptr; }

    QWidget host_;
    vl::TvlPreview *panel_ = nullptr;
};

TEST_F(PreviewPanelTest, ThePanelShowsThePagesAndLendsThemForPrinting) {
    for (int i = 0; i < 3; ++i) AddPage({"Page " + std::to_string(i + 1)});
    std::vector<int> changes;
    panel_->OnPageChanged = [&](vl::TvlPreview &sender, int pageNo) {
        EXPECT_EQ(&sender, panel_);
        changes.push_back(pageNo);
    };
    panel_->Connect(report_);
    // After Connect, the window holds all three pages and the report's own list is empty.
    ASSERT_NE(panel_->Window().HeldPages(), nullptr);
    EXPECT_EQ(panel_->Window().HeldPages()->Count(), 3);
    EXPECT_EQ(report_.EMFPages().Count(), 0);
    EXPECT_EQ(panel_->Window().PreviewPanel()->parentWidget(), panel_);
    // The window stays hidden; only its preview panel is reparented into panel_.
    EXPECT_FALSE(panel_->Window().isVisible());
    EXPECT_EQ(panel_->Window().WheelFactor, 3);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), 1);
    panel_->Window().PgDownClick();
    EXPECT_EQ(changes.back(), 2);
    EXPECT_EQ(panel_->CurrentPage(), 2);

    std::vector<int> printed;
    // While printing the report holds the pages again, and afterwards they are back in the window.
    report_.OnProgress = [&](int pageNo) {
        // While printing the report holds its pages.
        EXPECT_EQ(report_.EMFPages().Count(), 3);
        printed.push_back(pageNo);
    };
    EXPECT_TRUE(vl::PrintPreparedPages(report_, {"", 1, true, vl::ppAllPages}));
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(panel_->Window().HeldPages(), nullptr);
    EXPECT_EQ(panel_->Window().HeldPages()->Count(), 3);
    EXPECT_EQ(report_.EMFPages().Count(), 0);
}

// The host's popup menu is passed to the window, and the toolbar is reparented into the panel.
// ssNone hides both scroll panels and ssVertical shows only the right one. Turning the toolbar off
// returns it to the window.
TEST_F(PreviewPanelTest, ScrollBarsToolbarAndPopupMenu) {
    AddPage({"Page"});
    QMenu own;
    own.addAction(QStringLiteral("Own item"));
    panel_->PopupMenu = &own;
    panel_->SetShowToolbar(true);
    panel_->Connect(report_);
    EXPECT_EQ(panel_->Window().HostPopupMenu, &own);
    EXPECT_EQ(panel_->Window().ToolbarPanel()->parentWidget(), panel_);
    // Help and close mean nothing on a toolbar outside a window of its own.
    EXPECT_TRUE(panel_->Window().ExitBtn()->isHidden());
    EXPECT_TRUE(panel_->Window().HelpBtn()->isHidden());
    EXPECT_FALSE(panel_->Window().ZoomBtn()->isHidden());

    panel_->SetScrollBars(vl::TScrollStyle::ssNone);
    EXPECT_TRUE(panel_->Window().RightPanel()->isHidden());
    EXPECT_TRUE(panel_->Window().BottomPanel()->isHidden());
    panel_->SetScrollBars(vl::TScrollStyle::ssVertical);
    EXPECT_FALSE(panel_->Window().RightPanel()->isHidden());
    EXPECT_TRUE(panel_->Window().BottomPanel()->isHidden());

    panel_->SetShowToolbar(false);
    EXPECT_EQ(panel_->Window().ToolbarPanel()->parentWidget(), &panel_->Window());
}

}  // namespace
}  // namespace vl_test
