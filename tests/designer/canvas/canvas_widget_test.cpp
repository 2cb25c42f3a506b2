/*
 * Checks that the designer canvas draws selection handles and rectangle feedback straight onto its
 * backing image, erases them by drawing them again, and ends up with the same pixels a full
 * repaint would give. The first two tests work through a shown TvlDesignerForm on the fixture's
 * report; the third drives a bare TvlDesignerPage whose preferences, page and size are set by
 * hand. copy() takes snapshots, which are then compared after each step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "designer/canvas/designer_page.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "tests/designer/canvas/canvas_fixture.h"

using namespace vl;

namespace {

class CanvasWidgetTest : public vl_test::CanvasFixture {
protected:
    // The backing image need not start at the canvas's origin, so BackingOrigin is subtracted to
    // let the tests use canvas coordinates.
    static QRgb At(const TvlDesignerPage &canvas, int x, int y) {
        return canvas.BackingImage().pixel(QPoint(x, y) - canvas.BackingOrigin());
    }
    // The designer on the fixture's report, shown, its page drawn.
    static std::unique_ptr<TvlDesignerForm> ShownDesigner() {
        auto form = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form->resize(900, 700);
        form->show();
        // Lets the pending show and resize events run before RepaintPage draws the page.
        QApplication::processEvents();
        form->RepaintPage();
        return form;
    }
};

}  // namespace

TEST_F(CanvasWidgetTest, AChangeRepaintsTheObjectWhereItNowIs) {
    TvlPage &page = Page();
    auto &memo = static_cast<TvlMemoView &>(*page.Add(std::make_unique<TvlMemoView>()));
    memo.SetBounds(10, 10, 100, 20);
    memo.FrameTyp = vlftAll;
    const std::unique_ptr<TvlDesignerForm> shown = ShownDesigner();
    TvlDesignerForm &form = *shown;
    TvlDesignerPage &canvas = *form.PageCanvas();
    ASSERT_FALSE(canvas.BackingImage().isNull());
    // The memo spans x 10 .. 110, and with every frame line on, (10, 15) lies on its left line.
    EXPECT_EQ(At(canvas, 10, 15), qRgb(0, 0, 0));  // the frame's left edge

    const QImage plain = canvas.BackingImage().copy();

    // A new selection is told to the canvas, which draws its handles without a repaint, pixel
    // for pixel as a repaint draws them.
    form.Document().Select({&memo});
    const QImage withHandles = canvas.BackingImage().copy();
    EXPECT_NE(withHandles, plain);
    form.RepaintPage();
    EXPECT_EQ(canvas.BackingImage(), withHandles);

    // The move is bracketed by BeforeChange and AfterChange, and after them the old place is white
    // and the frame shows at x 202 without a full repaint.
    form.BeforeChange();
    memo.Left = 202;
    form.AfterChange();
    EXPECT_EQ(At(canvas, 10, 15), qRgb(255, 255, 255));
    EXPECT_EQ(At(canvas, 202, 15), qRgb(0, 0, 0));
    const QImage moved = canvas.BackingImage().copy();
    form.RepaintPage();
    EXPECT_EQ(canvas.BackingImage(), moved) << "no handle left behind where the object was";

    // Cleared: the handles are erased by drawing them again, and the page is as before.
    form.Document().ClearSelection();
    memo.Left = 10;
    // With nothing selected and the memo back at 10, the repaint must give exactly the first
    // image.
    form.RepaintPage();
    EXPECT_EQ(canvas.BackingImage(), plain);
    form.Document().Select({&memo});
    form.Document().ClearSelection();
    EXPECT_EQ(canvas.BackingImage(), plain);
}

TEST_F(CanvasWidgetTest, APressHidesTheHandlesAndTheReleaseBringsThemBack) {
    TvlPage &page = Page();
    auto &memo = static_cast<TvlMemoView &>(*page.Add(std::make_unique<TvlMemoView>()));
    memo.SetBounds(10, 10, 100, 20);
    const std::unique_ptr<TvlDesignerForm> shown = ShownDesigner();
    TvlDesignerForm &form = *shown;
    TvlDesignerPage &canvas = *form.PageCanvas();
    const QImage plain = canvas.BackingImage().copy();
    form.Document().Select({&memo});
    const QImage withHandles = canvas.BackingImage().copy();

    // While the button is down the handles are taken off; releasing it must draw them back to the
    // same pixels.
    canvas.SetButtonDown(true);
    EXPECT_EQ(canvas.BackingImage(), plain);
    form.RepaintPage();
    EXPECT_EQ(canvas.BackingImage(), plain) << "a repaint while the button is down draws no handles";
    canvas.SetButtonDown(false);
    EXPECT_EQ(canvas.BackingImage(), withHandles);
}

TEST_F(CanvasWidgetTest, FeedbackIsDrawnOnTheBackingImageAndErasedByDrawingItAgain) {
    TvlPage &page = Page();
    Add<vl_test::FilledBox>(page, 20, 20, 40, 30, rtl::clRed);
    TvlDesignerPage canvas;
    TvlDesignerPrefs prefs;
    canvas.SetPrefs(&prefs);
    canvas.SetPage(&page);
    canvas.PlacePagePanel({QSize(900, 700)});
    canvas.DrawPage();
    const QImage before = canvas.BackingImage().copy();
    EXPECT_EQ(canvas.BackingImage().size(), canvas.size());  // no scroll area: all of it shows

    // A second drawing of the same rectangle restores the image, so the feedback needs no saved
    // background.
    canvas.DrawXorRect({10, 10, 80, 70});
    EXPECT_NE(canvas.BackingImage(), before);
    canvas.DrawXorRect({10, 10, 80, 70});
    EXPECT_EQ(canvas.BackingImage(), before);

    // While painting is suspended, a drawing leaves the backing image untouched.
    canvas.PaintSuspended = true;
    canvas.DrawXorRect({10, 10, 80, 70});
    EXPECT_EQ(canvas.BackingImage(), before);
}
