/*
 * Checks where a page places its print limits, bands and paper. Limits come from the margins, the
 * printable area and, while printing, a page footer; bands are stretched over the sheet; paper
 * size, bin and orientation are settled against a printer, or kept as asked when none is set up.
 * PageGeometry runs on the virtual printer fixture. PagePaper starts the printer layer on a fake
 * print system holding the PageTestLaser printer, whose driver refuses paper 27. TvlPage is built
 * directly from paper size, width, height, bin and orientation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "engine/printer/printer.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/objects/objects_test_support.h"
#include "tests/engine/page/page_test_support.h"

namespace {

class PageGeometry : public ::testing::Test, protected vl_test::VirtualPrinterFixture {};

// On the virtual printer A4 is 758 x 1071 layout units with 18 units (5 mm) it cannot reach on
// every side, so its printable area runs from 18 to 740 across and 18 to 1053 down.
TEST_F(PageGeometry, PrintLimitsFollowMarginsAndThePrintableArea) {
    struct Case {
        const char *what;
        int orientation;
        bool useMargins;
        int left, top, right, bottom;  // margins
        int printLeft, printTop, printRight, printBottom;
    };
    // With margins on, each limit is the margin or the printable edge, whichever lies further in.
    // A left margin of 30 beats the edge at 18, and a right margin of 50 gives 758 - 50 = 708
    // against the edge at 740. Landscape turns the sheet to 1071 x 758, so the margins give 1071 -
    // 50 = 1021 and 758 - 60 = 698. With margins off the limits are the sheet edges.
    const Case cases[] = {
        {"whole sheet", vl::kPortrait, false, 30, 40, 50, 60, 0, 0, 758, 1071},
        {"printable area", vl::kPortrait, true, 0, 0, 0, 0, 18, 18, 740, 1053},
        {"margins", vl::kPortrait, true, 30, 40, 50, 60, 30, 40, 708, 1011},
        {"landscape printable area", vl::kLandscape, true, 0, 0, 0, 0, 18, 18, 1053, 740},
        {"landscape margins", vl::kLandscape, true, 30, 40, 50, 60, 30, 40, 1021, 698},
        {"landscape whole sheet", vl::kLandscape, false, 0, 0, 0, 0, 0, 0, 1071, 758},
    };
    for (const Case &c : cases) {
        auto page = vl_test::NewA4Page(c.orientation);
        page->UseMargins = c.useMargins;
        page->LeftMargin_units = c.left;
        page->TopMargin_units = c.top;
        page->RightMargin_units = c.right;
        page->BottomMargin_units = c.bottom;
        EXPECT_EQ(page->PrintLeft(), c.printLeft) << c.what;
        EXPECT_EQ(page->PrintTop(), c.printTop) << c.what;
        EXPECT_EQ(page->PrintRight(), c.printRight) << c.what;
        EXPECT_EQ(page->PrintBottom(), c.printBottom) << c.what;
    }
}

TEST_F(PageGeometry, ARunKeepsThePageFooterFreeAtTheBottom) {
    auto page = vl_test::NewA4Page();
    // The footer height is taken off the bottom limit only while printing: 1053 - 100 = 953 inside
    // the printable area, and 1071 - 100 = 971 on the whole sheet.
    vl::PageLinks.PageFooterHeightUnits = [](const vl::TvlPage &) { return 100; };
    EXPECT_EQ(page->PrintBottom(), 1053);  // designing: the footer is only an object
    vl::DocumentMode = vl::dmPrinting;
    EXPECT_EQ(page->PrintBottom(), 953);
    page->UseMargins = false;
    EXPECT_EQ(page->PrintBottom(), 971);
}

// Gathers a view's placement as a TvlLayoutRect so that whole bounds compare in one check.
vl::TvlLayoutRect BoundsOf(const vl::TvlView &view) {
    return {view.Left, view.Top, view.Width, view.Height};
}

// A band lies across the sheet of its page, a cross band down it: from the moment it comes onto
// the page and again whenever the paper changes. Other objects keep their place.
TEST_F(PageGeometry, BandsSpanTheSheetAsTheyComeOntoThePageAndAsThePaperChanges) {
    auto page = vl_test::NewA4Page();
    // Every view starts at 30,100 with size 10 x 40 before it is inserted, so any change
    // afterwards comes from the page.
    const auto add = [&page](std::unique_ptr<vl::TvlView> view, int at) -> vl::TvlView & {
        view->SetBounds(30, 100, 10, 40);
        return *page->Insert(at, std::move(view));
    };
    const auto band = [](int bandType) {
        auto made = std::make_unique<vl::TvlBandView>();
        made->SetBandType(bandType);
        return made;
    };
    vl::TvlView &title = add(band(vl::btReportTitle), 0);
    vl::TvlView &line = add(std::make_unique<vl::TvlLineView>(), 1);
    // Inserting at 1 puts the cross band before the line in the page's list.
    vl::TvlView &cross = add(band(vl::btCrossData), 1);
    // The title band takes the full A4 width of 758 at left 0 but keeps its top and height. The
    // cross band takes top 0 and height 1071 but keeps its left and width.
    EXPECT_EQ(BoundsOf(title), (vl::TvlLayoutRect{0, 100, 758, 40}));
    EXPECT_EQ(BoundsOf(cross), (vl::TvlLayoutRect{30, 0, 10, 1071}));
    EXPECT_EQ(BoundsOf(line), (vl::TvlLayoutRect{30, 100, 10, 40}));

    // Fields set otherwise meanwhile (a script may) take the new sheet too.
    title.SetBounds(5, 100, 20, 40);
    cross.SetBounds(30, 7, 10, 9);
    // This turns A4 to landscape: the title now spans 1071 and the cross band 758, overriding the
    // bounds just set.
    page->SetPaper(9, 2100, 2970, vl::kDefaultBin, vl::kLandscape);
    EXPECT_EQ(BoundsOf(title), (vl::TvlLayoutRect{0, 100, 1071, 40}));
    EXPECT_EQ(BoundsOf(cross), (vl::TvlLayoutRect{30, 0, 10, 758}));
    EXPECT_EQ(BoundsOf(line), (vl::TvlLayoutRect{30, 100, 10, 40}));
}

// A print system whose driver refuses the DL envelope.
class EnvelopeRefusingPrinters : public rtl::FakePrinterSystem {
public:
    using rtl::FakePrinterSystem::FakePrinterSystem;
    // Only paper 27 without a custom size is refused; every other mode reaches the fake system
    // unchanged.
    void SetDeviceMode(const rtl::DeviceMode &mode) override {
        if (mode.paperCode == 27 && !mode.customSizeSet) throw rtl::EPrinter("The driver refuses paper 27");
        rtl::FakePrinterSystem::SetDeviceMode(mode);
    }
};

class PagePaper : public ::testing::Test {
protected:
    // system_ is built before the constructor body hands its address to the printer layer.
    PagePaper() : system_({vl_test::PageTestLaser()}) { vl::StartPrinterLayer(&system_); }

    EnvelopeRefusingPrinters system_;
    vl_test::PageGlobalsGuard guard_;
};

TEST_F(PagePaper, ThePageTakesThePaperThePrinterHolds) {
    vl::TvlPage page(1, 0, 0, 4, vl::kLandscape);
    EXPECT_EQ(page.PaperSize, 1);
    EXPECT_EQ(page.PaperWidth_mm10, 2794);  // Letter across, read back from the device
    EXPECT_EQ(page.PaperHeight_mm10, 2159);
    EXPECT_EQ(page.Orientation, vl::kLandscape);
    EXPECT_EQ(page.PaperBin, 4);
    // 100 device pixels at 600 dpi are 15 layout units.
    EXPECT_EQ(page.Info.offsetX_units, 15);
    EXPECT_EQ(page.PrintLeft(), 15);

    // Width and height of 0 take the size from paper 9. 210 mm at 600 dpi is 4961 device pixels,
    // converted to layout units for the sheet width.
    page.SetPaper(9, 0, 0, vl::kStoredDefaultBin, vl::kPortrait);
    EXPECT_EQ(page.PaperSize, 9);
    EXPECT_EQ(page.PaperWidth_mm10, 2100);
    EXPECT_EQ(page.PaperBin, vl::kStoredDefaultBin);
    EXPECT_EQ(page.Info.paperWidth_units, vl::LayoutUnitsFromPixels(4961, 600));
    // The right limit lands on the printable edge: the offset plus the printable width.
    EXPECT_EQ(page.PrintRight(), page.Info.offsetX_units + page.Info.printableWidth_units);
}

TEST_F(PagePaper, APaperThePrinterRefusesBecomesACustomSheetOnTheDefaultBin) {
    // The refused paper 27 is kept as a custom sheet of 110 x 220 mm, and its bin falls back to
    // the stored default. 110 mm at 600 dpi is 2598 pixels.
    vl::TvlPage page(27, 1100, 2200, 4, vl::kPortrait);
    EXPECT_EQ(page.PaperSize, vl::kCustomPaperSize);
    EXPECT_EQ(page.PaperWidth_mm10, 1100);
    EXPECT_EQ(page.PaperHeight_mm10, 2200);
    EXPECT_EQ(page.PaperBin, vl::kStoredDefaultBin);
    EXPECT_EQ(page.Info.paperWidth_units, vl::LayoutUnitsFromPixels(2598, 600));
}

TEST(PageWithoutPrinter, KeepsThePaperAskedFor) {
    vl_test::PageGlobalsGuard guard;
    // Without a printer the page keeps paper 27 and its size, stores kDefaultBin as
    // kStoredDefaultBin and leaves Info at its default value.
    vl::TvlPage page(27, 1100, 2200, vl::kDefaultBin, vl::kLandscape);
    EXPECT_EQ(page.PaperSize, 27);
    EXPECT_EQ(page.PaperWidth_mm10, 1100);
    EXPECT_EQ(page.PaperBin, vl::kStoredDefaultBin);
    EXPECT_EQ(page.Info, vl::PageInfo());
    EXPECT_EQ(vl::PaperNamesText(), "No data");
    // A sheet of no known size: a band stays where it is put, and is drawn there, not across a
    // sheet of width 0.
    auto made = std::make_unique<vl::TvlBandView>();
    made->SetBounds(30, 100, 10, 40);
    vl::TvlView &band = *page.Add(std::move(made));
    EXPECT_EQ(BoundsOf(band), (vl::TvlLayoutRect{30, 100, 10, 40}));
    page.SpanBandsOverSheet();
    EXPECT_EQ(BoundsOf(band), (vl::TvlLayoutRect{30, 100, 10, 40}));
    vl::DocumentMode = vl::dmDesigning;
    vl::CurrentPage = &page;
    rtl::TRecordingCanvas canvas;
    band.Draw(canvas);
    const auto strip = std::find_if(
        canvas.Calls().begin(), canvas.Calls().end(),
        [](const rtl::TCanvasCall &call) { return call.Kind == rtl::TCanvasCallKind::FillRegion; });
    ASSERT_NE(strip, canvas.Calls().end());
    // The strip's rect ends at 41 and 141, one past Left + Width and Top + Height, so the band is
    // drawn at its own place.
    EXPECT_EQ(strip->Rect, (rtl::TRect{30, 100, 41, 141}));
}

}  // namespace

namespace {

TEST_F(PageGeometry, ViewsReachThePageThroughTheirLink) {
    vl_test::ObjectGlobalsGuard links;
    vl::LinkPageModel();
    auto page = vl_test::NewA4Page();
    page->LeftMargin_units = 30;
    // Once LinkPageModel has run, ViewPageOf gives back the page itself as a TvlViewPage.
    vl::TvlViewPage *viewPage = vl::ViewPageOf(page.get());
    ASSERT_EQ(viewPage, page.get());
    EXPECT_EQ(viewPage->PrintLeftUnits(), 30);
    // The left limit is the margin of 30, and the right is the printable edge at 740.
    EXPECT_EQ(viewPage->PrintRightUnits(), 740);
}

}  // namespace
