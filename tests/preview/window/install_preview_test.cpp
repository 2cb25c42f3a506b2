/*
 * Tests that installing the preview window lets a report's ShowPreview move its prepared pages
 * into an open preview form, which can hand them back. The fixture copies three global hooks when
 * it is built: ReportLinks, ExchangeReportPages and the PrepareReport of PreviewDialogs. Its
 * destructor writes them back, so a test that installs the window leaves the next test with the
 * hooks it found.
 */
#include <QApplication>

#include "engine/report/report.h"
#include "preview/window/install_preview.h"
#include "preview/window/preview_dialogs.h"
#include "tests/preview/window/window_test_support.h"

namespace vl_test {
namespace {

class InstallPreviewTest : public WindowTest {
protected:
    // The copies are taken before the test body runs, so they hold the hooks as they were before
    // InstallPreviewWindow replaced them.
    InstallPreviewTest()
        : reportLinks_(vl::ReportLinks),
          exchange_(vl::ExchangeReportPages),
          prepare_(vl::PreviewDialogs().PrepareReport) {}
    ~InstallPreviewTest() override {
        vl::ReportLinks = reportLinks_;
        vl::ExchangeReportPages = exchange_;
        vl::PreviewDialogs().PrepareReport = prepare_;
    }

    // Returns the first visible top-level widget that is a TvlPreviewForm, or null when none is
    // shown.
    static vl::TvlPreviewForm *OpenPreview() {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = dynamic_cast<vl::TvlPreviewForm *>(widget); form && form->isVisible())
                return form;
        return nullptr;
    }

private:
    vl::TvlReportLinks reportLinks_;
    vl::ExchangePreparedPages exchange_;
    std::function<bool(vl::TvlReport &)> prepare_;
};

TEST_F(InstallPreviewTest, ShowPreviewHandsThePagesToAWindowThatGivesThemBack) {
    vl::InstallPreviewWindow();
    ASSERT_TRUE(vl::PreviewDialogs().PrepareReport);
    vl::TvlReport report;
    // Non-modal, so the test can look for the open window after ShowPreview returns.
    report.ModalPreview = false;
    report.Title = "Letters";
    vl::TvlPage templatePage(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
    report.EMFPages().Insert(0, templatePage);
    report.EMFPages().Insert(1, templatePage);

    report.ShowPreview();
    vl::TvlPreviewForm *form = OpenPreview();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Preview - Letters"));
    // The report's own list is empty once the window holds the two pages.
    EXPECT_EQ(report.EMFPages().Count(), 0);
    ASSERT_NE(form->HeldPages(), nullptr);
    EXPECT_EQ(form->HeldPages()->Count(), 2);

    // ReturnPages moves the two pages back into the report's list.
    form->ReturnPages();
    EXPECT_EQ(report.EMFPages().Count(), 2);
    // The test deletes the window itself once it has checked it.
    delete form;
}

}  // namespace
}  // namespace vl_test
