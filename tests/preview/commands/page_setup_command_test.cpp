#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "engine/report/pages.h"
#include "tests/preview/commands/commands_test_support.h"

namespace vl_test {
namespace {

class PageSetupCommandTest : public CommandsTest {
protected:
    PageSetupCommandTest() {
        AddPage({"Before the page setup"});
        report_.Pages().Add(std::make_unique<vl::TvlPage>(9, 0, 0, vl::kDefaultBin, vl::kPortrait));
    }
};

// The dialog is offered the printer's paper as it is; what is chosen there (the virtual
// printer, A5 landscape, margins of 10 mm) becomes the printer's paper and every report page's,
// and the report is prepared again onto it.
TEST_F(PageSetupCommandTest, ChoosingA5LandscapeWithMarginsOf10mmPreparesOntoA5Landscape) {
    vl::TvlPreviewForm &form = OpenWindow();
    vl::TvlPageSetupChoice offered;
    vl::PreviewDialogs().PageSetup = [&](QWidget *, vl::TvlPageSetupChoice &choice) {
        offered = choice;
        choice.PrinterName.clear();
        choice.PaperCode = 11;
        choice.Orientation = vl::kLandscape;
        choice.Margins = {1000, 1000, 1000, 1000};
        return true;
    };
    form.PageSetupBtnClick();
    EXPECT_EQ(offered.PrinterName, vl::GlobalPrinter->PrinterNames().at(0));
    EXPECT_EQ(offered.PaperCode, 9);
    EXPECT_EQ(offered.Orientation, vl::kPortrait);
    EXPECT_EQ(offered.PaperWidth_mm10, 2100);
    EXPECT_EQ(offered.PaperHeight_mm10, 2970);

    EXPECT_TRUE(vl::GlobalPrinter->IsVirtual());
    EXPECT_EQ(vl::GlobalPrinter->PaperCode(), 11);
    EXPECT_EQ(vl::GlobalPrinter->Orientation(), vl::kLandscape);
    const vl::TvlPage &page = *report_.Pages().Page(0);
    EXPECT_EQ(page.PaperSize, 11);
    EXPECT_EQ(page.Orientation, vl::kLandscape);
    EXPECT_EQ(page.LeftMargin_units, 36);  // 10 mm; 18 layout units are 5 mm
    EXPECT_EQ(page.BottomMargin_units, 36);
    ASSERT_NE(form.HeldPages(), nullptr);
    ASSERT_EQ(form.HeldPages()->Count(), 1);
    const vl::PreparedPageRec &prepared = form.HeldPages()->PageRec(0);
    EXPECT_EQ(prepared.PaperSize, 11);
    EXPECT_EQ(prepared.Orientation, vl::kLandscape);
    EXPECT_EQ(prepared.PaperWidth_mm10, 2100);
    EXPECT_EQ(prepared.PaperHeight_mm10, 1480);
    EXPECT_EQ(prepared.LeftMargin_units, 36);
    EXPECT_TRUE(box_.shown.empty());
}

}  // namespace
}  // namespace vl_test
