/*
 * Tests how a text object behaves during a run, when exported and in the designer. The fixture
 * sets ViewLinks.GetMemoValue so that [Name] expands to two lines and any other expression to
 * itself in angle brackets. It also saves MemoLinks and GlobalParser when built and puts them back
 * when destroyed, because some tests assign both. Most run tests call WriteToPreparedPage and then
 * use Written to read back what was written, so they check the records rather than the object's
 * own state.
 */
#include "engine/memo/memo_view.h"

#include <gtest/gtest.h>

#include "engine/memo/text_wrap.h"
#include "engine/parser/parser.h"
#include "engine/stream_helpers.h"
#include "platform/exceptions.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/font_metrics.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/view/view_test_support.h"

namespace {

// Puts the memo's own links and the global parser back after each test.
class MemoView : public ::testing::Test {
protected:
    MemoView() : memoLinks_(vl::MemoLinks), parser_(vl::GlobalParser) {
        vl::ViewLinks.GetMemoValue = [](const std::string &expression) -> std::string {
            if (expression == "Name") return "Ann\r\nBob";
            return "<" + expression + ">";
        };
    }
    ~MemoView() override {
        vl::MemoLinks = memoLinks_;
        vl::GlobalParser = parser_;
    }

    // A text object as band set-up leaves it for a run.
    static void ForRun(vl::TvlMemoView &m) {
        vl::DocumentMode = vl::dmPrinting;
        m.RecordMode = vl::rmPrepared;
    }

    // The text object records written into a stream, read back in prepared mode.
    static std::vector<std::unique_ptr<vl::TvlMemoView>> Written(rtl::TMemoryStream &stream) {
        std::vector<std::unique_ptr<vl::TvlMemoView>> objects;
        stream.SetPosition(0);
        // Records are read until the stream ends, each after its otText type byte. An empty stream
        // gives an empty list.
        while (stream.Position() < stream.Size()) {
            EXPECT_EQ(vl::ReadByte(stream), vl::otText);
            auto m = std::make_unique<vl::TvlMemoView>();
            m->RecordMode = vl::rmPrepared;
            m->LoadFromStream(stream);
            objects.push_back(std::move(m));
        }
        return objects;
    }

    vl_test::ViewGlobalsGuard guard;

private:
    vl::TvlMemoLinks memoLinks_;
    vl::TvlParser *parser_;
};

// The value of [Name] contains a line break, so it becomes two evaluated lines, and the empty
// source line is kept. With flTextOnly the brackets are copied without being evaluated.
TEST_F(MemoView, ExpandMemoSplitsValuesAtLineBreaksAndKeepsEmptyLines) {
    vl::TvlMemoView m;
    m.Memo.Add("Hi [Name]!");
    m.Memo.Add("");
    m.Memo.Add("[X]");
    m.ExpandMemo();
    EXPECT_EQ(m.EvaluatedLines.Text(), "Hi Ann\r\nBob!\r\n\r\n<X>\r\n");

    m.Flags |= vl::flTextOnly;
    m.ExpandMemo();
    EXPECT_EQ(m.EvaluatedLines.Text(), "Hi [Name]!\r\n\r\n[X]\r\n");
}

// With flSuppress, writing the same text as the last record writes nothing. Three writes therefore
// give two records, and a changed text is written again.
TEST_F(MemoView, SuppressWritesARepeatedTextOnce) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(0, 0, 200, 20);
    m.Flags |= vl::flSuppress;
    m.Memo.SetText("same");
    rtl::TMemoryStream stream;
    m.WriteToPreparedPage(stream);
    m.WriteToPreparedPage(stream);
    m.Memo.SetText("other");
    m.WriteToPreparedPage(stream);
    const auto written = Written(stream);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]->Memo.Text(), "same\r\n");
    EXPECT_EQ(written[1]->Memo.Text(), "other\r\n");
}

// The condition is stored in the parser's postfix form. When it is true the written record carries
// bold and the highlight colors, and afterwards the object's own font and fill are back to plain.
// A condition that fails to evaluate counts as not met.
TEST_F(MemoView, HighlightAppliesWhileWrittenAndNeverStays) {
    vl::TvlParser parser;
    vl::GlobalParser = &parser;
    vl::TvlMemoView m;
    ForRun(m);
    m.Memo.SetText("x");
    m.HighlightCondition = parser.ToPostfix("2 > 1");
    m.HighlightFillColor = 0x00FFFF;
    m.HighlightFontColor = 0x0000FF;
    rtl::TMemoryStream stream;
    m.WriteToPreparedPage(stream);
    // An expression that cannot be evaluated leaves the object unhighlighted.
    m.HighlightCondition = parser.ToPostfix("1 / 0");
    m.WriteToPreparedPage(stream);

    const auto written = Written(stream);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(written[0]->Font.Style().Bold);
    EXPECT_EQ(written[0]->Font.Color(), 0x0000FF);
    EXPECT_EQ(written[0]->FillColor, 0x00FFFF);
    EXPECT_FALSE(written[1]->Font.Style().Bold);
    EXPECT_EQ(written[1]->FillColor, vl::clTransparent);
    EXPECT_FALSE(m.Font.Style().Bold);
    EXPECT_EQ(m.FillColor, vl::clTransparent);
}

TEST_F(MemoView, BottomAlignedObjectIsWrittenWithoutAlignment) {
    vl_test::FakeBand band;
    band.top = 100;
    // The current band has its top at 100. The written copy has BandAlign set to baNone, while the
    // object itself keeps baBottom.
    vl::CurrentBand = band.AsBand();
    vl::TvlMemoView m;
    ForRun(m);
    m.Memo.SetText("x");
    m.BandAlign = vl::baBottom;
    rtl::TMemoryStream stream;
    m.WriteToPreparedPage(stream);
    const auto written = Written(stream);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]->BandAlign, vl::baNone);
    EXPECT_EQ(m.BandAlign, vl::baBottom);
}

TEST_F(MemoView, SplitWritesTheLinesThatFitAndKeepsTheRest) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(0, 0, 500, 70);  // 10 points: a line step of 15, four lines fit in 70
    for (int i = 1; i <= 10; ++i) m.Memo.Add("line " + std::to_string(i));
    // Twice 1 plus ten line steps of 15, which is 152 in all.
    EXPECT_EQ(m.ContentHeight(), 2 * 1 + 10 * 15);
    // With OutputStage 2, WriteToPreparedPage writes only the lines that fit, stores their count
    // in LinesDrawn and sets the stage back to 0.
    m.OutputStage = 2;
    rtl::TMemoryStream stream;
    m.WriteToPreparedPage(stream);
    EXPECT_EQ(m.LinesDrawn, 4);
    EXPECT_EQ(m.OutputStage, 0);
    const auto written = Written(stream);
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0]->Memo.Count(), 4);
    EXPECT_EQ(written[0]->Memo[3], std::string("line 4") + vl::kParagraphMark);
    // The lines stay where they are; the next part starts after the ones written.
    ASSERT_EQ(m.EvaluatedLines.Count(), 10);
    ASSERT_EQ(m.SplitFirstLine, 4);
    EXPECT_EQ(m.EvaluatedLines[4], std::string("line 5") + vl::kParagraphMark);

    m.OutputStage = 2;
    rtl::TMemoryStream next;
    m.WriteToPreparedPage(next);
    const auto second = Written(next);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0]->Memo.Count(), 4);
    EXPECT_EQ(second[0]->Memo[0], std::string("line 5") + vl::kParagraphMark);
    EXPECT_EQ(second[0]->Memo[3], std::string("line 8") + vl::kParagraphMark);
    EXPECT_EQ(m.SplitFirstLine, 8);
}

TEST_F(MemoView, ContentHeightIsZeroForASuppressedRepeat) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(0, 0, 500, 20);
    m.Flags |= vl::flSuppress;
    m.Memo.SetText("a\r\nb");
    // Two lines give 2 * 1 + 2 * 15 = 32. Once PreviousText equals the evaluated text, suppression
    // makes the height 0, and an invisible object also has height 0.
    EXPECT_EQ(m.ContentHeight(), 2 * 1 + 2 * 15);
    m.PreviousText = m.EvaluatedLines.Text();
    EXPECT_EQ(m.ContentHeight(), 0);
    m.Visible = false;
    m.PreviousText.clear();
    EXPECT_EQ(m.ContentHeight(), 0);
}

// SendToExport passes each line to MemoLinks.ExportLine together with a frame mask. The first line
// drops the bottom side and the last line drops the top side, so the two lines together make one
// frame, and ExportOutput ends up false.
TEST_F(MemoView, ExportSendsLinesInsteadOfPainting) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(0, 0, 500, 50);
    m.FillColor = 0x00FF00;
    m.FrameTyp = vl::vlftAll;
    m.Memo.SetText("one\r\ntwo");
    std::vector<std::pair<std::string, uint16_t>> exported;
    vl::MemoLinks.ExportLine = [&](vl::TvlMemoView &, const std::string &line, const rtl::TRect &, int,
                                   uint16_t mask, int) { exported.emplace_back(line, mask); };
    m.SendToExport();
    EXPECT_FALSE(m.ExportOutput);
    ASSERT_EQ(exported.size(), 2u);
    EXPECT_EQ(exported[0], std::make_pair(std::string("one"), uint16_t(vl::vlftAll & ~vl::vlftBottom)));
    EXPECT_EQ(exported[1], std::make_pair(std::string("two"), uint16_t(vl::vlftAll & ~vl::vlftTop)));
}

// For a 50-high object, the first line is 2 + 2 plus one step of 15, which is 19. The leftover is
// 2 + (46 % 15 = 1) + 2 = 5.
TEST_F(MemoView, HeightsOfLinesNeverUseAStepBelowOne) {
    vl::TvlMemoView m;
    m.SetBounds(0, 0, 100, 50);
    EXPECT_EQ(m.FirstLineHeight(), 2 + 2 + 15);
    EXPECT_EQ(m.LeftoverHeight(), 2 + (50 - 2 - 2) % 15 + 2);
    // LineSpacing -40 would give a negative step. LineStep still reads 15 until LeftoverHeight
    // works it out again and clamps it to 1, which gives 2 + 46 % 1 + 2 = 4. A zero font size with
    // no spacing must not divide by zero.
    m.LineSpacing = -40;
    EXPECT_EQ(m.LineStep, 15);
    EXPECT_EQ(m.LeftoverHeight(), 4);
    EXPECT_EQ(m.LineStep, 1);
    m.Font.SetSize(0);
    m.LineSpacing = 0;
    EXPECT_NO_THROW(m.LeftoverHeight());
}

// The text wraps at the object's own width of 60, so the line breaks are the same as at 100 %.
// Positions and the font height are doubled, from -13 to -26, and the object's Left and Width stay
// as they were.
TEST_F(MemoView, DrawWrapsAtFullSizeAndScalesThePositions) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(10, 10, 60, 100);
    m.Memo.SetText("alpha beta gamma");
    rtl::TRecordingCanvas canvas;
    m.ZoomX = m.ZoomY = 2.0;
    m.Draw(canvas);
    const auto texts = canvas.TextCalls();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Text, "alpha");
    EXPECT_EQ(texts[2]->Text, "gamma");
    // Twice the 100 % positions: x 20 + gap 4 + half the doubled frame width; lines 30
    // apart from y 20 + gap 2.
    EXPECT_EQ(texts[0]->From, QPoint(25, 22));
    EXPECT_EQ(texts[1]->From.y(), 22 + 30);
    EXPECT_EQ(texts[0]->Font.Height(), -26);
    EXPECT_EQ(m.Left, 10);
    EXPECT_EQ(m.Width, 60);
}

TEST_F(MemoView, AutoWidthKeepsTheRightEdgeOfRightAlignedText) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(100, 10, 300, 20);
    m.Flags |= vl::flAutoWidth;
    m.Alignment = vl::vltaRight;
    m.Memo.SetText("abc");
    rtl::TRecordingCanvas canvas;
    // FitAutoWidth sets Width to the width CalcWidth reports for the lines and moves Left so that
    // the right edge stays at 100 + 300 = 400.
    const int needed = m.CalcWidth(m.Memo);
    EXPECT_GT(needed, 10);
    EXPECT_LT(needed, 100);
    m.FitAutoWidth();
    EXPECT_EQ(m.Width, needed);
    EXPECT_EQ(m.Left + m.Width, 400);
    // Drawing the fitted object leaves it where it is.
    m.Draw(canvas);
    EXPECT_EQ(m.Width, needed);
    EXPECT_EQ(m.Left + m.Width, 400);
}

// flUnderlines draws a line at every 15-pixel step down the 200-pixel-high object, which is 200 /
// 15 = 13 lines, whatever the text holds.
TEST_F(MemoView, UnderlinesFillTheObjectRowByRow) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(0, 0, 40, 200);
    m.Flags |= vl::flUnderlines;
    m.Memo.SetText("x");
    rtl::TRecordingCanvas canvas;
    m.Draw(canvas);
    int lines = 0;
    for (const rtl::TCanvasCall &call : canvas.Calls())
        if (call.Kind == rtl::TCanvasCallKind::Line) ++lines;
    EXPECT_EQ(lines, 200 / 15);
}

TEST_F(MemoView, RotatedTextTakesTheHorizontalZoom) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(0, 0, 40, 200);
    m.Alignment = vl::vltaVertical;
    m.Memo.SetText("up");
    rtl::TRecordingCanvas canvas;
    m.ZoomX = 2.0;
    m.ZoomY = 1.0;
    m.Draw(canvas);
    const auto texts = canvas.TextCalls();
    ASSERT_EQ(texts.size(), 1u);
    // Vertical text gets its height from ZoomX, giving -26 at 200 %, not from ZoomY. The canvas's
    // own font has orientation 0 again after drawing, so later text is drawn upright.
    EXPECT_EQ(texts[0]->Font.Orientation(), 900);
    // A 10-point font at 200 %: its height lies across the page.
    EXPECT_EQ(texts[0]->Font.Height(), -26);
    EXPECT_EQ(canvas.Font().Orientation(), 0);
}

// On an image: a rotated text in the pinned stand-in for Arial runs upward from the bottom of
// the object, its first line a column along the left edge, inside the red frame.
TEST_F(MemoView, RotatedTextOnAnImageRunsUpFromTheBottomLeft) {
    vl::TvlMemoView m;
    ForRun(m);
    m.SetBounds(10, 10, 60, 150);
    m.Alignment = vl::vltaVertical;
    m.FrameTyp = vl::vlftAll;
    m.FrameColor = rtl::clRed;
    m.Memo.SetText("Rotated");
    rtl::TBitmap bitmap(100, 200);
    m.Draw(bitmap.Canvas());

    // The rectangle starts inverted, so the first pixel that counts sets all four edges. White
    // background pixels and red frame pixels are skipped.
    rtl::TRect ink{1000, 1000, -1, -1};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const rtl::TColor pixel = bitmap.Pixel(x, y);
            if (pixel == rtl::clWhite || pixel == rtl::clRed) continue;
            ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                   std::max(ink.Bottom, y + 1)};
        }
    rtl::TFont font = m.Font;
    font.SetHeight(vl::FontHeightAt96Dpi(10));
    // The width of the word at 10 points is the longest extent the vertical column can have.
    const int textWidthPx = rtl::MeasureTextWidth(font, 0, QStringLiteral("Rotated"));
    // The column starts at x + GapX (12) and the text ends at DrawRect.Bottom - GapY (160).
    EXPECT_GE(ink.Left, 12);
    EXPECT_LE(ink.Right, 12 + rtl::MeasureFontMetric(font).Height);
    EXPECT_LE(ink.Bottom, 161);
    EXPECT_GE(ink.Top, 160 - textWidthPx - 1);
    // The ink is nearly as tall as the text is wide, with 6 pixels of slack, and is taller than it
    // is wide, which shows the text was drawn rotated.
    EXPECT_GT(ink.Height(), textWidthPx - 6);
    EXPECT_LT(ink.Width(), ink.Height());
    EXPECT_EQ(bitmap.Pixel(10, 80), rtl::clRed);   // left frame line
    EXPECT_EQ(bitmap.Pixel(40, 160), rtl::clRed);  // bottom frame line
}

TEST_F(MemoView, PropertiesAndScriptNames) {
    vl::TvlMemoView m;
    // Property names match without regard to case, and dotted names reach into the font and the
    // lines. The property list, once filled, ends with RTLReading.
    m.SetProperty("wordwrap", false);
    EXPECT_FALSE(m.Flags & vl::flWordWrap);
    m.SetProperty("Underlines", true);
    EXPECT_TRUE(m.GetProperty("UNDERLINES").AsBoolean());
    m.SetProperty("Font.Size", 14);
    EXPECT_EQ(rtl::VarToInt(m.GetProperty("Font.Size")), 14);
    m.SetProperty("LineSpacing", 7);
    EXPECT_EQ(rtl::VarToInt(m.GetProperty("LINESPACING")), 7);
    m.SetProperty("Left", 33);  // the object's own rows still work
    EXPECT_EQ(m.Left, 33);
    m.CallMethod("LINES.ADD", "one", rtl::Variant(), rtl::Variant());
    EXPECT_EQ(rtl::VarToInt(m.GetProperty("Lines.Count")), 1);

    m.FillPropList();
    ASSERT_NE(m.FindProp("DisplayFormat"), nullptr);
    EXPECT_EQ(m.FindProp("WordBreak")->PropFlags, vl::pfBoolean);
    EXPECT_EQ(m.Prop(m.PropCount() - 1).Name, "RTLReading");
}

TEST_F(MemoView, MenuTogglesTheFlagOfSelectedModifiableTextObjects) {
    vl_test::FakePage page;
    vl_test::FakeDesigner designer;
    designer.Page = page.AsPage();
    vl::ActiveDesigner = &designer;
    vl::TvlMemoView a, b, locked;
    for (vl::TvlMemoView *m : {&a, &b, &locked}) page.views.push_back(m);
    locked.Restrictions = vl::rfDontModify;

    vl::TvlMenuItems items;
    // The menu is built for a selection holding a and locked. Its Underlines item sets the flag
    // only on selected objects that allow changes, so locked, which has rfDontModify, and b, which
    // is not selected, stay unchanged.
    a.AddMenuItems(items, {&a, &locked});
    auto underlines = std::find_if(items.begin(), items.end(),
                                   [](const vl::TvlMenuItem &item) { return item.Caption == "Underlines"; });
    ASSERT_NE(underlines, items.end());
    EXPECT_EQ(items[0].Caption, "Variable format...");
    EXPECT_FALSE(underlines->Checked);
    underlines->OnClick();
    EXPECT_TRUE(a.Flags & vl::flUnderlines);
    EXPECT_FALSE(b.Flags & vl::flUnderlines);
    EXPECT_FALSE(locked.Flags & vl::flUnderlines);
    EXPECT_EQ(designer.calls, "BA");
}

}  // namespace
