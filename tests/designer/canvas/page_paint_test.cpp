/*
 * Tests the canvas painting helpers by drawing on white QImages and reading pixels back. It covers
 * XOR feedback that a second pass undoes, grid dots, margin and column outlines, which columns an
 * area meets, and the object painting that shows nothing under an object above. Each drawing goes
 * through a painter canvas opened for that one call, and the fixture's boxes count how often they
 * are drawn.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "designer/canvas/page_paint.h"
#include "designer/document/selection.h"
#include "engine/page/page_columns.h"
#include "engine/printer/geometry_limits.h"
#include "platform/graphics/painter_canvas.h"
#include "tests/designer/canvas/canvas_fixture.h"

using namespace vl;

namespace {

class PagePaintTest : public vl_test::CanvasFixture {
protected:
    // Draws with a canvas on the image, as the canvas widget draws on its backing image.
    template <typename Draw>
    static void On(QImage &image, Draw draw) {
        // The painter lives only for the call, so painting on the image has ended before the test
        // reads its pixels.
        QPainter painter(&image);
        rtl::TPainterCanvas canvas(painter, 96);
        draw(canvas);
    }

    // A look with the grid on or off at the given step, for a page that is not a report page.
    static TvlPagePaintLook Look(bool grid, int step) {
        TvlPagePaintLook look;
        look.GridShow = grid;
        look.GridSize = step;
        look.ReportPage = false;
        return look;
    }
};

}  // namespace

TEST_F(PagePaintTest, FeedbackDrawnTwiceLeavesTheImageAsItWas) {
    TvlPage &page = Page();
    auto &box = Add<vl_test::FilledBox>(page, 20, 20, 40, 30, rtl::clRed);
    auto &thin = Add<vl_test::FilledBox>(page, 80, 20, 0, 30, rtl::clBlue);
    TvlSelection selection;
    selection.Add(&Add<vl_test::FilledBox>(page, 30, 40, 40, 30, rtl::clLime));
    selection.Add(&box);
    selection.Add(&thin);
    QImage image = WhiteImage(120, 90);
    On(image, [&](rtl::TCanvas &canvas) {
        // The objects are painted first, so the feedback is drawn over coloured pixels as well as
        // white ones.
        DrawPageObjects(canvas, page, kDrawAllObjects, QRegion(0, 0, 120, 90), QRect(0, 0, 120, 90),
                        Look(true, 4));
    });
    const QImage before = image.copy();

    const auto feedback = [&](rtl::TCanvas &canvas) {
        DrawXorRect(canvas, {5, 5, 70, 60});
        // The feedback includes rectangles one pixel wide or tall and the outline of a zero-width
        // object, and these must come off on the second pass as well.
        DrawXorRect(canvas, {90, 5, 91, 60});
        DrawXorRect(canvas, {5, 80, 100, 81});
        DrawObjectOutline(canvas, box, selection);
        DrawObjectOutline(canvas, thin, selection);
        DrawLinePreview(canvas, {10, 10, 100, 20}, 3);
        DrawSplitLine(canvas, {60, 10, 60, 80});
        DrawPageHandles(canvas, page, selection, &box);
    };
    On(image, feedback);
    EXPECT_NE(image, before);
    // XOR drawn a second time with the same calls restores every pixel of the image.
    On(image, feedback);
    EXPECT_EQ(image, before);
}

TEST_F(PagePaintTest, GridStepsDrawTheirDots) {
    struct Case {
        int step;
        std::vector<QPoint> black;
        std::vector<QPoint> white;
    };
    // Dots fall on multiples of the step in both directions. With 18, (18,18) and (36,18) are
    // dotted while (9,9) and (17,18) stay white.
    const Case cases[] = {
        {4, {{0, 0}, {4, 0}, {0, 4}, {8, 12}, {36, 36}}, {{2, 0}, {1, 1}, {4, 2}}},
        {8, {{0, 0}, {8, 0}, {8, 8}, {32, 16}}, {{4, 0}, {0, 4}, {4, 4}}},
        {18, {{0, 0}, {18, 0}, {18, 18}, {36, 18}}, {{4, 0}, {8, 8}, {9, 9}, {17, 18}}},
    };
    for (const Case &c : cases) {
        QImage image = WhiteImage(40, 40);
        On(image, [&](rtl::TCanvas &canvas) {
            DrawPageBackground(canvas, QRegion(0, 0, 40, 40), QRect(0, 0, 40, 40), Look(true, c.step));
        });
        for (QPoint p : c.black)
            EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << c.step << " at " << p.x() << "," << p.y();
        for (QPoint p : c.white)
            EXPECT_TRUE(IsWhite(image, p.x(), p.y())) << c.step << " at " << p.x() << "," << p.y();
    }
    QImage plain = WhiteImage(40, 40);
    On(plain, [&](rtl::TCanvas &canvas) {
        DrawPageBackground(canvas, QRegion(0, 0, 40, 40), QRect(0, 0, 40, 40), Look(false, 4));
    });
    EXPECT_TRUE(IsWhite(plain, 0, 0));
}

TEST_F(PagePaintTest, TheCoarseGridIsDottedOnlyInTheVisiblePart) {
    QImage image = WhiteImage(80, 80);
    On(image, [&](rtl::TCanvas &canvas) {
        // Only the visible rectangle 20..59 gets dots, yet they stay on multiples of 18 counted
        // from 0. So (36,36) and (54,54) are dotted inside it, while (18,18) and (72,72) outside
        // it stay white.
        DrawPageBackground(canvas, QRegion(0, 0, 80, 80), QRect(20, 20, 40, 40), Look(true, 18));
    });
    EXPECT_EQ(image.pixel(36, 36), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(54, 54), qRgb(0, 0, 0));
    EXPECT_TRUE(IsWhite(image, 18, 18));
    EXPECT_TRUE(IsWhite(image, 72, 72));
}

TEST_F(PagePaintTest, MarginsAndColumnsAreOutlined) {
    TvlPage &page = Page();
    page.UseMargins = true;
    page.LeftMargin_units = 36;
    page.TopMargin_units = 36;
    page.RightMargin_units = 36;
    page.BottomMargin_units = 36;
    page.ColumnCount = 2;
    page.ColumnGap_units = 20;
    const int left = page.PrintLeft(), top = page.PrintTop(), right = page.PrintRight(),
              bottom = page.PrintBottom();
    const int height = page.Info.paperHeight_units;
    QImage image = WhiteImage(page.Info.paperWidth_units, height);
    On(image, [&](rtl::TCanvas &canvas) { DrawPageMargins(canvas, page, height); });

    const QRgb gray = qRgb(128, 128, 128);
    // Margin lines are gray and sit on the print limits, with the right and bottom ones on the
    // last pixel inside, at right - 1 and bottom - 1.
    EXPECT_EQ(image.pixel(left, top + 50), gray);
    EXPECT_EQ(image.pixel(right - 1, top + 50), gray);
    EXPECT_EQ(image.pixel(left + 50, bottom - 1), gray);
    EXPECT_TRUE(IsWhite(image, left + 50, top + 50));

    // The two columns share the print width less one gap of 20.
    EXPECT_EQ(page.ColumnWidth_units, (right - left - 20) / 2);
    // The second column's left edge is dotted: some pixels drawn, some not.
    const int second = left + page.ColumnWidth_units + 20;
    int drawn = 0;
    // Between 5 and 30 gray pixels over 30 rows tells a dotted edge apart from a solid one or a
    // missing one.
    for (int y = top + 10; y < top + 40; ++y) drawn += image.pixel(second, y) == gray;
    EXPECT_GT(drawn, 5);
    EXPECT_LT(drawn, 30);
}

TEST(PageColumns, OnlyTheColumnsMeetingTheAreaAreTaken) {
    struct Case {
        const char *what;
        int64_t left, width, gap, count;
        QRect area;
        int64_t first, last;
    };
    const int64_t most = kMaxGeometry_units;
    // Columns run from left at a stride of width plus gap, each covering its right edge too, and
    // Last is one past the final column met. With left 18 and width 10 the first column covers
    // 18..28, so an area at 28 still meets it, and the next begins at 33.
    const Case cases[] = {
        {"no area: all", 18, 10, 5, 100, QRect(), 0, 100},
        {"left of the first", 18, 10, 5, 100, QRect(0, 0, 18, 9), 0, 0},
        {"the first's left edge", 18, 10, 5, 100, QRect(18, 0, 1, 9), 0, 1},
        {"the first's right edge", 18, 10, 5, 100, QRect(28, 0, 5, 9), 0, 1},
        {"the second's left edge", 18, 10, 5, 100, QRect(33, 0, 1, 9), 1, 2},
        {"right of the last", 18, 10, 5, 100, QRect(2000, 0, 9, 9), 100, 100},
        {"the reader's cap, one unit each", 18, 1, 0, most, QRect(100, 0, 50, 9), 81, 132},
        {"the largest gap", 0, 1, most, most, QRect(0, 0, 1000, 9), 0, 1},
        {"far out near int's limit", 0, 1, most, most, QRect(2'147'192'878, 0, 10, 9), 5326, 5327},
        {"overlapping columns step left", 100, 10, -20, 5, QRect(85, 0, 1, 9), 2, 3},
        {"columns on top of each other", 5, 3, -3, 7, QRect(6, 0, 1, 9), 0, 7},
        {"beside columns on top of each other", 5, 3, -3, 7, QRect(20, 0, 1, 9), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One-unit columns from 18 with no gap each cover 18 + i..19 + i, so the area 100..149
        // meets columns 81 through 131. A stride of -10 places columns at 100, 90, 80, so x 85
        // meets only column 2. A stride of zero stacks all seven at 5..8.
        const TvlColumnSpan span = ColumnsMeeting(c.left, c.width, c.gap, c.count, c.area);
        EXPECT_EQ(span.First, c.first);
        EXPECT_EQ(span.Last, c.last);
    }
}

// The reader keeps up to its cap of columns and of gap: drawn, they are bounded to what fits
// the page, with no arithmetic leaving its type.
TEST_F(PagePaintTest, ColumnsOfTheReadersCapAreDrawnAsManyAsFit) {
    TvlPage &page = Page();
    page.UseMargins = true;
    const int height = page.Info.paperHeight_units;
    QImage image = WhiteImage(page.Info.paperWidth_units, height);
    for (const int32_t gap : {0, kMaxGeometry_units, -kMaxGeometry_units}) {
        SCOPED_TRACE(gap);
        page.ColumnCount = kMaxGeometry_units;
        page.ColumnGap_units = gap;
        On(image,
           [&](rtl::TCanvas &canvas) { DrawPageMargins(canvas, page, height, QRect(0, 0, 200, 200)); });
        // Whatever the gap, drawing leaves the column count as it was set and sets the width to
        // FittingColumnWidth's value, which is at least 1.
        EXPECT_EQ(page.ColumnWidth_units, FittingColumnWidth(page));
        EXPECT_GE(page.ColumnWidth_units, 1);
        EXPECT_EQ(page.ColumnCount, kMaxGeometry_units);
    }
}

TEST_F(PagePaintTest, AnObjectIsNotPaintedUnderTheOneAboveIt) {
    TvlPage &page = Page();
    auto &lower = Add<vl_test::FilledBox>(page, 10, 10, 40, 40, rtl::clRed);
    auto &upper = Add<vl_test::FilledBox>(page, 30, 30, 40, 40, rtl::clBlue);
    auto &apart = Add<vl_test::FilledBox>(page, 90, 10, 10, 10, rtl::clLime);
    QImage image = WhiteImage(120, 90);
    On(image, [&](rtl::TCanvas &canvas) {
        DrawPageObjects(canvas, page, kDrawAllObjects, QRegion(0, 0, 120, 90), QRect(0, 0, 120, 90),
                        Look(false, 4));
    });
    EXPECT_EQ(image.pixel(40, 40), qRgb(0, 0, 255));  // the overlap belongs to the upper one
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));
    // The lower box is drawn once, even though the upper one covers part of it.
    EXPECT_EQ(lower.Drawings, 1);

    // Up to the lower object only: the upper one is not drawn but still covers its place.
    image.fill(qRgb(0, 255, 255));
    On(image, [&](rtl::TCanvas &canvas) {
        // The counts and pixels show where drawing stopped: upper's Drawings stays 1 from the
        // first pass, (40,40) keeps the cyan fill and (15,15) turns red again.
        DrawPageObjects(canvas, page, 0, QRegion(0, 0, 120, 90), QRect(0, 0, 120, 90), Look(false, 4));
    });
    EXPECT_EQ(upper.Drawings, 1);
    EXPECT_EQ(image.pixel(40, 40), qRgb(0, 255, 255));
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));

    // A region away from an object leaves it undrawn.
    On(image, [&](rtl::TCanvas &canvas) {
        // The update region of 20 x 20 at 0,60 meets no object, so no count rises; the lower box's
        // 2 comes from the pass before.
        DrawPageObjects(canvas, page, kDrawAllObjects, QRegion(0, 60, 20, 20), QRect(0, 0, 120, 90),
                        Look(false, 4));
    });
    EXPECT_EQ(apart.Drawings, 1);
    EXPECT_EQ(lower.Drawings, 2);
}

TEST_F(PagePaintTest, AOnePixelWideObjectsOutlineIsALine) {
    TvlPage &page = Page();
    auto &thin = Add<vl_test::FilledBox>(page, 20, 10, 0, 30, rtl::clRed);
    auto &low = Add<vl_test::FilledBox>(page, 40, 10, 30, 0, rtl::clRed);
    TvlSelection selection;
    selection.Add(&thin);
    selection.Add(&low);
    QImage image = WhiteImage(100, 60);
    On(image, [&](rtl::TCanvas &canvas) {
        DrawObjectOutline(canvas, thin, selection);
        DrawObjectOutline(canvas, low, selection);
    });
    // A zero-width outline is the single column x = 20 from 10 to 39, and a zero-height one the
    // single row y = 10 from 40 to 69; neither spreads to a neighbouring pixel.
    for (int y = 10; y < 40; ++y) EXPECT_FALSE(IsWhite(image, 20, y)) << y;
    EXPECT_TRUE(IsWhite(image, 21, 20));
    EXPECT_TRUE(IsWhite(image, 20, 41));
    for (int x = 40; x < 70; ++x) EXPECT_FALSE(IsWhite(image, x, 10)) << x;
    EXPECT_TRUE(IsWhite(image, 50, 11));
}

namespace {

// A box that also draws past its right edge, as a thick frame or a long text does.
class OverflowingBox : public vl_test::FilledBox {
public:
    using Overflow = std::function<void(rtl::TCanvas &, const TvlView &)>;
    OverflowingBox(int left, int top, int width, int height, Overflow overflow)
        : FilledBox(left, top, width, height, rtl::clRed), overflow_(std::move(overflow)) {}
    // Paints the box as usual, then runs the overflow drawing on the same canvas on top of it.
    void Draw(rtl::TCanvas &canvas) override {
        FilledBox::Draw(canvas);
        overflow_(canvas, *this);
    }

private:
    Overflow overflow_;
};

}  // namespace

// The lower box draws 8 pixels past its right edge, across a gap of 3 pixels and into the
// box above it: the gap shows the drawing, the upper box hides the rest. Each kind of
// drawing call takes its own way to the page's canvas.
TEST_F(PagePaintTest, DrawingPastAnObjectStopsAtTheObjectAbove) {
    struct Case {
        const char *name;
        OverflowingBox::Overflow overflow;
    };
    // One past the box's right edge: 10 + 29 + 1 = 40. Every drawing therefore reaches x 48,
    // across the gap 40..42 and into the upper box at 43.
    const auto right = [](const TvlView &v) { return v.Left + v.Width + 1; };
    const Case cases[] = {
        {"line",
         [&](rtl::TCanvas &c, const TvlView &v) {
             c.Pen().SetColor(rtl::clGreen);
             c.Pen().SetWidth(3);
             c.MoveTo(v.Left, v.Top + 10);
             c.LineTo(right(v) + 8, v.Top + 10);
         }},
        {"fill",
         [&](rtl::TCanvas &c, const TvlView &v) {
             c.Brush().SetColor(rtl::clGreen);
             c.FillRect({v.Left, v.Top + 8, right(v) + 8, v.Top + 13});
         }},
        {"clipped text",
         [&](rtl::TCanvas &c, const TvlView &v) {
             c.Brush().SetColor(rtl::clGreen);
             c.Font().SetColor(rtl::clGreen);
             c.Font().SetHeight(-20);
             // Clipped text is limited to the same rectangle as the fill, which reaches x 48.
             c.ExtTextOut(v.Left, v.Top, rtl::TTextOutOptions{.Clipped = true, .Opaque = true},
                          {v.Left, v.Top + 8, right(v) + 8, v.Top + 13}, "WWWWWW");
         }},
        {"text",
         [&](rtl::TCanvas &c, const TvlView &v) {
             c.Brush().SetColor(rtl::clGreen);
             c.SetBkMode(rtl::TBkMode::Opaque);
             c.Font().SetColor(rtl::clGreen);
             // Unclipped text starts 20 before the gap and runs far past it.
             c.TextOut(right(v) - 20, v.Top + 5, "MMMMMMMMMMMM");
         }},
    };
    // A rectangular update region and one of two rectangles go different ways.
    const QRegion updates[] = {QRegion(0, 0, 100, 50), QRegion(0, 0, 100, 41).united(QRegion(0, 0, 20, 50))};
    for (const QRegion &update : updates)
        for (const Case &c : cases) {
            TvlPage &page = Page();
            Add<OverflowingBox>(page, 10, 10, 29, 20, c.overflow);      // covers x 10..39
            Add<vl_test::FilledBox>(page, 43, 0, 30, 40, rtl::clBlue);  // covers x 43..73
            QImage image = WhiteImage(100, 50);
            On(image, [&](rtl::TCanvas &canvas) {
                DrawPageObjects(canvas, page, kDrawAllObjects, update, QRect(0, 0, 100, 50), Look(false, 4));
            });
            // The lower box's own fill survives at a point none of the overflow drawings reach.
            EXPECT_EQ(image.pixel(20, 11), qRgb(255, 0, 0)) << c.name;
            bool gapDrawn = false;
            for (int x = 40; x < 43; ++x)
                for (int y = 15; y < 25; ++y) gapDrawn |= !IsWhite(image, x, y);
            EXPECT_TRUE(gapDrawn) << c.name;
            // Every pixel of the upper box must stay blue under both update regions and every kind
            // of drawing call.
            for (int x = 43; x <= 73; ++x)
                for (int y = 0; y <= 40; ++y)
                    ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 255))
                        << c.name << " in " << update.rectCount() << " at " << x << "," << y;
            page.Clear();
        }
}
