/*
 * Tests for drawing wrapped memo text. ShowTextLines places each line inside a text frame by its
 * alignment, and it also justifies, clips, rotates or hands lines to an export callback.
 * DrawUnderlineRows rules one row per line step, and TextBlockWidthPx finds the widest line. Frame
 * builds one fixed object, and Show runs ShowTextLines on a recording canvas with FixedMeasure, so
 * each expected position is a plain sum of the frame's fields and 10 px per character. After every
 * draw, Show also checks that the canvas font is upright again and that no justification is left
 * set.
 */
#include "engine/memo/text_output.h"

#include <gtest/gtest.h>

#include "engine/memo/memo_flags.h"
#include "engine/view/view.h"
#include "fixed_measure.h"
#include "platform/graphics/recording_canvas.h"

namespace {

using Lines = std::vector<std::string>;
// Ends the last line of a paragraph; a line without it continues into the next line, and that is
// what decides justification below.
constexpr char M = vl::kParagraphMark;

// An object at (10, 20) of 100 x 60 at 100 %: DrawRect includes the right and bottom edge.
// Font of character height 10 and line spacing 2: a line step of 12.
vl::TvlTextFrame Frame(int32_t alignment) {
    vl::TvlTextFrame frame;
    frame.X = 10;
    frame.Y = 20;
    // With GapX 2 and GapY 1, a left, top line starts at (12, 21), which is the first point in
    // most cases below.
    frame.GapX = 2;
    frame.GapY = 1;
    // Right 111 is 10 + 100 + 1 and bottom 81 is 20 + 60 + 1, because the edge pixels are
    // included.
    frame.DrawRect = {10, 20, 111, 81};
    frame.Alignment = alignment;
    // With the font height of 10 set in Show, this gives the 12 px step, so a second line sits at
    // 21 + 12 = 33.
    frame.LineSpacingPx = 2;
    return frame;
}

struct Drawn {
    // Holds copies, not pointers, because the canvas that owns the calls is gone once Show
    // returns.
    std::vector<rtl::TCanvasCall> texts;
    int linesDrawn = 0;
};

Drawn Show(const vl::TvlTextFrame &frame, const Lines &lines) {
    rtl::TRecordingCanvas canvas;
    canvas.Font().SetHeight(-10);
    memo_test::FixedMeasure measure;
    Drawn drawn;
    // The return value counts the lines taken, which ClipToBottom can make smaller than the number
    // of lines given.
    drawn.linesDrawn = vl::ShowTextLines(canvas, frame, lines, measure);
    for (const rtl::TCanvasCall *call : canvas.TextCalls()) drawn.texts.push_back(*call);
    // Rotated text is drawn with an orientation of 900, and justified text with a count; both must
    // be reset on the canvas afterwards so that later output is plain.
    EXPECT_EQ(canvas.Font().Orientation(), 0);
    EXPECT_EQ(canvas.JustificationCount(), 0);
    return drawn;
}

struct AlignmentCase {
    int32_t alignment;
    QPoint first;  // where "abc" (30 px) starts
    QPoint second;
};

TEST(ShowTextLines, PlacesLinesByAlignment) {
    const std::vector<AlignmentCase> cases = {
        {vl::vltaLeft, {12, 21}, {12, 33}},
        {vl::vltaRight, {78, 21}, {78, 33}},   // 101 + 10 - 1 - 2 - 30
        {vl::vltaCenter, {45, 21}, {45, 33}},  // (101 - 4 - 30) div 2 + 12
        {vl::vltaJustify, {12, 21}, {12, 33}},
        // WrappedHeight 26: middle moves down by (61 - 26) div 2, bottom to 81 - 26 - 1.
        {vl::vltaMiddle, {12, 38}, {12, 50}},
        {vl::vltaDown | vl::vltaRight, {78, 55}, {78, 67}},
        {vl::vltaMiddle | vl::vltaDown, {12, 21}, {12, 33}},
    };
    for (const AlignmentCase &c : cases) {
        vl::TvlTextFrame frame = Frame(c.alignment);
        // Two lines of 12 px plus the gap. vltaMiddle and vltaDown place the block by this value,
        // not by the lines themselves; combined, they leave it at the top, as the last case
        // expects.
        frame.WrappedHeightPx = 26;
        const Drawn drawn = Show(frame, {std::string("abc") + M, std::string("abc") + M});
        // Streaming the alignment names the failing case, since all cases share one loop.
        ASSERT_EQ(drawn.texts.size(), 2u) << c.alignment;
        EXPECT_EQ(drawn.texts[0].From, c.first) << c.alignment;
        EXPECT_EQ(drawn.texts[1].From, c.second) << c.alignment;
        EXPECT_EQ(drawn.texts[0].Text, "abc");
        EXPECT_TRUE(drawn.texts[0].Options.Clipped);
        // Every line is clipped to the same rectangle, one pixel in from DrawRect's left, right
        // and bottom edges and two from its drawn right end.
        EXPECT_EQ(drawn.texts[0].Rect, (rtl::TRect{11, 20, 109, 80}));
    }
}

TEST(ShowTextLines, JustifiesOnlyLinesInsideAParagraph) {
    // "ab cd" continues its paragraph, "ef gh" ends one, and "ijklm" continues but has no space.
    const Drawn drawn = Show(Frame(vl::vltaJustify), {"ab cd", std::string("ef gh") + M, "ijklm", ""});
    ASSERT_EQ(drawn.texts.size(), 4u);
    // 101 - 4 - 50 pixels spread over the one space.
    EXPECT_EQ(drawn.texts[0].JustificationExtraPx, 47);
    // The count is the number of spaces that share the extra pixels.
    EXPECT_EQ(drawn.texts[0].JustificationCount, 1);
    EXPECT_EQ(drawn.texts[1].JustificationCount, 0);  // last line of its paragraph
    EXPECT_EQ(drawn.texts[1].Text, "ef gh");
    EXPECT_EQ(drawn.texts[2].JustificationCount, 0);  // no space to spread over
    // A line left unjustified is placed as a left-aligned one.
    EXPECT_EQ(drawn.texts[2].From.x(), 12);
}

TEST(ShowTextLines, ClipToBottomStopsAtTheLastWholeLine) {
    vl::TvlTextFrame frame = Frame(vl::vltaLeft);
    frame.Y = 0;
    frame.DrawRect = {10, 0, 111, 51};  // clip bottom 50: lines end at 13, 25, 37, 49, 61
    frame.ClipToBottom = true;
    const Drawn drawn = Show(frame, Lines(10, "line"));
    // The fifth line would end at 61, past the clip bottom of 50, so drawing stops after four.
    EXPECT_EQ(drawn.linesDrawn, 4);
    EXPECT_EQ(drawn.texts.size(), 4u);
    frame.ClipToBottom = false;
    // Without ClipToBottom, every line is drawn and counted, even below the rectangle.
    EXPECT_EQ(Show(frame, Lines(10, "line")).linesDrawn, 10);
}

TEST(ShowTextLines, DesignerShowsALoneWideExpressionRightAligned) {
    vl::TvlTextFrame frame = Frame(vl::vltaLeft);
    frame.DesignMode = true;
    const std::string expression = "[Customers.\"Company name\"]";  // 260 px
    const Drawn drawn = Show(frame, {expression});
    ASSERT_EQ(drawn.texts.size(), 1u);
    // That is -152: a lone expression wider than the object has its right end placed as in right
    // alignment, even though the frame is left-aligned, so its start runs left of the object.
    EXPECT_EQ(drawn.texts[0].From.x(), 101 + 10 - 1 - 2 - 260);
}

struct RotatedCase {
    int32_t alignment;
    int along;  // y of the first character of "abc"
};

TEST(ShowTextLines, RotatedLinesAreColumnsRunningUpward) {
    const std::vector<RotatedCase> cases = {
        {vl::vltaVertical | vl::vltaLeft, 80},     // DrawRect bottom - GapY
        {vl::vltaVertical | vl::vltaRight, 51},    // 30 + 20 + 1
        {vl::vltaVertical | vl::vltaCenter, 65},   // 81 - 1 - 1 - (61 - 2 - 30) div 2
        {vl::vltaVertical | vl::vltaJustify, 80},  // 61 + 20 - 1
    };
    for (const RotatedCase &c : cases) {
        const Drawn drawn = Show(Frame(c.alignment), {"abc", "abc"});
        ASSERT_EQ(drawn.texts.size(), 2u);
        // Rotated lines step across by the 12 px line step, from x 12 to 24, and each starts at
        // the y given in its case.
        EXPECT_EQ(drawn.texts[0].From, QPoint(12, c.along)) << c.alignment;
        EXPECT_EQ(drawn.texts[1].From, QPoint(24, c.along)) << c.alignment;
        EXPECT_EQ(drawn.texts[0].Font.Orientation(), 900);
    }
    // Without marks every rotated line with spaces is justified.
    const Drawn justified = Show(Frame(vl::vltaVertical | vl::vltaJustify), {"ab cd"});
    // The rotated line's length is the object's 61 px height less two, so 9 px are spread over its
    // one space.
    EXPECT_EQ(justified.texts[0].JustificationExtraPx, 61 - 2 - 50);
    // Rotated text moves across for vltaMiddle and vltaDown: WrappedHeight is a width.
    vl::TvlTextFrame frame = Frame(vl::vltaVertical | vl::vltaDown);
    frame.WrappedHeightPx = 28;
    // The 28 px block is placed against the right edge: 111 - 28 + 2 = 85.
    EXPECT_EQ(Show(frame, {"abc"}).texts[0].From.x(), 111 - 28 + 2);
}

TEST(ShowTextLines, ExportGetsLinesWithFrameMasks) {
    vl::TvlTextFrame frame = Frame(vl::vltaRight);
    frame.FrameTyp = vl::vlftAll;
    rtl::TRecordingCanvas canvas;
    canvas.Font().SetHeight(-10);
    memo_test::FixedMeasure measure;
    std::vector<std::tuple<std::string, int, int, uint16_t>> exported;
    // With a callback, the lines go to it instead of the canvas, as the empty text calls below
    // show.
    const int drawn = vl::ShowTextLines(canvas, frame, {"a", "bb", std::string("ccc") + M}, measure,
                                        [&](const std::string &line, int x, int y, uint16_t mask) {
                                            exported.emplace_back(line, x, y, mask);
                                        });
    EXPECT_EQ(drawn, 3);
    EXPECT_TRUE(canvas.TextCalls().empty());
    ASSERT_EQ(exported.size(), 3u);
    // Right-aligned x is 108 minus the text width: 98, 88 and 78. The masks let the stacked lines
    // share one frame: the first drops its bottom side, the middle keeps only its sides, and the
    // last drops its top.
    EXPECT_EQ(exported[0],
              std::make_tuple(std::string("a"), 98, 21, uint16_t(vl::vlftAll & ~vl::vlftBottom)));
    EXPECT_EQ(exported[1],
              std::make_tuple(std::string("bb"), 88, 33, uint16_t(vl::vlftLeft | vl::vlftRight)));
    EXPECT_EQ(exported[2], std::make_tuple(std::string("ccc"), 78, 45, uint16_t(vl::vlftAll & ~vl::vlftTop)));
}

TEST(DrawUnderlineRows, OneRowPerWholeLineStep) {
    rtl::TRecordingCanvas canvas;
    vl::TvlUnderlineRows rows;
    rows.X = 10;
    rows.Y = 20;
    rows.WidthPx = 100;
    rows.HeightPx = 60;
    rows.GapY = 1;
    rows.LineSpacingPx = 2;
    rows.FontHeightPx = -10;
    rows.Color = rtl::clRed;
    // 60 px at a 12 px step gives five rows, at 33, 45, 57, 69 and 81.
    EXPECT_EQ(vl::DrawUnderlineRows(canvas, rows), 5);
    ASSERT_EQ(canvas.Calls().size(), 5u);
    EXPECT_EQ(canvas.Calls()[0].From, QPoint(10, 33));  // 20 + 1 + 2 + 10
    // Each row runs from X to X + WidthPx - 1.
    EXPECT_EQ(canvas.Calls()[0].To, QPoint(109, 33));
    EXPECT_EQ(canvas.Calls()[4].From, QPoint(10, 81));
    EXPECT_EQ(canvas.Calls()[0].Color, rtl::clRed);

    // A step of zero or less counts as one pixel instead of dividing by zero.
    rows.LineSpacingPx = -10;
    canvas.Clear();
    EXPECT_EQ(vl::DrawUnderlineRows(canvas, rows), 60);
}

// An object far taller than the target draws only the rows that reach the target.
TEST(DrawUnderlineRows, RowsOutsideTheTargetAreNotDrawn) {
    rtl::TRecordingCanvas canvas(200, 100);
    vl::TvlUnderlineRows rows;
    rows.Y = -1000;
    rows.WidthPx = 50;
    rows.HeightPx = 2000000000;
    rows.LineSpacingPx = 2;
    rows.FontHeightPx = -10;  // rows at -1000 + 2 + 10 + 12 k
    // Rows are counted over the whole height, 2000000000 / 12 = 166666666, although only those on
    // the canvas are drawn.
    EXPECT_EQ(vl::DrawUnderlineRows(canvas, rows), 2000000000 / 12);
    ASSERT_EQ(canvas.Calls().size(), 8u);
    // Row k lies at -988 + 12 k. k = 83 gives 8, the first row on the 100 px tall canvas, and k =
    // 90 gives 92, the last, so eight rows are drawn.
    EXPECT_EQ(canvas.Calls().front().From.y(), 8);
    EXPECT_EQ(canvas.Calls().back().From.y(), 92);
}

TEST(TextBlockWidth, WidestLineWithoutMarks) {
    memo_test::FixedMeasure measure;
    // Marks are not measured, and "a\r\nabcdef" gives 60 rather than 70, so the parts between line
    // breaks are measured separately.
    EXPECT_EQ(vl::TextBlockWidthPx({std::string("ab") + M, "abcd", "a\r\nabcdef"}, measure), 60);
    // An empty list is 0 px wide.
    EXPECT_EQ(vl::TextBlockWidthPx({}, measure), 0);
}

}  // namespace
