/*
 * Checks how a view maps its layout bounds to device pixels and paints its frame and fill.
 * DeviceBox gives the zoomed and shifted rectangle with its frame width and gaps, without touching
 * the object's own bounds. Draw paints onto a bitmap canvas whose pixels are then sampled, and
 * CoverRegion gives the area the frame lines reach. The fixture prints a 20×10 object at 10,10
 * with all four frame lines in red over a blue fill.
 */
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "tests/engine/view/view_test_support.h"

namespace {

using vl_test::TestView;

// Colours keep red in the low byte and blue in the high byte.
constexpr rtl::TColor kRed = 0x0000FF;
constexpr rtl::TColor kBlue = 0xFF0000;
constexpr rtl::TColor kGreen = 0x00FF00;
constexpr rtl::TColor kWhite = 0xFFFFFF;

class ViewDraw : public ::testing::Test {
protected:
    ViewDraw() {
        vl::DocumentMode = vl::dmPrinting;
        v.SetBounds(10, 10, 20, 10);
        v.FrameTyp = vl::vlftAll;
        v.FrameColor = kRed;
        v.FillColor = kBlue;
    }
    vl_test::ViewGlobalsGuard guard;
    TestView v;
};

// The frame line adds one to each far edge: right 10 + 20 + 1 = 31, bottom 10 + 10 + 1 = 21.
TEST_F(ViewDraw, ScaleAtZoomOneLeavesTheRectangleWithItsFrame) {
    const vl::TvlDeviceBox box = v.DeviceBox();
    EXPECT_EQ(box.DrawRect, (rtl::TRect{10, 10, 31, 21}));
    EXPECT_EQ(box.GapX, 2);
    EXPECT_EQ(box.GapY, 1);
}

// Device left is 10 × 2 + 5 = 25 and top 10 × 2 + 7 = 27; the gaps double and GapX gains one more.
TEST_F(ViewDraw, ScaleAtZoomTwoWidensTheFrameAndInsetsTheRectangle) {
    v.ZoomX = v.ZoomY = 2;
    v.ShiftX = 5;
    v.ShiftY = 7;
    const vl::TvlDeviceBox box = v.DeviceBox();
    EXPECT_EQ(box.Left, 25);
    EXPECT_EQ(box.Top, 27);
    EXPECT_EQ(box.Width, 40);
    EXPECT_EQ(box.Height, 20);
    EXPECT_FLOAT_EQ(box.FrameWidth, 2.0f);
    EXPECT_EQ(box.GapX, 2 * 2 + 1);
    EXPECT_EQ(box.GapY, 1 * 2 + 0);
    // right = 30 * 2 + 5 = 65, bottom = 20 * 2 + 7 = 47; the right and bottom lines take 1.
    EXPECT_EQ(box.DrawRect, (rtl::TRect{25, 27, 65, 47}));
    // The object itself stays in layout units.
    EXPECT_EQ(v.Left, 10);
    EXPECT_EQ(v.GapX, 2);
    EXPECT_FLOAT_EQ(v.FrameWidth, 1.0f);
}

// In design mode zoom and shift are ignored.
TEST_F(ViewDraw, DesignModeDrawsAtZoomOne) {
    vl::DocumentMode = vl::dmDesigning;
    v.ZoomX = v.ZoomY = 3;
    v.ShiftX = 100;
    const vl::TvlDeviceBox box = v.DeviceBox();
    EXPECT_EQ(box.Left, 10);
    EXPECT_EQ(box.ZoomX, 1.0);
    EXPECT_EQ(box.DrawRect, (rtl::TRect{10, 10, 31, 21}));
}

// The frame lines sit on x 10 and 30 and y 10 and 20, and the pixel just past them stays the
// bitmap's white.
TEST_F(ViewDraw, FrameAndFillAtZoomOne) {
    rtl::TBitmap bitmap(60, 40);
    v.Draw(bitmap.Canvas());
    EXPECT_EQ(bitmap.Pixel(20, 15), kBlue);
    EXPECT_EQ(bitmap.Pixel(30, 15), kRed);  // right line
    EXPECT_EQ(bitmap.Pixel(10, 15), kRed);  // left line
    EXPECT_EQ(bitmap.Pixel(20, 20), kRed);  // bottom line
    EXPECT_EQ(bitmap.Pixel(20, 10), kRed);  // top line
    EXPECT_EQ(bitmap.Pixel(31, 15), kWhite);
    EXPECT_EQ(bitmap.Pixel(20, 21), kWhite);
}

// At zoom two with shift five the right line lands at 30 × 2 + 5 = 65 and the bottom at 20 × 2 + 5
// = 45.
TEST_F(ViewDraw, FrameAndFillAtZoomTwo) {
    rtl::TBitmap bitmap(100, 80);
    v.ZoomX = v.ZoomY = 2;
    v.ShiftX = v.ShiftY = 5;
    v.Draw(bitmap.Canvas());
    EXPECT_EQ(bitmap.Pixel(45, 35), kBlue);
    EXPECT_EQ(bitmap.Pixel(65, 35), kRed);
    EXPECT_EQ(bitmap.Pixel(25, 35), kRed);
    EXPECT_EQ(bitmap.Pixel(45, 45), kRed);
    EXPECT_EQ(bitmap.Pixel(70, 35), kWhite);
    EXPECT_EQ(bitmap.Pixel(45, 50), kWhite);
    EXPECT_EQ(v.Left, 10);  // bounds put back after drawing
}

// The designer paints a transparent object white, while a run leaves the green background showing.
TEST_F(ViewDraw, TransparentObjectIsWhiteInTheDesignerAndUnpaintedInARun) {
    v.FillColor = vl::clTransparent;
    v.FrameTyp = 0;
    for (uint8_t mode : {vl::dmDesigning, vl::dmPrinting}) {
        rtl::TBitmap bitmap(60, 40);
        bitmap.Canvas().Brush().SetColor(kGreen);
        bitmap.Canvas().FillRect({0, 0, 60, 40});
        vl::DocumentMode = mode;
        v.Draw(bitmap.Canvas());
        EXPECT_EQ(bitmap.Pixel(20, 15), mode == vl::dmDesigning ? kWhite : kGreen) << int(mode);
    }
}

// With FirstPassMode set, Draw leaves even the fill and frame pixels white.
TEST_F(ViewDraw, FirstPassDrawsNothing) {
    vl::FirstPassMode = true;
    rtl::TBitmap bitmap(60, 40);
    v.Draw(bitmap.Canvas());
    EXPECT_EQ(bitmap.Pixel(20, 15), kWhite);
    EXPECT_EQ(bitmap.Pixel(30, 15), kWhite);
}

// A width-3 top line covers rows 9 to 11 around y 10. Each row must show both red dots and blue
// gaps, and row 8 stays clear.
TEST_F(ViewDraw, WideDottedFrameIsThinDottedLinesSideBySide) {
    v.SetBounds(10, 10, 40, 20);
    v.FrameTyp = vl::vlftTop;
    v.FrameStyle = vl::psDot;
    v.FrameWidth = 3;
    rtl::TBitmap bitmap(70, 40);
    v.Draw(bitmap.Canvas());
    for (int y : {9, 10, 11}) {
        int red = 0, gap = 0;
        for (int x = 12; x < 48; ++x) {
            const rtl::TColor c = bitmap.Pixel(x, y);
            red += c == kRed;
            gap += c == kBlue;
        }
        EXPECT_GT(red, 5) << "row " << y;
        EXPECT_GT(gap, 5) << "row " << y;
    }
    EXPECT_EQ(bitmap.Pixel(30, 8), kWhite);
}

// A double top line of width 2 draws lines at y 8 and 12 with the fill showing at 10 between them.
TEST_F(ViewDraw, DoubleFrameIsTwoLinesWithTheFillBetween) {
    v.SetBounds(10, 10, 40, 20);
    v.FrameTyp = vl::vlftTop;
    v.FrameStyle = vl::psDouble;
    v.FrameWidth = 2;
    rtl::TBitmap bitmap(70, 40);
    v.Draw(bitmap.Canvas());
    EXPECT_EQ(bitmap.Pixel(30, 8), kRed);
    EXPECT_EQ(bitmap.Pixel(30, 10), kBlue);
    EXPECT_EQ(bitmap.Pixel(30, 12), kRed);
}

// Drawing must finish with a huge styled width, and the stored width is not changed.
TEST_F(ViewDraw, AbsurdStyledFrameWidthStillFinishes) {
    v.FrameStyle = vl::psDash;
    v.FrameWidth = 1e7f;
    rtl::TBitmap bitmap(60, 40);
    v.Draw(bitmap.Canvas());
    EXPECT_EQ(v.FrameWidth, 1e7f);
}

// A width-1 frame adds nothing beyond the drawn rectangle, while a solid width of 4 spreads 2
// outside each edge: 10 − 2 = 8 and 31 + 2 = 33.
TEST_F(ViewDraw, CoveredRegionIncludesTheFrameLines) {
    struct Case {
        uint16_t frameTyp;
        uint16_t style;
        float width;
        bool margin;
        rtl::TRect expected;
    };
    const Case cases[] = {
        {0, vl::psSolid, 1, false, {10, 10, 31, 21}},
        {vl::vlftAll, vl::psSolid, 1, false, {10, 10, 31, 21}},
        {vl::vlftAll, vl::psSolid, 4, false, {8, 8, 33, 23}},
        // Double: 3 outside, Round(2.5) = 2 inside (halves to even).
        {vl::vlftAll, vl::psDouble, 2, false, {7, 7, 33, 23}},
        {vl::vlftRight, vl::psSolid, 4, true, {0, 0, 43, 31}},
    };
    for (const Case &c : cases) {
        v.FrameTyp = c.frameTyp;
        v.FrameStyle = c.style;
        v.FrameWidth = c.width;
        EXPECT_EQ(v.CoverRegion(c.margin), QRegion(c.expected.ToQRect())) << c.frameTyp << " " << c.width;
    }
}

}  // namespace
