/*
 * Tests the window-free layout functions: zoom fitting, zoom-menu tags and captions, page
 * placement in rows, and the scroll and counter helpers. Pages are sized in units and placed with
 * 10-pixel gaps around them. Scroll maxima are measured from the laid-out right and bottom edges.
 * The numbers in the cases are chosen so that each expected value can be traced by hand.
 */
#include "preview/window/preview_layout.h"

#include <gtest/gtest.h>

namespace vl_test {
namespace {

using vl::LayOutPages;
using vl::PageSize_units;
using vl::ZoomMode;

// The A4 page size in units used by several cases.
const PageSize_units kA4{758, 1071};

TEST(PreviewZoomTest, EachModeFitsTheCurrentPageIntoTheBox) {
    struct Case {
        ZoomMode mode;
        double zoom;
        PageSize_units page;
        QSize box;
        double expected;
    };
    // PageWidth fits (800 - 20) / 780 = 1.0. WholePage fits (600 - 20) / 580 = 1.0. TwoPages fits
    // (800 - 30) / 770 = 1.0. The {390, 100} page gives 780 / 390 = 2.0.
    const Case cases[] = {
        {ZoomMode::Percent, 0.75, kA4, {800, 600}, 0.75},
        {ZoomMode::PageWidth, 1.0, {780, 1000}, {800, 600}, 1.0},
        {ZoomMode::WholePage, 1.0, {500, 580}, {800, 600}, 1.0},
        {ZoomMode::TwoPages, 1.0, {385, 500}, {800, 600}, 1.0},
        {ZoomMode::PageWidth, 1.0, {390, 100}, {800, 600}, 2.0},
        // A box narrower than its margins gets the smallest zoom, never a negative one.
        {ZoomMode::PageWidth, 1.0, kA4, {15, 600}, vl::kMinZoom},
        {ZoomMode::WholePage, 1.0, kA4, {800, 0}, vl::kMinZoom},
        {ZoomMode::TwoPages, 1.0, kA4, {20, 600}, vl::kMinZoom},
        // A page without width or height keeps the zoom instead of dividing by zero.
        {ZoomMode::PageWidth, 0.5, {0, 1071}, {800, 600}, 0.5},
        {ZoomMode::WholePage, 0.5, {758, 0}, {800, 600}, 0.5},
        {ZoomMode::TwoPages, 0.5, {0, 0}, {800, 600}, 0.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_DOUBLE_EQ(vl::ComputeZoom(c.mode, c.zoom, c.page, c.box), c.expected);
    }
}

TEST(PreviewZoomTest, MenuTagsChooseModesAndPercentagesAndAreCheckedBack) {
    EXPECT_EQ(vl::ZoomChoiceOfTag(1).mode, ZoomMode::PageWidth);
    EXPECT_EQ(vl::ZoomChoiceOfTag(2).mode, ZoomMode::WholePage);
    EXPECT_EQ(vl::ZoomChoiceOfTag(3).mode, ZoomMode::TwoPages);
    EXPECT_EQ(vl::ZoomChoiceOfTag(75).mode, ZoomMode::Percent);
    EXPECT_DOUBLE_EQ(vl::ZoomChoiceOfTag(75).zoom, 0.75);
    EXPECT_DOUBLE_EQ(vl::ZoomChoiceOfTag(200).zoom, 2.0);

    EXPECT_EQ(vl::CheckedZoomTag(ZoomMode::Percent, 0.75), 75);
    // 1.004 rounds to the 100% item.
    EXPECT_EQ(vl::CheckedZoomTag(ZoomMode::Percent, 1.004), 100);
    // 0.8 has no menu item, so no tag is checked.
    EXPECT_EQ(vl::CheckedZoomTag(ZoomMode::Percent, 0.8), 0);
    EXPECT_EQ(vl::CheckedZoomTag(ZoomMode::Percent, 0.02), 0);  // never a fitting mode's tag
    // A fitting mode checks its own tag whatever the zoom is.
    EXPECT_EQ(vl::CheckedZoomTag(ZoomMode::TwoPages, 0.4), 3);

    EXPECT_EQ(vl::ZoomCaption(1.0), "100%");
    EXPECT_EQ(vl::ZoomCaption(0.125), "12%");  // 12.5 goes to the even neighbour
    // 67.89 rounds to 68.
    EXPECT_EQ(vl::ZoomCaption(0.6789), "68%");
}

TEST(PreviewLayoutTest, OnePageNarrowerThanTheBoxIsCentredAndDoesNotScroll) {
    const auto layout = LayOutPages({{400, 500}}, 1.0, ZoomMode::Percent, {800, 600});
    ASSERT_EQ(layout.pages.size(), 1u);
    // (800 - 400) / 2 = 200 centres the page; the top gap is 10.
    EXPECT_EQ(layout.pages[0], QRect(200, 10, 400, 500));
    EXPECT_EQ(layout.horizontalMax, 0);
    EXPECT_EQ(layout.verticalMax, 0);
}

TEST(PreviewLayoutTest, OnePageWiderThanTheBoxStartsAtTheGapAndScrolls) {
    const auto layout = LayOutPages({{1000, 1200}}, 1.0, ZoomMode::Percent, {800, 600});
    EXPECT_EQ(layout.pages[0], QRect(10, 10, 1000, 1200));
    // Horizontally, the right edge of 1010 less 800 plus the 10-pixel gap gives 220. Vertically,
    // the bottom of 1210 gives 620 the same way.
    EXPECT_EQ(layout.horizontalMax, 1000 - 800 + 20);
    EXPECT_EQ(layout.verticalMax, 1210 - 600 + 10);
}

TEST(PreviewLayoutTest, ALayoutExactlyAsWideAsTheBoxStillScrollsByTheGap) {
    // Three pages of 100 fill a row of 340; the second row's wider page ends exactly at 340.
    const std::vector<PageSize_units> pages = {{100, 50}, {100, 50}, {100, 50},
                                               {100, 50}, {100, 50}, {110, 50}};
    const auto layout = LayOutPages(pages, 1.0, ZoomMode::Percent, {340, 600});
    EXPECT_EQ(layout.pagesPerRow, 3);
    EXPECT_EQ(layout.right, 340);
    // Pages sit at 10, 120 and 230, and 230 + 110 = 340. A right edge that reaches the box width
    // counts as overflow, so the maximum is 340 - 340 + 10 = 10.
    EXPECT_EQ(layout.horizontalMax, 10);
    const auto narrower = LayOutPages(pages, 1.0, ZoomMode::Percent, {341, 600});
    // At 341 the right edge stays inside the box, so there is no horizontal scroll.
    EXPECT_EQ(narrower.horizontalMax, 0);
}

TEST(PreviewLayoutTest, TwoPagesPerRowAndRowsAsTallAsTheirTallestPage) {
    // 10 + 300 + 10 + 300 + 10 = 630 fits 700; a third page would need 940.
    const std::vector<PageSize_units> pages = {{300, 400}, {300, 500}, {300, 400}, {300, 200}, {300, 100}};
    const auto layout = LayOutPages(pages, 1.0, ZoomMode::Percent, {700, 600});
    EXPECT_EQ(layout.pagesPerRow, 2);
    const std::vector<QRect> expected = {QRect(10, 10, 300, 400), QRect(320, 10, 300, 500),
                                         QRect(10, 520, 300, 400), QRect(320, 520, 300, 200),
                                         QRect(10, 930, 300, 100)};
    // Each row is as tall as its tallest page: row 2 starts at 10 + 500 + 10 = 520, and row 3 at
    // 520 + 400 + 10 = 930.
    EXPECT_EQ(layout.pages, expected);
    EXPECT_EQ(layout.right, 620);
    EXPECT_EQ(layout.bottom, 1030);
    EXPECT_EQ(layout.horizontalMax, 0);
    EXPECT_EQ(layout.verticalMax, 1030 - 600 + 10);
}

TEST(PreviewLayoutTest, ManyPagesPerRowAtAZoom) {
    // At 50 % each page is 100 wide: (1000 - 10) / 110 = 9 per row.
    const std::vector<PageSize_units> pages(12, {200, 300});
    const auto layout = LayOutPages(pages, 0.5, ZoomMode::Percent, {1000, 600});
    EXPECT_EQ(layout.pagesPerRow, 9);
    EXPECT_EQ(layout.pages[8], QRect(890, 10, 100, 150));
    // Page 9 is at 10 + 8 × 110 = 890, and the second row starts at 10 + 150 + 10 = 170.
    EXPECT_EQ(layout.pages[9], QRect(10, 170, 100, 150));
}

TEST(PreviewLayoutTest, PagesPerRowCountsTheLargestRowAndNotTheOverflowingPage) {
    struct Case {
        std::vector<PageSize_units> pages;
        ZoomMode mode;
        int expected;
    };
    const Case cases[] = {
        // 300, 300 fill a row; 500 overflows and is not counted; 100, 100, 100 make a row of 3.
        {{{300, 1}, {300, 1}, {500, 1}, {100, 1}, {100, 1}, {100, 1}}, ZoomMode::Percent, 3},
        // 300, 300 fill a row; 600 overflows and is left out of the next, where 100 stands alone.
        {{{300, 1}, {300, 1}, {600, 1}, {100, 1}}, ZoomMode::Percent, 2},
        {{{100, 1}, {100, 1}, {100, 1}, {100, 1}, {600, 1}}, ZoomMode::Percent, 4},
        {{{2000, 1}}, ZoomMode::Percent, 1},
        {{}, ZoomMode::Percent, 1},
        {{{100, 1}, {100, 1}, {100, 1}}, ZoomMode::WholePage, 1},
        {{{2000, 1}, {2000, 1}, {2000, 1}}, ZoomMode::TwoPages, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vl::PagesPerRow(c.pages, 1.0, c.mode, 700), c.expected) << c.pages.size();
    }
}

TEST(PreviewLayoutTest, NoPagesAndEmptyPagesGiveAnEmptyLayout) {
    const auto none = LayOutPages({}, 1.0, ZoomMode::PageWidth, {800, 600});
    EXPECT_TRUE(none.pages.empty());
    EXPECT_EQ(none.horizontalMax, 0);
    EXPECT_EQ(none.verticalMax, 0);

    const auto flat = LayOutPages({{0, 0}, {0, 0}}, 1.0, ZoomMode::Percent, {800, 600});
    ASSERT_EQ(flat.pages.size(), 2u);
    // Pages with no height leave nothing to scroll vertically.
    EXPECT_EQ(flat.verticalMax, 0);
}

TEST(PreviewScrollTest, TheCurrentPageIsTheOneCrossingTheLineBelowTheTop) {
    const std::vector<QRect> pages = {QRect(10, 10, 300, 400), QRect(10, 420, 300, 400)};
    struct Case {
        int position;
        int current;
        int expected;
    };
    // The line checked is 11 pixels below the scroll position, one past the top gap.
    const Case cases[] = {
        {0, 2, 1},     // line at 11
        {398, 1, 1},   // line at 409, still inside page 1
        {399, 1, 1},   // line at 410: page 1's bottom edge, in the gap; stays
        {405, 2, 2},   // line at 416, in the gap: the current page stays
        {410, 1, 2},   // line at 421
        {5000, 2, 2},  // below everything
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vl::PageAtViewTop(pages, c.position, c.current), c.expected) << c.position;
    }
    // The position is the page top less the 10-pixel gap, 410, and is clamped to the scroll
    // maximum.
    EXPECT_EQ(vl::ScrollPositionOfPage(pages[1], 1000), 410);
    EXPECT_EQ(vl::ScrollPositionOfPage(pages[1], 100), 100);
    // The first page's top of 10 gives position 0.
    EXPECT_EQ(vl::ScrollPositionOfPage(pages[0], 0), 0);
}

TEST(PreviewScrollTest, TheVisibilityCutGrowsWithTheBox) {
    // With a box of 600, a page top of 2000 is the last one still in view.
    EXPECT_TRUE(vl::PageInView(QRect(10, 2000, 100, 100), 600));
    EXPECT_FALSE(vl::PageInView(QRect(10, 2001, 100, 100), 600));
    EXPECT_TRUE(vl::PageInView(QRect(10, 2500, 100, 100), 3000));
    // Above the view, a page whose bottom is at -100 is out, and one whose bottom is at 0 is in.
    EXPECT_FALSE(vl::PageInView(QRect(10, -200, 100, 100), 600));
    EXPECT_TRUE(vl::PageInView(QRect(10, -100, 100, 100), 600));
}

TEST(PreviewCounterTest, CounterTexts) {
    EXPECT_EQ(vl::PageCounterText("Page", 3, 12), "Page 3/12");
    EXPECT_EQ(vl::PageCounterText("Page", 1, 1), "Page 1/1");
    // A total of zero gives an empty counter.
    EXPECT_EQ(vl::PageCounterText("Page", 1, 0), "");
}

}  // namespace
}  // namespace vl_test
