/*
 * Checks the pixels a TBitmap's canvas leaves for lines, rectangles, pens, brushes, images, clips
 * and text, always by reading colours back from the bitmap. Three helpers read ink as anything not
 * white, so every test starts from a new bitmap that is white all over. Row turns one row into a
 * '.'/'#' string for readable failures, and InkBounds gives the box around all ink. Each test
 * draws on the canvas and then compares single pixels, rows or that box with what is expected.
 */
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"

namespace rtl {
namespace {

// Anything that is not clWhite counts as ink, so the tests rely on a fresh bitmap being white
// everywhere.
bool IsWhite(TBitmap &bitmap, int x, int y) {
    return bitmap.Pixel(x, y) == clWhite;
}

// The columns of row y that are not white, as a string of '#' and '.', for readable failures.
std::string Row(TBitmap &bitmap, int y, int fromX, int toX) {
    std::string row;
    // For example, "..##" means columns fromX+2 and fromX+3 carry ink.
    for (int x = fromX; x < toX; ++x) row += IsWhite(bitmap, x, y) ? '.' : '#';
    return row;
}

// The bounds of the pixels that are not white, right and bottom exclusive.
TRect InkBounds(TBitmap &bitmap) {
    // The box starts inverted so that the first ink pixel sets all four sides. With no ink it
    // stays inverted and Right stays 0, which the zero-length line test checks.
    TRect bounds{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (!IsWhite(bitmap, x, y)) {
                bounds.Left = std::min(bounds.Left, x);
                bounds.Top = std::min(bounds.Top, y);
                bounds.Right = std::max(bounds.Right, x + 1);
                bounds.Bottom = std::max(bounds.Bottom, y + 1);
            }
    return bounds;
}

// In every direction LineTo inks the start pixel, stops one step short of the end point, and still
// moves PenPos onto that end point.
TEST(CanvasPixels, LineToLeavesOutTheEndPixel) {
    struct Case {
        QPoint from, to;
        QPoint lastDrawn, firstLeftOut;
    };
    // lastDrawn is one step back from `to` along the line. For example, the diagonal from (1,1) to
    // (7,7) inks (6,6) and leaves (7,7) white.
    const Case cases[] = {
        {{2, 5}, {8, 5}, {7, 5}, {8, 5}},  // right
        {{8, 5}, {2, 5}, {3, 5}, {2, 5}},  // left
        {{5, 1}, {5, 9}, {5, 8}, {5, 9}},  // down
        {{1, 1}, {7, 7}, {6, 6}, {7, 7}},  // diagonal
    };
    for (const Case &c : cases) {
        TBitmap bitmap(12, 12);
        bitmap.Canvas().MoveTo(c.from.x(), c.from.y());
        bitmap.Canvas().LineTo(c.to.x(), c.to.y());
        EXPECT_FALSE(IsWhite(bitmap, c.from.x(), c.from.y())) << c.from.x() << "," << c.from.y();
        EXPECT_FALSE(IsWhite(bitmap, c.lastDrawn.x(), c.lastDrawn.y())) << c.to.x() << "," << c.to.y();
        EXPECT_TRUE(IsWhite(bitmap, c.firstLeftOut.x(), c.firstLeftOut.y())) << c.to.x() << "," << c.to.y();
        EXPECT_EQ(bitmap.Canvas().PenPos(), c.to);
    }
}

TEST(CanvasPixels, FillRectAndRectangleExcludeRightAndBottom) {
    TBitmap bitmap(20, 20);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect({2, 3, 6, 7});
    EXPECT_EQ(InkBounds(bitmap), (TRect{2, 3, 6, 7}));
    EXPECT_EQ(bitmap.Pixel(5, 6), clRed);

    TBitmap framed(20, 20);
    framed.Canvas().Brush().SetColor(clYellow);
    // Rectangle(2,2,8,6) draws its pen border up to column 7 and row 5 and fills the inside with
    // the brush.
    framed.Canvas().Rectangle(2, 2, 8, 6);
    EXPECT_EQ(InkBounds(framed), (TRect{2, 2, 8, 6}));
    EXPECT_EQ(framed.Pixel(7, 3), clBlack);   // the pen on the last column
    EXPECT_EQ(framed.Pixel(4, 3), clYellow);  // the brush inside

    TBitmap frame(20, 20);
    frame.Canvas().Brush().SetColor(clBlue);
    // FrameRect draws a one-pixel border in the brush colour over columns and rows 1 to 4, so row
    // 5 stays white.
    frame.Canvas().FrameRect({1, 1, 5, 5});
    EXPECT_EQ(Row(frame, 1, 0, 6), ".####.");
    EXPECT_EQ(Row(frame, 2, 0, 6), ".#..#.");
    EXPECT_EQ(Row(frame, 5, 0, 6), "......");
}

TEST(CanvasPixels, DashedPenLeavesGapsAndWidePenDrawsSolid) {
    TBitmap bitmap(60, 10);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Pen().SetStyle(TPenStyle::Dash);
    canvas.Brush().SetStyle(TBrushStyle::Clear);
    canvas.MoveTo(0, 2);
    canvas.LineTo(50, 2);
    // The dash pattern starts on: columns 0–17 are inked, 18–23 are a gap, and the next dash
    // begins at column 24.
    EXPECT_EQ(Row(bitmap, 2, 0, 26), std::string(18, '#') + std::string(6, '.') + "##");

    canvas.Pen().SetStyle(TPenStyle::Dot);
    canvas.Brush().SetStyle(TBrushStyle::Solid);
    canvas.Brush().SetColor(clRed);  // opaque background: gaps in the brush colour
    canvas.MoveTo(0, 5);
    canvas.LineTo(12, 5);
    // With the dot pattern, pixel 1 falls on a dot and pixel 4 in a gap, which a solid brush
    // paints red.
    EXPECT_EQ(bitmap.Pixel(1, 5), clBlack);
    EXPECT_EQ(bitmap.Pixel(4, 5), clRed);

    canvas.Pen().SetWidth(3);
    canvas.Pen().SetStyle(TPenStyle::Dash);
    canvas.MoveTo(2, 8);
    canvas.LineTo(40, 8);
    // At width 3 the dash style is ignored: columns 2 to 39 are all inked, and the end pixel 40 is
    // left out.
    EXPECT_EQ(Row(bitmap, 8, 2, 40), std::string(38, '#'));
}

TEST(CanvasPixels, WidePenDrawsADotForAZeroLengthLine) {
    TBitmap bitmap(20, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.MoveTo(10, 10);
    canvas.LineTo(10, 10);
    EXPECT_EQ(InkBounds(bitmap).Right, 0);  // a one-pixel pen draws nothing
    canvas.Pen().SetWidth(5);
    // A width-5 pen draws a round dot at the point. The width is checked between 4 and 6 to allow
    // for rounding.
    canvas.LineTo(10, 10);
    const TRect dot = InkBounds(bitmap);
    EXPECT_GE(dot.Width(), 4);
    EXPECT_LE(dot.Width(), 6);
    EXPECT_FALSE(IsWhite(bitmap, 10, 10));
}

TEST(CanvasPixels, PatternBrushAndImagesFillTheirRectangles) {
    QImage checker(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.setPixelColor(x, y, ColorToQColor((x + y) % 2 ? clSilver : clWhite));
    TBitmap bitmap(20, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush().SetPattern(checker);
    // The pattern is tiled from the canvas origin, so pixel (x,y) takes the checker colour at
    // (x%8, y%8): (9,0) gives 9, odd, so silver; (10,3) gives 13, also silver.
    canvas.FillRect({0, 0, 16, 4});
    EXPECT_EQ(bitmap.Pixel(0, 0), clWhite);
    EXPECT_EQ(bitmap.Pixel(9, 0), clSilver);  // tiled from the origin
    EXPECT_EQ(bitmap.Pixel(10, 3), clSilver);

    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The 2×2 image is stretched over the 6×4 rectangle with right and bottom exclusive, so (9,11)
    // is the last red pixel and (10,11) stays white.
    canvas.StretchDraw({4, 8, 10, 12}, red);
    EXPECT_EQ(InkBounds(bitmap).Bottom, 12);
    EXPECT_EQ(bitmap.Pixel(9, 11), clRed);
    EXPECT_EQ(bitmap.Pixel(10, 11), clWhite);
}

TEST(CanvasPixels, CallerPainterKeepsItsOwnClip) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 0, 10, 20));
        TPainterCanvas canvas(painter, 96);
        canvas.Brush().SetColor(clBlack);
        // The canvas clip is intersected with the painter's own x<10 clip, leaving x 5–9 and y
        // 0–9. That is why (12,2) and (7,12) stay white.
        canvas.SetClipRect({5, 0, 20, 10});
        canvas.FillRect({0, 0, 20, 20});
        // RemoveClip drops only the canvas's clip: the caller's x<10 clip still keeps (12,15)
        // white.
        canvas.RemoveClip();
        canvas.FillRect({0, 15, 20, 16});
    }
    EXPECT_EQ(image.pixelColor(7, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 2), QColor(Qt::white));  // outside the caller's clip
    EXPECT_EQ(image.pixelColor(7, 12), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 15), QColor(Qt::white));
}

TEST(CanvasPixels, XorPenTwiceRestoresAndNotPenInverts) {
    TBitmap bitmap(20, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush().SetColor(clSilver);
    canvas.FillRect({0, 0, 20, 10});
    canvas.Pen().SetMode(TPenMode::Xor);
    canvas.Pen().SetColor(clWhite);
    canvas.MoveTo(0, 5);
    canvas.LineTo(20, 5);
    // XOR with white flips every bit of each channel. The second identical line flips them back to
    // silver.
    EXPECT_EQ(bitmap.Pixel(3, 5), RGBColor(0x3F, 0x3F, 0x3F));
    canvas.MoveTo(0, 5);
    canvas.LineTo(20, 5);
    EXPECT_EQ(bitmap.Pixel(3, 5), clSilver);

    canvas.Pen().SetMode(TPenMode::Not);
    canvas.MoveTo(0, 12);
    canvas.LineTo(20, 12);
    // The Not pen inverts the white pixels of row 12, which the silver fill did not cover, to
    // black.
    EXPECT_EQ(bitmap.Pixel(3, 12), clBlack);
}

TEST(CanvasPixels, ClipRegionCutsDrawing) {
    TBitmap bitmap(20, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush().SetColor(clBlack);
    canvas.SetClipRect({0, 0, 10, 20});
    // {0,0,10,20} ∩ {5,0,20,20} gives {5,0,10,20}, and the exclusion cuts out 5–9 × 5–9. So row 2
    // inks columns 5–9 and row 7 inks nothing, while ClipBox reports the bounding box without the
    // hole.
    canvas.IntersectClipRect({5, 0, 20, 20});
    canvas.ExcludeClipRect({5, 5, 10, 10});
    canvas.FillRect({0, 0, 20, 20});
    EXPECT_EQ(Row(bitmap, 2, 0, 12), ".....#####..");
    EXPECT_EQ(Row(bitmap, 7, 0, 12), "............");
    EXPECT_EQ(canvas.ClipBox(), (TRect{5, 0, 10, 20}));

    canvas.RemoveClip();
    canvas.FillRect({0, 19, 20, 20});
    EXPECT_EQ(Row(bitmap, 19, 0, 20), std::string(20, '#'));

    TBitmap textBitmap(80, 30);
    TCanvas &textCanvas = textBitmap.Canvas();
    textCanvas.Brush().SetStyle(TBrushStyle::Clear);
    textCanvas.Font().SetHeight(-20);
    // The text would run past x 12 but is cut there; ink beyond column 8 shows it was drawn and
    // not dropped.
    textCanvas.TextRect({0, 0, 12, 30}, 2, 2, "WWWW");
    EXPECT_EQ(InkBounds(textBitmap).Right <= 12, true);
    EXPECT_GT(InkBounds(textBitmap).Right, 8);
}

TEST(CanvasPixels, RotatedTextRunsUpwardFromItsPoint) {
    TBitmap bitmap(60, 120);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Brush().SetStyle(TBrushStyle::Clear);
    canvas.Font().SetHeight(-16);
    canvas.Font().SetOrientation(900);
    const std::string text = "Rotated";
    // Width and height are measured along the text, so once the text is turned the width runs up
    // the bitmap and the height runs across it.
    const int widthPx = canvas.TextWidth(text);
    const int heightPx = canvas.TextHeight(text);
    canvas.TextOut(20, 100, text);
    // The cell lies right of x (its top edge is at x) and above y.
    const TRect ink = InkBounds(bitmap);
    EXPECT_GE(ink.Left, 20);
    EXPECT_LE(ink.Right, 20 + heightPx);
    EXPECT_LE(ink.Bottom, 100 + 1);
    EXPECT_GE(ink.Top, 100 - widthPx - 1);
    // The one-pixel and six-pixel margins leave room for side bearings and antialiasing at the
    // cell's edges.
    EXPECT_GT(ink.Height(), widthPx - 6);
    EXPECT_LT(ink.Width(), heightPx);
}

TEST(CanvasPixels, OpaqueTextFillsItsCellAndTransparentDoesNot) {
    TBitmap bitmap(80, 40);
    TCanvas &canvas = bitmap.Canvas();
    canvas.Font().SetHeight(-12);
    canvas.Brush().SetColor(clYellow);
    // In the default opaque background mode the whole text cell, including its top-left pixel,
    // takes the brush colour.
    canvas.TextOut(0, 0, "ab");
    EXPECT_EQ(bitmap.Pixel(0, 0), clYellow);
    canvas.SetBkMode(TBkMode::Transparent);
    canvas.TextOut(0, 20, "ab");
    EXPECT_EQ(bitmap.Pixel(0, 20), clWhite);
    canvas.Brush().SetColor(clAqua);  // a brush change brings back the brush's own mode
    EXPECT_EQ(canvas.BkMode(), TBkMode::Opaque);
}

}  // namespace
}  // namespace rtl
