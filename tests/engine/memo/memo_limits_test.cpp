/*
 * Checks that font, line and position arithmetic in text objects clamps rather than wraps around
 * when it gets extreme int values. ForRun gives each drawn object the same prepared three-line
 * set-up. One field is then pushed toward INT_MAX or INT_MIN, and the computed heights, or the
 * text positions a TRecordingCanvas records, are compared against kFarPx. The fixture holds a
 * ViewGlobalsGuard, and ForRun sets the global DocumentMode.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/memo/text_output.h"
#include "platform/graphics/font_metrics.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/view/view_test_support.h"

// Font sizes, spacings and gaps out of all reason, as damaged files and scripts give them:
// heights and positions stay in range and keep their order instead of wrapping around.
namespace {

// The bound every result must stay within on either side. A value that wrapped around would land
// near INT_MIN or INT_MAX, far outside it.
constexpr int kFarPx = 1'000'000'000;

class MemoLimits : public ::testing::Test {
protected:
    // A prepared text object of three lines on a prepared page.
    static vl::TvlMemoView &ForRun(vl::TvlMemoView &m) {
        vl::DocumentMode = vl::dmPrinting;
        m.RecordMode = vl::rmPrepared;
        m.SetBounds(10, 10, 200, 100);
        m.Memo.SetText("one\r\ntwo\r\nthree");
        return m;
    }

    vl_test::ViewGlobalsGuard guard;
};

TEST_F(MemoLimits, FontHeightsOfExtremeSizesStayInRange) {
    for (const int points : {INT_MAX, INT_MIN, INT_MIN + 1, 2000000000, -2000000000}) {
        const int height = vl::FontHeightAt96Dpi(points);
        EXPECT_LE(height, kFarPx) << points;
        EXPECT_GE(height, -kFarPx) << points;
        // Positive point sizes give negative heights and no other size does, so the sign holds
        // even for INT_MIN, whose negation would overflow an int.
        EXPECT_EQ(height<0, points> 0) << points;
    }
    EXPECT_EQ(vl::FontHeightAt96Dpi(10), -13);
}

// FontPixelSize gives the size of a height without its sign. INT_MIN has no positive int of the
// same size, so the result saturates at INT_MAX, and -11 gives 11.
TEST_F(MemoLimits, PixelSizeOfTheLowestHeightIsTheLargest) {
    rtl::TFont font;
    font.SetHeight(INT_MIN);
    EXPECT_EQ(rtl::FontPixelSize(font), INT_MAX);
    font.SetHeight(INT_MAX);
    EXPECT_GE(rtl::FontPixelSize(font), 1);
    font.SetHeight(-11);
    EXPECT_EQ(rtl::FontPixelSize(font), 11);
}

// With the object INT_MAX tall and GapY at INT_MAX, adding the gaps to the line step would
// overflow. The first line height must still come out positive and the leftover must not be
// negative.
TEST_F(MemoLimits, LineHeightsOfExtremeGapsAndFramesStayPositive) {
    vl::TvlMemoView m;
    m.SetBounds(0, 0, 100, INT_MAX);
    m.GapY = INT_MAX;
    EXPECT_GT(m.FirstLineHeight(), 0);
    EXPECT_GE(m.LeftoverHeight(), 0);
    m.GapY = INT_MIN;
    EXPECT_LE(m.FirstLineHeight(), kFarPx);
}

TEST_F(MemoLimits, WrappedHeightOfAHugeFontIsLargeNotNegative) {
    for (const bool rotated : {false, true}) {
        vl::TvlMemoView m;
        ForRun(m);
        // The font gets the clamped height for INT_MAX points. WrappedHeight must then be neither
        // negative nor beyond kFarPx, both for upright and for vertical text.
        m.Font.SetHeight(vl::FontHeightAt96Dpi(INT_MAX));
        if (rotated) m.Alignment = vl::vltaVertical;
        rtl::TRecordingCanvas canvas(800, 1100);
        m.Draw(canvas);
        EXPECT_GT(m.WrappedHeight, 0) << rotated;
        EXPECT_LE(m.WrappedHeight, kFarPx) << rotated;
    }
}

// With LineSpacing at INT_MAX, all three lines are still drawn and keep their order: along y for
// upright text, along x for vertical text. The second line lies past half of kFarPx, which shows
// the huge step was used and not dropped.
TEST_F(MemoLimits, LinesOfAHugeSpacingStayApartAndInOrder) {
    for (const bool rotated : {false, true}) {
        vl::TvlMemoView m;
        ForRun(m);
        m.LineSpacing = INT_MAX;
        if (rotated) m.Alignment = vl::vltaVertical;
        rtl::TRecordingCanvas canvas(800, 1100);
        m.Draw(canvas);
        const auto texts = canvas.TextCalls();
        ASSERT_EQ(texts.size(), 3u) << rotated;
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const int previous = rotated ? texts[i - 1]->From.x() : texts[i - 1]->From.y();
            const int position = rotated ? texts[i]->From.x() : texts[i]->From.y();
            EXPECT_GE(position, previous) << rotated << " line " << i;
            EXPECT_LE(position, kFarPx) << rotated << " line " << i;
        }
        const int second = rotated ? texts[1]->From.x() : texts[1]->From.y();
        EXPECT_GT(second, kFarPx / 2) << rotated;
    }
}

// The rows start a million pixels above a 100-pixel-high canvas and run two billion pixels down
// with a pen a million pixels wide. DrawUnderlineRows must therefore jump to the rows near the
// canvas instead of stepping through every one.
TEST_F(MemoLimits, AWidePenDrawsOnlyTheUnderlineRowsNearTheTarget) {
    rtl::TRecordingCanvas canvas(200, 100);
    vl::TvlUnderlineRows rows;
    rows.Y = -1000000;
    rows.WidthPx = 50;
    rows.HeightPx = 2000000000;
    rows.LineSpacingPx = 2;
    rows.FontHeightPx = -10;  // a row every 12 pixels
    rows.PenWidthPx = 1000000;
    vl::DrawUnderlineRows(canvas, rows);
    // The rows on the target and the nearest one beyond each edge.
    EXPECT_LE(canvas.Calls().size(), 100u / 12 + 3);
    ASSERT_FALSE(canvas.Calls().empty());
    // The first recorded row lies above y 0 and the last one below y 100, so both edges are still
    // covered after the jump.
    EXPECT_LT(canvas.Calls().front().From.y(), 0);
    EXPECT_GT(canvas.Calls().back().From.y(), 100);
}

// The object sits at INT_MAX - 10, with right alignment and GapX at INT_MAX. Fitting the auto
// width works out a new Left from values near INT_MAX, and that Left must land within kFarPx.
TEST_F(MemoLimits, AutoWidthOfAnObjectAtTheFarEdgeStaysInRange) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(INT_MAX - 10, 0, INT_MAX, 20);
    m.Flags |= vl::flAutoWidth;
    m.Alignment = vl::vltaRight;
    m.GapX = INT_MAX;
    rtl::TRecordingCanvas canvas(800, 1100);
    m.Draw(canvas);
    EXPECT_LE(m.Left, kFarPx);
    EXPECT_GE(m.Left, -kFarPx);
}

}  // namespace
