/*
 * Tests the format commands applied to a selection: ApplyFormatCommand with tags for alignment,
 * font, colours, frame lines, width and line style. It also checks the Last defaults each command
 * updates, FitToGrid, HighlightStart and ApplyHighlight, and the readers for font size and frame
 * width texts. The fixture page holds a master data band, two text objects and a line of height 0,
 * and the fixture's Select builds each selection. Each apply call takes the design lock flags
 * last, and the tests expect it to return how many objects it changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/dialogs/highlight_form.h"
#include "designer/editing/format_commands.h"
#include "engine/memo/memo_flags.h"
#include "platform/exceptions.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class FormatCommandsTest : public vl_test::EditingFixture {
protected:
    FormatCommandsTest() {
        AddBand("Band1", btMasterData, 0, 200);
        AddMemo("Memo1", 10, 10);
        AddMemo("Memo2", 10, 40);
        auto line = NewReportObject(otLine, "");
        line->Name = "Line1";
        // Line1 is not a text object; it takes part only in the width and line style cases below.
        line->SetBounds(10, 80, 100, 0);
        page->Add(std::move(line));
    }

    TvlMemoView &Text(const char *name) { return static_cast<TvlMemoView &>(*page->FindObject(name)); }
    TvlView &View(const char *name) { return *page->FindObject(name); }

    // Only Tag and Down are set; Down carries on or off for toggles such as bold and single frame
    // lines.
    static TvlFormatCommand Command(int tag, bool down = false) {
        TvlFormatCommand command;
        command.Tag = tag;
        command.Down = down;
        return command;
    }
};

}  // namespace

TEST_F(FormatCommandsTest, BandsAndRestrictedObjectsAreSkipped) {
    Select({"Band1", "Memo1", "Memo2"});
    Text("Memo2").Restrictions = rfDontModify;
    const uint16_t bandType = View("Band1").FrameTyp;
    // Band1 is passed over and Memo2 is marked rfDontModify, so only Memo1 counts.
    EXPECT_EQ(ApplyFormatCommand(*page, selection, Command(kTagBold, true), 0), 1);
    EXPECT_TRUE(Text("Memo1").Font.Style().Bold);
    EXPECT_FALSE(Text("Memo2").Font.Style().Bold);
    EXPECT_EQ(ApplyFormatCommand(*page, selection, Command(kTagFrameAll), 0), 1);
    // A band keeps its band type where frame lines would be.
    EXPECT_EQ(View("Band1").FrameTyp, bandType);
    EXPECT_EQ(Text("Memo1").FrameTyp, vlftAll);
    EXPECT_EQ(Text("Memo2").FrameTyp, 0);
    // The change-properties lock stops every object.
    EXPECT_EQ(ApplyFormatCommand(*page, selection, Command(kTagFrameNone), dlChangeProperties), 0);
    EXPECT_EQ(Text("Memo1").FrameTyp, vlftAll);
}

TEST_F(FormatCommandsTest, EachTagChangesItsFieldAndItsDefault) {
    Select({"Memo1"});
    TvlMemoView &text = Text("Memo1");
    // The starting value combines 0x10, vltaVertical and a low part of 1; each case below applies
    // to the result of the one before.
    text.Alignment = 0x10 | vltaVertical | 1;
    struct Case {
        TvlFormatCommand command;
        int alignment;
    };
    TvlFormatCommand middle = Command(kTagVerticalPlace);
    middle.VerticalPlace = vltaMiddle;
    // Centre, width and left set the low part to 2, 3 and 0. Vertical off clears vltaVertical, and
    // the vertical-place command replaces the 0x10 part with vltaMiddle. Align right then sets the
    // low part 1 beside vltaMiddle.
    const Case alignments[] = {
        {Command(kTagAlignCenter), 0x10 | vltaVertical | 2},
        {Command(kTagAlignWidth), 0x10 | vltaVertical | 3},
        {Command(kTagAlignLeft), 0x10 | vltaVertical},
        {Command(kTagVertical, false), 0x10},
        {middle, vltaMiddle},
        {Command(kTagAlignRight), vltaMiddle | 1},
    };
    for (const Case &c : alignments) {
        ApplyFormatCommand(*page, selection, c.command, 0);
        EXPECT_EQ(text.Alignment, c.alignment) << c.command.Tag;
        // LastAlignment holds the whole value written to the object.
        EXPECT_EQ(LastAlignment, c.alignment) << c.command.Tag;
    }

    text.Font.SetStyle({.Italic = true});
    ApplyFormatCommand(*page, selection, Command(kTagUnderline, true), 0);
    EXPECT_EQ(text.Font.Style(), (rtl::TFontStyles{.Italic = true, .Underline = true}));
    // The style default is kept as kStyle bit flags, not as TFontStyles.
    EXPECT_EQ(LastFontStyle, kStyleItalic | kStyleUnderline);
    ApplyFormatCommand(*page, selection, Command(kTagItalic, false), 0);
    // Italic off removes the italic bit from the default, leaving underline.
    EXPECT_EQ(LastFontStyle, kStyleUnderline);

    TvlFormatCommand font = Command(kTagFontName);
    font.FontName = "Courier New";
    TvlFormatCommand size = Command(kTagFontSize);
    size.FontSize = 14;
    TvlFormatCommand color = Command(kTagFontColor);
    color.Color = 0x0000FF;
    // Font name, size and colour each set the object's field and the matching Last default.
    for (const TvlFormatCommand &command : {font, size, color})
        ApplyFormatCommand(*page, selection, command, 0);
    EXPECT_EQ(text.Font.Name(), "Courier New");
    EXPECT_EQ(LastFontName, "Courier New");
    EXPECT_EQ(text.Font.Size(), 14);
    EXPECT_EQ(LastFontSize, 14);
    EXPECT_EQ(text.Font.Color(), 0x0000FF);
    EXPECT_EQ(LastFontColor, 0x0000FF);

    TvlFormatCommand fill = Command(kTagFillColor);
    fill.Color = 0x00FF00;
    TvlFormatCommand frame = Command(kTagFrameColor);
    frame.Color = 0xFF0000;
    ApplyFormatCommand(*page, selection, fill, 0);
    ApplyFormatCommand(*page, selection, frame, 0);
    EXPECT_EQ(text.FillColor, 0x00FF00);
    EXPECT_EQ(LastFillColor, 0x00FF00);
    EXPECT_EQ(text.FrameColor, 0xFF0000);
    EXPECT_EQ(LastFrameColor, 0xFF0000);
}

TEST_F(FormatCommandsTest, FrameLinesAllAndNone) {
    Select({"Memo1", "Memo2"});
    Text("Memo2").FrameTyp = vlftLeft;
    // Frame top on adds its bit to the lines already there, so Memo2 keeps vlftLeft.
    ApplyFormatCommand(*page, selection, Command(kTagFrameTop, true), 0);
    EXPECT_EQ(Text("Memo1").FrameTyp, vlftTop);
    EXPECT_EQ(Text("Memo2").FrameTyp, vlftTop | vlftLeft);
    EXPECT_EQ(LastFrameLines, 0);  // single lines set no default
    // Frame left off clears only the left bit.
    ApplyFormatCommand(*page, selection, Command(kTagFrameLeft, false), 0);
    EXPECT_EQ(Text("Memo2").FrameTyp, vlftTop);

    ApplyFormatCommand(*page, selection, Command(kTagFrameAll), 0);
    EXPECT_EQ(Text("Memo1").FrameTyp, vlftAll);
    EXPECT_EQ(Text("Memo2").FrameTyp, vlftAll);
    EXPECT_EQ(LastFrameLines, vlftAll);
    ApplyFormatCommand(*page, selection, Command(kTagFrameNone), 0);
    EXPECT_EQ(Text("Memo1").FrameTyp, 0);
    EXPECT_EQ(LastFrameLines, 0);
}

TEST_F(FormatCommandsTest, WidthSetsBothDefaultsAndALineStyleNone) {
    Select({"Memo1", "Line1"});
    TvlFormatCommand width = Command(kTagFrameWidth);
    // The width text is read with a comma decimal separator, giving 0.5.
    width.FrameWidth = ReadFrameWidthText("0,5");
    ApplyFormatCommand(*page, selection, width, 0);
    EXPECT_FLOAT_EQ(Text("Memo1").FrameWidth, 0.5f);
    EXPECT_FLOAT_EQ(View("Line1").FrameWidth, 0.5f);
    EXPECT_DOUBLE_EQ(LastFrameWidth, 0.5);
    EXPECT_DOUBLE_EQ(LastLineWidth, 0.5);

    const double frameWidth = LastFrameWidth;
    const int frameLines = LastFrameLines;
    // Each line style tag sets FrameStyle to its offset from kTagFirstLineStyle, on the line and
    // on the text object alike.
    for (int tag = kTagFirstLineStyle; tag <= kTagLastLineStyle; ++tag) {
        ApplyFormatCommand(*page, selection, Command(tag), 0);
        EXPECT_EQ(View("Line1").FrameStyle, tag - kTagFirstLineStyle);
        EXPECT_EQ(Text("Memo1").FrameStyle, tag - kTagFirstLineStyle);
    }
    // The style commands leave the width and frame line defaults unchanged.
    EXPECT_EQ(LastFrameWidth, frameWidth);
    EXPECT_EQ(LastFrameLines, frameLines);
}

TEST(FormatTexts, SizesAndWidthsTheCombosAccept) {
    EXPECT_EQ(ReadFontSizeText("12"), 12);
    EXPECT_EQ(ReadFontSizeText(" 8 "), 8);
    EXPECT_DOUBLE_EQ(ReadFrameWidthText("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ReadFrameWidthText(" 0,1 "), 0.1);
    EXPECT_DOUBLE_EQ(ReadFrameWidthText("0"), 0.0);
    // Empty, non-numeric, fractional, zero, negative and too-large sizes are all expected to be
    // rejected.
    for (const char *size : {"", "abc", "10.5", "0", "-3", "99999"})
        EXPECT_THROW(ReadFontSizeText(size), rtl::EConvertError) << size;
    // Empty, non-numeric, negative, multi-separator and out-of-range widths are all expected to be
    // rejected.
    for (const char *width : {"", "x", "-1", "1,2,3", "1e999"})
        EXPECT_THROW(ReadFrameWidthText(width), rtl::EConvertError) << width;
    try {
        ReadFontSizeText("big");
    } catch (const rtl::EConvertError &error) {
        // The message quotes the rejected text.
        EXPECT_STREQ(error.what(), "'big' is not a valid font size");
    }
}

TEST_F(FormatCommandsTest, FitToGridRoundsHalvesToEvenAndHonoursRestrictions) {
    TvlView &view = View("Memo1");
    struct Case {
        uint16_t restrictions;
        uint16_t locks;
        TvlLayoutRect expected;
    };
    // The view starts at (13, 5), 3 by 20, on an 8 by 8 grid. Left 13/8 = 1.625 rounds to 16 and
    // top 0.625 rounds to 8. Height 2.5 cells rounds to even, 2 cells = 16, and width 3 comes out
    // as one cell of 8. rfDontMove or dlMove keep left and top; rfDontSize or dlResize keep width
    // and height.
    const Case cases[] = {
        {0, 0, {16, 8, 8, 16}},        {rfDontMove, 0, {13, 5, 8, 16}},
        {0, dlMove, {13, 5, 8, 16}},   {rfDontSize, 0, {16, 8, 3, 20}},
        {0, dlResize, {16, 8, 3, 20}}, {rfDontMove | rfDontSize, 0, {13, 5, 3, 20}},
    };
    for (const Case &c : cases) {
        view.SetBounds(13, 5, 3, 20);
        view.Restrictions = c.restrictions;
        FitToGrid(view, 8, 8, c.locks);
        const std::vector<int> bounds = {view.Left, view.Top, view.Width, view.Height};
        EXPECT_EQ(bounds,
                  (std::vector<int>{c.expected.Left, c.expected.Top, c.expected.Width, c.expected.Height}))
            << c.restrictions << " " << c.locks;
    }
}

TEST_F(FormatCommandsTest, HighlightStartsFromTheTopmostTextAndSkipsRestrictedOnes) {
    Select({"Band1", "Memo1", "Memo2"});
    Text("Memo1").HighlightCondition = "[Value] > 1";
    Text("Memo2").HighlightCondition = "[Value] > 2";
    Text("Memo2").HighlightFontStyle = kStyleItalic | kStyleStrikeOut;
    TvlHighlightValues values;
    // Band1 is not a text object, and the values are expected from Memo2, which follows Memo1 in
    // the page list although Memo1 sits higher on the page.
    ASSERT_TRUE(HighlightStart(*page, selection, 0, values));
    EXPECT_EQ(values.Condition, "[Value] > 2");

    Text("Memo2").Restrictions = rfDontModify;
    values.Condition = "[Value] > 3";
    values.FontStyle = kStyleBold | kStyleUnderline;
    values.FillColor = 0x00FFFF;
    // Memo2 is now rfDontModify, so only Memo1 takes the new values and the count is 1.
    EXPECT_EQ(ApplyHighlight(*page, selection, values, 0), 1);
    EXPECT_EQ(Text("Memo1").HighlightCondition, "[Value] > 3");
    EXPECT_EQ(Text("Memo1").HighlightFontStyle, kStyleBold | kStyleUnderline);
    EXPECT_EQ(Text("Memo1").HighlightFillColor, 0x00FFFF);
    EXPECT_EQ(Text("Memo2").HighlightCondition, "[Value] > 2");

    // Under the change-properties lock, or with only restricted or no text objects, nothing opens.
    EXPECT_FALSE(HighlightStart(*page, selection, dlChangeProperties, values));
    selection.Remove(&Text("Memo1"));
    // Only Band1 and the restricted Memo2 remain selected.
    EXPECT_FALSE(HighlightStart(*page, selection, 0, values));
    selection.Remove(&Text("Memo2"));
    EXPECT_FALSE(HighlightStart(*page, selection, 0, values));
    // Under the lock, applying changes no object.
    EXPECT_EQ(ApplyHighlight(*page, selection, values, dlChangeProperties), 0);
}
