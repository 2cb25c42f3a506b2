/*
 * Drives a TvlPreviewForm shown to no screen through its zoom menu, page buttons, scroll bar and
 * painting, and checks counter texts, layout rectangles and painted pixels. The pages come from
 * Pages() and are either given directly with HoldPages or swapped out of a report through
 * ExchangeReportPages. SizeWindow has to run before ResetView so the layout is computed for the
 * real page-box size. PaintedBox then grabs the page box to inspect what was drawn. A zoom choice
 * is kept in vl::LastZoom and vl::LastZoomMode, and the next window picks it up from there.
 */
#include "preview/window/preview_form.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>

#include "engine/designer_interface.h"
#include "engine/memo/memo_view.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "preview/controls/toolbar_items.h"
#include "tests/preview/window/window_test_support.h"

namespace vl_test {
namespace {

using vl::TvlPreviewForm;
using vl::ZoomMode;

// Lays the window out at a size, shown to no screen, and the pages with it.
void SizeWindow(TvlPreviewForm &form, int width, int height) {
    // The window is laid out and painted without appearing on any screen.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    form.resize(width, height);
    // Activating the layout first gives the page box its final size before FormResize reads it.
    form.layout()->activate();
    form.FormResize();
}

// Renders the page box into an image so single pixels can be compared.
QImage PaintedBox(TvlPreviewForm &form) {
    return form.PageBox()->grab().toImage();
}

using PreviewFormTest = WindowTest;

TEST_F(PreviewFormTest, ZoomMenuChoosesZoomAndTheNextWindowOpensWithIt) {
    TvlPreviewForm form;
    form.Localize();
    form.HoldPages(Pages({{400, 500}, {400, 500}, {400, 500}}));
    SizeWindow(form, 800, 600);
    // ResetView(true) takes the starting zoom from LastZoom and LastZoomMode, as the second window
    // below shows.
    form.ResetView(true);
    EXPECT_TRUE(form.ZoomItem(100)->isChecked());
    // Tags 1 to 3 are the fitting modes; every other tag is a percentage.
    EXPECT_EQ(form.ZoomItem(1)->text(), "&Page width");
    EXPECT_EQ(form.ZoomItem(3)->text(), "&Two pages");
    EXPECT_EQ(form.ZoomItem(75)->text(), "75%");

    form.ZoomItem(75)->trigger();
    EXPECT_DOUBLE_EQ(form.Zoom(), 0.75);
    EXPECT_TRUE(form.ZoomItem(75)->isChecked());
    EXPECT_FALSE(form.ZoomItem(100)->isChecked());
    EXPECT_EQ(form.ZoomBtn()->Caption(), "75%");
    EXPECT_DOUBLE_EQ(vl::LastZoom, 0.75);
    // A page 400 units wide at 0.75 is drawn 300 pixels wide.
    EXPECT_EQ(form.Layout().pages[0].width(), 300);

    TvlPreviewForm next;
    next.HoldPages(Pages({{400, 500}}));
    SizeWindow(next, 800, 600);
    next.ResetView(true);
    // The second window opens at 75% because the first one stored it in LastZoom.
    EXPECT_DOUBLE_EQ(next.Zoom(), 0.75);
    EXPECT_TRUE(next.ZoomItem(75)->isChecked());

    form.ZoomItem(3)->trigger();
    EXPECT_EQ(form.CurrentZoomMode(), ZoomMode::TwoPages);
    EXPECT_TRUE(form.ZoomItem(3)->isChecked());
    EXPECT_EQ(form.Layout().pagesPerRow, 2);
    EXPECT_EQ(vl::LastZoomMode, ZoomMode::TwoPages);
    const int boxWidth = form.PageBox()->width();
    // Two pages of 400 units, with three 10-pixel gaps, must fit the box width, so the zoom is
    // (boxWidth - 30) / 800.
    EXPECT_DOUBLE_EQ(form.Zoom(), (boxWidth - 30) / 800.0);
}

TEST_F(PreviewFormTest, PagesGoToTheWindowAndBackToTheReport) {
    // The report's list, as the report component keeps it.
    std::unique_ptr<vl::TvlEMFPages> reportList = Pages({{400, 500}, {400, 500}});
    vl::TvlEMFPages *prepared = reportList.get();
    const vl::ExchangePreparedPages previous = vl::ExchangeReportPages;
    // The hook swaps the list it is given into reportList and returns the list reportList held
    // before, so the form and the report trade lists.
    vl::ExchangeReportPages = [&reportList](vl::TvlReport &, std::unique_ptr<vl::TvlEMFPages> pages) {
        std::swap(reportList, pages);
        return pages;
    };
    vl::TvlReport report;
    {
        TvlPreviewForm form;
        // The form gets the prepared list, and the report is left with the list the form handed
        // over, which has no pages.
        form.TakePages(report);
        EXPECT_EQ(form.HeldPages(), prepared);
        EXPECT_EQ(reportList->Count(), 0);
        SizeWindow(form, 600, 400);
        form.ResetView(true);
        EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/2");
        EXPECT_TRUE(form.DeletePageItem()->isEnabled());

        // ReturnPages gives back the very same list object, so the pointer matches the one that
        // was prepared.
        form.ReturnPages();
        EXPECT_EQ(form.HeldPages(), nullptr);
        EXPECT_EQ(reportList.get(), prepared);
        // A second TakePages takes the same prepared list again.
        form.TakePages(report);
        EXPECT_EQ(form.HeldPages(), prepared);
    }
    // Closing the window frees the pages; the report keeps its empty list.
    EXPECT_EQ(reportList->Count(), 0);
    // The global hook is written back by hand because this fixture does not save it.
    vl::ExchangeReportPages = previous;
}

TEST_F(PreviewFormTest, TheZoomButtonDropsTheMenuWithoutThePageItems) {
    TvlPreviewForm form;
    form.HoldPages(Pages({{400, 500}}));
    SizeWindow(form, 800, 600);
    form.EditPageItem()->setVisible(true);
    // The zoom button drops ProcMenu and hides the page-editing items, even the one that was made
    // visible just before.
    form.ZoomBtnClick();
    EXPECT_TRUE(form.ProcMenu()->isVisible());
    EXPECT_FALSE(form.EditPageItem()->isVisible());
    EXPECT_FALSE(form.AddPageItem()->isVisible());
    EXPECT_FALSE(form.DeletePageItem()->isVisible());
    // The popup is hidden so it does not outlive the test.
    form.ProcMenu()->hide();
}

TEST_F(PreviewFormTest, ReportSettingsChooseButtonsAndTheStartingZoom) {
    vl::TvlReport report;
    // Only the buttons whose bits are set in the mask stay visible.
    report.PreviewButtons = vl::PreviewButtonBit(vl::pbZoom) | vl::PreviewButtonBit(vl::pbPrint) |
                            vl::PreviewButtonBit(vl::pbExit);
    report.InitialZoom = vl::pzTwoPages;
    report.GrayedButtons = true;
    TvlPreviewForm form;
    form.TakePages(report);
    form.ApplyReportSettings();

    EXPECT_FALSE(form.ZoomBtn()->isHidden());
    EXPECT_FALSE(form.PrintBtn()->isHidden());
    EXPECT_FALSE(form.ExitBtn()->isHidden());
    EXPECT_TRUE(form.LoadBtn()->isHidden());
    EXPECT_TRUE(form.SaveBtn()->isHidden());
    EXPECT_TRUE(form.FindBtn()->isHidden());
    EXPECT_TRUE(form.HelpBtn()->isHidden());
    EXPECT_TRUE(form.PageSetupBtn()->isHidden());
    EXPECT_TRUE(form.PrintBtn()->isEnabled());  // the fake printers are installed
    EXPECT_TRUE(form.ZoomBtn()->GrayedInactive());
    // The edit-page item is visible exactly when a designer form class is registered.
    EXPECT_TRUE(form.EditPageItem()->isVisible() == static_cast<bool>(vl::DesignerFormClass));
    // InitialZoom pzTwoPages is stored as the remembered mode, so later windows open in it as
    // well.
    EXPECT_EQ(vl::LastZoomMode, ZoomMode::TwoPages);
}

TEST_F(PreviewFormTest, NoPagesAndEmptyPagesShowAnEmptyView) {
    TvlPreviewForm form;
    form.HoldPages(Pages({}));
    // PageWidth with no pages must still lay out without a page to fit.
    vl::LastZoomMode = ZoomMode::PageWidth;
    SizeWindow(form, 800, 600);
    form.ResetView(true);
    // With no pages the counter is blank and there is nothing to scroll.
    EXPECT_EQ(form.PageCounterLabel()->text(), "");
    EXPECT_FALSE(form.VScrollBar()->isEnabled());
    EXPECT_FALSE(PaintedBox(form).isNull());

    TvlPreviewForm flat;
    flat.HoldPages(Pages({{0, 500}, {400, 0}}));
    SizeWindow(flat, 800, 600);
    flat.ResetView(true);
    // Pages with zero width or zero height keep the zoom at 1.0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(flat.Zoom(), 1.0);
    EXPECT_EQ(flat.PageCounterLabel()->text(), "Page 1/2");
    const QImage image = PaintedBox(flat);
    // Pixel (5, 5) lies inside the 10-pixel gap, so it shows the gray background.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0x80, 0x80, 0x80));
}

TEST_F(PreviewFormTest, AWindowNarrowerThanItsMarginsKeepsAPositiveZoom) {
    vl::LastZoomMode = ZoomMode::PageWidth;
    TvlPreviewForm form;
    form.HoldPages(Pages({{758, 1071}}));
    // The window is 30 pixels wide, narrower than its gaps, so PageWidth would give a negative
    // zoom without the lower limit.
    SizeWindow(form, 30, 200);
    form.ResetView(true);
    EXPECT_GT(form.Zoom(), 0.0);
    EXPECT_GE(form.Layout().pages[0].width(), 0);
    EXPECT_FALSE(PaintedBox(form).isNull());
}

TEST_F(PreviewFormTest, PageButtonsMoveTheCounterAndScrollToThePage) {
    TvlPreviewForm form;
    form.HoldPages(Pages({{300, 400}, {300, 400}, {300, 400}}));
    SizeWindow(form, 400, 500);
    form.ResetView(true);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/3");
    form.PgDownClick();
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 2/3");
    // The page is scrolled so that its top sits 10 pixels below the view's top, leaving the gap
    // above it in sight.
    EXPECT_EQ(form.VScrollBar()->value(), form.Layout().pages[1].top() - 10);
    // The drawing offset is the negated scroll position.
    EXPECT_EQ(form.OffsetY(), -form.VScrollBar()->value());
    // Moving the scroll bar back to 0 sets the counter to page 1 again through the scroll handler.
    form.VScrollBar()->setValue(0);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/3");
    form.PgUpClick();
    EXPECT_EQ(form.CurrentPageNo(), 1);
}

TEST_F(PreviewFormTest, APageHasABorderAndAOnePixelShadowOnTheGray) {
    TvlPreviewForm form;
    form.HoldPages(Pages({{200, 300}}));
    SizeWindow(form, 600, 500);
    form.ResetView(true);
    const QRect page = form.Layout().pages[0];
    // At zoom 1 the 200 by 300 unit page is drawn 200 by 300 pixels.
    ASSERT_EQ(page.size(), QSize(200, 300));
    const QImage image = PaintedBox(form);
    const int left = page.left(), top = page.top();
    const int right = left + 200, bottom = top + 300;  // the pixels just past the page
    const QColor black(Qt::black), white(Qt::white), gray(0x80, 0x80, 0x80);

    // The pixel left of the border is background.
    EXPECT_EQ(image.pixelColor(left - 1, top + 50), gray);
    EXPECT_EQ(image.pixelColor(left, top + 50), black);  // border
    EXPECT_EQ(image.pixelColor(left + 50, top), black);
    EXPECT_EQ(image.pixelColor(right - 1, top + 50), black);
    EXPECT_EQ(image.pixelColor(left + 50, bottom - 1), black);
    EXPECT_EQ(image.pixelColor(left + 50, top + 50), white);  // interior
    // The shadow: along the bottom from left + 1 to right, up the right side to top + 2.
    EXPECT_EQ(image.pixelColor(left, bottom), gray);
    EXPECT_EQ(image.pixelColor(left + 1, bottom), black);
    EXPECT_EQ(image.pixelColor(right, bottom), black);
    EXPECT_EQ(image.pixelColor(right, top + 2), black);
    // The shadow runs down the right side from top + 2, so top + 1 stays gray.
    EXPECT_EQ(image.pixelColor(right, top + 1), gray);
    // The shadow is one pixel wide, so the column past it is gray.
    EXPECT_EQ(image.pixelColor(right + 1, top + 50), gray);
    EXPECT_EQ(image.pixelColor(left + 50, bottom + 1), gray);
}

// Appends a text object to the page's stream as the band engine would have written it.
void AppendText(vl::PreparedPageRec &page, int left, int top, int width, int height,
                const std::string &text) {
    // A memo in prepared record mode carries its final text in EvaluatedLines.
    vl::TvlMemoView view;
    view.SetBounds(left, top, width, height);
    view.RecordMode = vl::rmPrepared;
    view.EvaluatedLines.Add(text);
    // Seeking to the end appends the object after any objects already on the page.
    page.Objects.Seek(0, rtl::SeekOrigin::End);
    // A type-code byte comes before the object's saved data.
    vl::WriteByte(page.Objects, view.TypeCode);
    view.SaveToStream(page.Objects);
}

// Checks every pixel of area, with QRect's right() and bottom() included, and reports whether any
// of them is not white.
bool HasInk(const QImage &image, const QRect &area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
        }
    }
    return false;
}

TEST_F(PreviewFormTest, PageObjectsAreDrawnAtTheZoom) {
    auto pages = Pages({{400, 300}});
    // The text box starts at (200, 150) on a 400 by 300 page, which is its lower-right quarter.
    AppendText(pages->PageRec(0), 200, 150, 180, 40, "WWWWWW");
    TvlPreviewForm form;
    form.HoldPages(std::move(pages));
    // LastZoom is set before ResetView so the window opens at 50%.
    vl::LastZoom = 0.5;
    SizeWindow(form, 600, 300);
    form.ResetView(true);
    const QRect page = form.Layout().pages[0];
    // At half size the text box maps to (100, 75) with size 90 by 20, which is the area checked
    // below.
    ASSERT_EQ(page.size(), QSize(200, 150));
    const QImage image = PaintedBox(form);
    // The text sits in the lower right quarter of the page at half size, nowhere else.
    EXPECT_TRUE(HasInk(image, QRect(page.left() + 100, page.top() + 75, 90, 20)));
    // The upper-left area starts 2 pixels in, so the black border is left out of the check.
    EXPECT_FALSE(HasInk(image, QRect(page.left() + 2, page.top() + 2, 90, 70)));
}

TEST_F(PreviewFormTest, APageWithoutItsMarginsIsDrawnIntoThePrintableAreaInsideTheMargins) {
    auto pages = Pages({{400, 300}});
    vl::PreparedPageRec &rec = pages->PageRec(0);
    // Without margins, objects are placed from the printable-area offset plus the page margins.
    rec.UseMargins = false;
    rec.Info.offsetX_units = rec.Info.offsetY_units = 18;
    // The printable area is 364 by 264, inset 18 units on each side.
    rec.Info.printableWidth_units = 400 - 36;
    rec.Info.printableHeight_units = 300 - 36;
    rec.LeftMargin_units = 10;
    rec.TopMargin_units = 20;
    rec.RightMargin_units = 30;
    rec.BottomMargin_units = 40;
    AppendText(rec, 0, 0, 400, 300, "WWWWWWWW");
    TvlPreviewForm form;
    form.HoldPages(std::move(pages));
    SizeWindow(form, 600, 400);
    form.ResetView(true);
    const QRect page = form.Layout().pages[0];
    const QImage image = PaintedBox(form);
    // The objects start at the printable offset plus the margin: 28 across, 38 down.
    EXPECT_FALSE(HasInk(image, QRect(page.left() + 2, page.top() + 2, 24, 150)));
    EXPECT_FALSE(HasInk(image, QRect(page.left() + 2, page.top() + 2, 150, 34)));
    EXPECT_TRUE(HasInk(image, QRect(page.left() + 28, page.top() + 38, 150, 40)));
}

TEST_F(PreviewFormTest, APageScrolledOutOfViewGivesItsObjectsBack) {
    auto pages = Pages({{400, 1500}, {400, 1500}});
    AppendText(pages->PageRec(0), 20, 20, 180, 40, "Top");
    TvlPreviewForm form;
    form.HoldPages(std::move(pages));
    SizeWindow(form, 600, 400);
    form.ResetView(true);
    // Painting loads the objects of each page in view.
    PaintedBox(form);
    EXPECT_TRUE(form.HeldPages()->PageRec(0).Visible);
    EXPECT_NE(form.HeldPages()->PageRec(0).Page, nullptr);

    // Page 2 starts 1520 units down, so scrolling to it moves the 1500-unit page 1 out of view.
    form.PgDownClick();
    PaintedBox(form);
    EXPECT_EQ(form.CurrentPageNo(), 2);
    EXPECT_FALSE(form.HeldPages()->PageRec(0).Visible);
    // A page that leaves the view is marked invisible and its loaded objects are released.
    EXPECT_EQ(form.HeldPages()->PageRec(0).Page, nullptr);
    EXPECT_TRUE(form.HeldPages()->PageRec(1).Visible);
}

TEST_F(PreviewFormTest, PagesFarDownATallWindowAreDrawn) {
    TvlPreviewForm form;
    form.HoldPages(Pages({{500, 1200}, {500, 1200}, {500, 1200}}));
    // The window is 3800 pixels tall, so the page box reaches past the third page's top.
    SizeWindow(form, 600, 3800);
    form.ResetView(true);
    ASSERT_GT(form.PageBox()->height(), 3700);
    const QRect third = form.Layout().pages[2];
    ASSERT_GT(third.top(), 2000);
    const QImage image = PaintedBox(form);
    // The visibility cut grows with the box height, so a page more than 2000 pixels down is still
    // drawn.
    EXPECT_TRUE(form.HeldPages()->PageRec(2).Visible);
    EXPECT_EQ(image.pixelColor(third.left() + 50, third.top() + 50), QColor(Qt::white));
}

}  // namespace
}  // namespace vl_test
