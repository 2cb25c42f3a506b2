/*
 * Tests the preview's Print and Page Setup commands on a report of four prepared pages. The
 * dialogs are swapped for lambdas in vl::PreviewDialogs() that set the print form's controls and
 * return true for OK or false for Cancel, report_.OnProgress records the page numbers printed, and
 * JobLog filters the fake printer's log down to the job's calls. The checks cover which pages are
 * printed and that they go back to the window afterwards, that bad input in the print form shows
 * its error without starting a job, that a change of printer prepares the pages again only when
 * they can be rebuilt, and how page setup margins are converted and applied.
 */
#include <QLineEdit>
#include <QRadioButton>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "preview/window/print_form.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

class PrintCommandTest : public CommandsTest {
protected:
    PrintCommandTest() {
        for (int i = 0; i < 4; ++i) AddPage({"Page " + std::to_string(i + 1)});
        // Clearing the log after the pages are added makes each test's log start with what its own
        // commands caused.
        printers_.log.clear();
    }

    // An rfind at position 0 is a starts-with test: it drops the SetDeviceMode and SetPrinterIndex
    // lines and keeps the job's calls, such as BeginDoc and EndDoc.
    std::vector<std::string> JobLog() const {
        std::vector<std::string> calls;
        for (const std::string &line : printers_.log)
            if (line.rfind("SetDeviceMode", 0) != 0 && line.rfind("SetPrinterIndex", 0) != 0)
                calls.push_back(line);
        return calls;
    }
};

using Log = std::vector<std::string>;

// Two PgDown clicks from page 1 make page 3 current, so choosing Current page prints page 3 alone,
// in one job titled "Untitled".
TEST_F(PrintCommandTest, TheCurrentPageIsPrintedAndThePagesComeBack) {
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();
    form.PgDownClick();
    std::vector<int> printed;
    report_.OnProgress = [&](int pageNo) { printed.push_back(pageNo); };
    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &print) {
        EXPECT_EQ(print.Copies(), 1);
        print.CurrentPageButton()->setChecked(true);
        return true;
    };
    form.PrintBtnClick();
    EXPECT_EQ(printed, std::vector<int>{3});
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Untitled", "EndDoc"}));
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 4);
    // After the job the window holds all four pages again and the report's own list is left empty.
    EXPECT_EQ(report_.EMFPages().Count(), 0);
    EXPECT_EQ(form.CurrentPageNo(), 3);
}

// While the print job has the pages, the window goes on showing them: the page box paints the
// same pages from the report, so the window under the progress window is not a blank face.
TEST_F(PrintCommandTest, ThePagesStayOnShowWhileTheyPrint) {
    vl::TvlPreviewForm &form = OpenWindow();
    // A fixed size and a reset view give the first page a known rectangle for the pixel probe
    // below.
    form.resize(800, 600);
    form.ResetView(true);
    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &) { return true; };
    int checked = 0;
    report_.OnProgress = [&](int) {
        // Only the first progress call runs the checks, while checked still counts all four pages
        // printed.
        if (checked++ > 0) return;
        EXPECT_EQ(form.HeldPages(), nullptr);
        ASSERT_EQ(form.ShownPages(), &report_.EMFPages());
        EXPECT_EQ(form.ShownPages()->Count(), 4);
        const QImage shown = form.PageBox()->grab().toImage();
        const QRect page = form.Layout().pages.at(0).translated(form.OffsetX(), form.OffsetY());
        // The probe is three quarters of the way across the first page and 4 pixels above its
        // bottom, clamped to the grabbed image, so it lands on paper away from the text at the
        // top.
        EXPECT_EQ(shown.pixelColor(page.left() + page.width() * 3 / 4,
                                   std::min(page.bottom(), shown.height() - 1) - 4),
                  QColor(Qt::white));
    };
    form.PrintBtnClick();
    EXPECT_EQ(checked, 4);
    // Once printing ends, the page box shows the held pages again.
    EXPECT_EQ(form.ShownPages(), form.HeldPages());
}

TEST_F(PrintCommandTest, AFailedPrintShowsItsErrorAndKeepsThePages) {
    vl::TvlPreviewForm &form = OpenWindow();
    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &print) {
        print.PageListButton()->setChecked(true);
        print.PageListEdit()->setText(QStringLiteral("$A"));
        return true;
    };
    // "$A" fails to parse as a page list, so the message goes to box_ and BeginDoc is never
    // logged.
    form.PrintBtnClick();
    ASSERT_EQ(box_.shown.size(), 1u);
    EXPECT_NE(box_.shown[0].find("“$A” is not a valid page list: “$A” is not a page number"),
              std::string::npos)
        << box_.shown[0];
    EXPECT_TRUE(JobLog().empty());
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 4);

    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &print) {
        // A copies count that is not a number gives a second message, also before any job starts.
        print.CopiesEdit()->setText(QStringLiteral("two"));
        return true;
    };
    form.PrintBtnClick();
    EXPECT_EQ(box_.shown.size(), 2u);
    EXPECT_TRUE(JobLog().empty());
    EXPECT_EQ(form.HeldPages()->Count(), 4);

    // Cancel in the dialog prints nothing and asks nothing.
    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &) { return false; };
    form.PrintBtnClick();
    EXPECT_EQ(box_.shown.size(), 2u);
    EXPECT_TRUE(JobLog().empty());
}

TEST_F(PrintCommandTest, AnotherPrinterPreparesThePagesAgainUnlessTheyCameFromAFile) {
    vl::TvlPreviewForm &form = OpenWindow();
    // Both flags are set and MasterReport points at this report; the PrepareReport stub adds one
    // page and returns true only when pages exist.
    report_.RebuildPrinter = true;
    report_.PagesRebuildable = true;
    vl::MasterReport = &report_;
    int prepared = 0;
    vl::PreviewDialogs().PrepareReport = [&](vl::TvlReport &report) {
        ++prepared;
        AddPage({"Prepared again"});
        return report.EMFPages().Count() > 0;
    };
    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &print) {
        // Printer index 1 is the printer the later assertion expects to be named "Inkjet".
        print.PrinterChosen(1);
        return true;
    };
    form.PrintBtnClick();
    EXPECT_EQ(prepared, 1);
    // The window now holds the single page from the new preparation, not the four it had before.
    EXPECT_EQ(form.HeldPages()->Count(), 1);
    EXPECT_EQ(report_.PrinterName, "Inkjet");
    EXPECT_EQ(JobLog(), (Log{"BeginDoc Untitled", "EndDoc"}));

    // With PagesRebuildable off, a change of printer prints the pages as they are, so the count of
    // preparations stays at 1.
    report_.PagesRebuildable = false;
    vl::PreviewDialogs().RunPrintForm = [](vl::TvlPrintForm &print) {
        print.PrinterChosen(0);
        return true;
    };
    form.PrintBtnClick();
    EXPECT_EQ(prepared, 1);
}

// Page setup offers the first page's margins in hundredths of a millimetre (18 layout units
// are 5 mm), gives the report pages (not the dialog pages) the margins chosen and prepares the
// report again; Cancel changes nothing, and a preparation that gives no pages keeps them.
TEST_F(PrintCommandTest, PageSetupSetsTheMarginsOfTheReportPagesAndPreparesAgain) {
    // 36 and 18 layout units are 10 mm and 5 mm, which the dialog is offered as 1000 and 500
    // hundredths of a millimetre.
    report_.EMFPages().PageRec(0).LeftMargin_units = 36;
    report_.EMFPages().PageRec(0).TopMargin_units = 18;
    // A normal page and then a dialog page are added; dialogLeft records the dialog page's margin
    // to show that page setup leaves it untouched.
    report_.Pages().Add(std::make_unique<vl::TvlPage>(9, 0, 0, vl::kDefaultBin, vl::kPortrait));
    auto dialogPage = std::make_unique<vl::TvlPage>(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
    dialogPage->PageType = vl::ptDialog;
    const int dialogLeft = dialogPage->LeftMargin_units;
    report_.Pages().Add(std::move(dialogPage));
    vl::TvlPreviewForm &form = OpenWindow();
    // Page 2 is made current, so the return to page 1 after a new preparation can be seen.
    form.PgDownClick();

    int prepared = 0;
    bool preparationGivesPages = true;
    vl::PreviewDialogs().PrepareReport = [&](vl::TvlReport &) {
        ++prepared;
        if (preparationGivesPages) AddPage({"Prepared again"});
        return preparationGivesPages;
    };
    vl::TvlPageSetupMargins_mm100 offered{};
    vl::PreviewDialogs().PageSetup = [&](QWidget *, vl::TvlPageSetupChoice &choice) {
        offered = choice.Margins;
        // Returning false is Cancel: nothing is prepared again and all four pages stay held.
        return false;
    };
    form.PageSetupBtnClick();
    EXPECT_EQ(offered.Left, 1000);
    EXPECT_EQ(offered.Top, 500);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(form.HeldPages()->Count(), 4);

    vl::PreviewDialogs().PageSetup = [](QWidget *, vl::TvlPageSetupChoice &choice) {
        // The order is left, top, right, bottom: at 18 units to 5 mm, 1500, 1000, 500 and 2000
        // become 54, 36, 18 and 72.
        choice.Margins = {1500, 1000, 500, 2000};
        return true;
    };
    form.PageSetupBtnClick();
    EXPECT_EQ(prepared, 1);
    const vl::TvlPage &page = *report_.Pages().Page(report_.Pages().Count() - 2);
    EXPECT_EQ(page.LeftMargin_units, 54);
    EXPECT_EQ(page.TopMargin_units, 36);
    EXPECT_EQ(page.RightMargin_units, 18);
    EXPECT_EQ(page.BottomMargin_units, 72);
    EXPECT_EQ(report_.Pages().Page(report_.Pages().Count() - 1)->LeftMargin_units, dialogLeft);
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 1);
    EXPECT_EQ(form.CurrentPageNo(), 1);

    // A preparation that returns false keeps the single page from the last one and shows no
    // message.
    preparationGivesPages = false;
    form.PageSetupBtnClick();
    EXPECT_EQ(prepared, 2);
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 1);
    EXPECT_TRUE(box_.shown.empty());
}

}  // namespace
}  // namespace vl_test
