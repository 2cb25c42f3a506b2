/*
 * Tests the inspector's widget-free helpers: turning a row value into its shown text and a typed
 * text back into a value by the row's type flags, stepping a value on double click, the row store,
 * reading property aliases from numbered texts, and the layout arithmetic for the drop-down, the
 * split and the current row's editors. Every case calls a function with plain values and compares
 * the result, so the expected numbers below can be traced directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "designer/inspector/insp_layout.h"
#include "designer/inspector/insp_rows.h"
#include "designer/inspector/insp_values.h"
#include "platform/exceptions.h"

using namespace vl;

namespace {

// Codes run parallel to Names, so code 5 names "psDouble" and "psDot" reads back as 2.
TvlInspEnum PenStyles() {
    TvlInspEnum styles;
    styles.Names = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psDouble"};
    styles.Codes = rtl::Variant::FromArray({0, 1, 2, 3, 4, 5});
    return styles;
}

// The empty enum passed for rows that are not enumerations.
const TvlInspEnum kNoEnum;

}  // namespace

TEST(InspectorValuesTest, ValuesShowByTheFirstTypeFlag) {
    struct Case {
        rtl::Variant value;
        TvlPropFlags flags;
        std::string shown;
    };
    // Colour 255 has a name and shows as clRed; other colours show in hex, padded to six digits,
    // with every digit kept when wider, so committing the text gives the same colour back. Empty
    // values stay empty for any type, and a value the type cannot read is shown unchanged.
    const Case cases[] = {
        {255, pfColor, "clRed"},
        {0x123456, pfColor, "$123456"},
        {0x1FFFFFFF, pfColor, "clTransparent"},
        // Wider than six digits: every digit, so committing the text keeps the colour.
        {0x7F123456, pfColor, "$7F123456"},
        {static_cast<int>(0xFF000050u), pfColor, "$FF000050"},
        {1, pfBoolean, "True"},
        {0, pfBoolean, "False"},
        {"true", pfBoolean, "True"},
        {2.5, pfFloat, "2.50"},
        {"10", pfFloat, "10.00"},
        {"", pfFloat, ""},
        {"", pfColor, ""},
        {"abc", pfInteger, "abc"},
        {"x", pfColor, "x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InspDisplayText(c.value, c.flags, kNoEnum), c.shown) << rtl::VarToStr(c.value);
    EXPECT_EQ(InspDisplayText(5, pfEnum, PenStyles()), "psDouble");
    // A code absent from Codes shows as the plain number.
    EXPECT_EQ(InspDisplayText(9, pfEnum, PenStyles()), "9");
}

TEST(InspectorValuesTest, TextsReadBackByTheRowType) {
    // Colour names are read without regard to case, and a float may use a comma as its decimal
    // sign ("2,5" is 2.5). For a boolean only "false" and "0" among these read as false; "no"
    // reads as true.
    EXPECT_EQ(InspTextValue("clred", pfColor, kNoEnum), rtl::Variant(255));
    EXPECT_EQ(InspTextValue("$123456", pfColor, kNoEnum), rtl::Variant(0x123456));
    EXPECT_EQ(InspTextValue("$FF000050", pfColor, kNoEnum), rtl::Variant(static_cast<int>(0xFF000050u)));
    EXPECT_EQ(InspTextValue("12", pfInteger, kNoEnum), rtl::Variant(12));
    EXPECT_DOUBLE_EQ(InspTextValue("2,5", pfFloat, kNoEnum).AsDouble(), 2.5);
    EXPECT_EQ(InspTextValue("no", pfBoolean, kNoEnum), rtl::Variant(true));
    EXPECT_EQ(InspTextValue("false", pfBoolean, kNoEnum), rtl::Variant(false));
    EXPECT_EQ(InspTextValue("0", pfBoolean, kNoEnum), rtl::Variant(false));
    EXPECT_EQ(InspTextValue("psDot", pfEnum, PenStyles()), rtl::Variant(2));
    EXPECT_EQ(InspTextValue("4", pfEnum, PenStyles()), rtl::Variant(4));
    // Flags that combine string and integer read as a string, so "any" does not raise.
    EXPECT_EQ(InspTextValue("any", pfString | pfInteger, kNoEnum), rtl::Variant("any"));
    TvlInspEnum named;
    named.Names = {"Band1", "Band2"};
    // An enum with names but no codes keeps an unknown name as text, and a row with its own editor
    // reads any text as an empty value.
    EXPECT_EQ(InspTextValue("Band9", pfEnum, named), rtl::Variant("Band9"));
    EXPECT_TRUE(InspTextValue("x", pfHasEditor, kNoEnum).IsEmpty());
}

TEST(InspectorValuesTest, TextsThatCannotBeReadRaise) {
    // Each case raises EConvertError: letters in an integer, empty integer or float text, an
    // unknown colour name, and a hex colour with ten digits.
    for (const auto &[text, flags] :
         std::vector<std::pair<std::string, TvlPropFlags>>{{"1a", pfInteger},
                                                           {"", pfInteger},
                                                           {"", pfFloat},
                                                           {"clNoSuch", pfColor},
                                                           {"$1234567890", pfColor}})
        EXPECT_THROW(InspTextValue(text, flags, kNoEnum), rtl::EConvertError) << text;
    // Once Codes exist, an unknown enum name raises instead of being kept as text.
    EXPECT_THROW(InspTextValue("psNone", pfEnum, PenStyles()), rtl::EConvertError);
}

TEST(InspectorValuesTest, ADoubleClickTogglesAndSteps) {
    // Booleans flip; enums move to the next name, wrap from the last to the first, and go to the
    // first when the current text matches no name.
    EXPECT_EQ(InspNextText("True", pfBoolean, kNoEnum), "False");
    EXPECT_EQ(InspNextText("False", pfBoolean, kNoEnum), "True");
    EXPECT_EQ(InspNextText("psDot", pfEnum, PenStyles()), "psDashDot");
    EXPECT_EQ(InspNextText("psDouble", pfEnum, PenStyles()), "psSolid");
    EXPECT_EQ(InspNextText("none of them", pfEnum, PenStyles()), "psSolid");
}

// 101 rows are all kept and found by index. An empty text stored into Name keeps "Memo1", while
// another row stores the empty text.
TEST(InspectorValuesTest, RowsKeepEveryRowAndNeverAnEmptyName) {
    TvlInspRows rows;
    for (int i = 0; i < 100; ++i) rows.Add("P" + std::to_string(i), i, {}, {}, pfInteger);
    rows.Add("Name", "Memo1", {}, {}, pfString);
    EXPECT_EQ(rows.Count(), 101);
    EXPECT_EQ(rows.IndexOf("P99"), 99);
    const int name = rows.IndexOf("Name");
    rows.StoreText(name, "");
    EXPECT_EQ(rows.Row(name).ValueText, "Memo1");
    rows.StoreText(0, "");
    EXPECT_EQ(rows.Row(0).ValueText, "");
}

TEST(InspectorValuesTest, AliasesComeFromTheTextsUpToTheFirstMissingNumber) {
    // Texts are read from 58001 upward and stop at the first missing number, 58005, so 58006 is
    // never read. Entries with no "=" or with nothing after it give no alias.
    const std::map<int, std::string> texts = {{58001, "Left=Links"},
                                              {58002, "NoEquals"},
                                              {58003, "Top="},
                                              {58004, "Width=Breite"},
                                              {58006, "Height=Hoehe"}};
    const auto text = [&texts](int id) {
        const auto found = texts.find(id);
        return found != texts.end() ? found->second : std::string();
    };
    const std::map<std::string, std::string> expected = {{"Left", "Links"}, {"Width", "Breite"}};
    EXPECT_EQ(ReadPropertyAliases(text), expected);
}

TEST(InspectorLayoutTest, TheDropDownShowsAtMostEightRowsAndRoomForItsScrollBar) {
    // 10 names 50 wide in a grid 100 wide with the split at 75: wider than the value column.
    const TvlDropDownPlacement ten = PlaceDropDown(50, 10, 13, 100, 75, 300, 400);
    EXPECT_EQ(ten.VisibleRows, 8);
    EXPECT_EQ(ten.Frame.width(), 50 + 8 + 16);
    EXPECT_EQ(ten.Frame, QRect(400 + 100 - 74 + 2, 300, 74, 8 * 14 + 2));
    // Narrower than the value column: it spans the value column.
    const TvlDropDownPlacement two = PlaceDropDown(20, 2, 13, 200, 75, 300, 400);
    EXPECT_EQ(two.VisibleRows, 2);
    EXPECT_EQ(two.Frame, QRect(400 + 76, 300, 126, 2 * 14 + 2));
    // Never left of the screen.
    EXPECT_EQ(PlaceDropDown(300, 3, 13, 100, 75, 0, 0).Frame.left(), 0);
    EXPECT_EQ(PlaceDropDown(10, 0, 13, 100, 75, 0, 0).VisibleRows, 0);
}

TEST(InspectorLayoutTest, TheSplitStaysWhereBothColumnsCanBeReached) {
    // A drag to x 5 or less keeps the old split of 75, and one past width - 20 (180 for 200) stops
    // at 180; EffectiveSplit applies the same upper bound to a stored split.
    EXPECT_EQ(SplitAfterDrag(3, 75, 200), 75);
    EXPECT_EQ(SplitAfterDrag(5, 75, 200), 75);
    EXPECT_EQ(SplitAfterDrag(6, 75, 200), 6);
    EXPECT_EQ(SplitAfterDrag(195, 75, 200), 180);
    EXPECT_EQ(EffectiveSplit(500, 200), 180);
    EXPECT_EQ(EffectiveSplit(75, 200), 75);
    const TvlInspRowLayout layout = LayOutCurrentRow(2, 16, 500 > 180 ? 180 : 500, 200, true, false);
    EXPECT_GE(layout.Edit.width(), 0);
    // Row 2 at pitch 16 puts the edit at y 2 * 16 + 1 = 33 and x 75 + 2 = 77, 14 high. Its width
    // 108 leaves 15 for the combo button at x 186; the edit button's rectangle is null.
    const TvlInspRowLayout wide = LayOutCurrentRow(2, 16, 75, 200, false, true);
    EXPECT_EQ(wide.Edit, QRect(77, 33, 200 - 75 - 2 - 15, 14));
    EXPECT_EQ(wide.ComboButton, QRect(186, 33, 14, 14));
    EXPECT_TRUE(wide.EditButton.isNull());
    // Only x = split + 1 counts as on the split: 76 is, 77 is not.
    EXPECT_TRUE(OnSplit(76, 75));
    EXPECT_FALSE(OnSplit(77, 75));
}

// The scroll bar shows when the rows are taller than the box's inside, and the rows take the
// width left beside it: 10 rows of 16 pixels in a box with a 2-pixel frame and a 17-pixel bar.
TEST(InspectorLayoutTest, TheRowsDecideTheScrollBarAndTheBarTheWidth) {
    struct Case {
        int rows;
        int boxWidth;
        int boxHeight;
        TvlInspBoxLayout expected;
    };
    // The inside is the box less the frame on both sides: 164 - 4 = 160 fits ten 16-pixel rows
    // exactly, 163 - 4 = 159 does not. Width 140 - 4 = 136, or 119 beside the 17-pixel bar; a
    // 10-wide box gives 0 instead of -11.
    const Case cases[] = {
        {10, 140, 164, {false, 136}},  // 160 rows in 160 inside: no bar
        {10, 140, 163, {true, 119}},   // one pixel short: the bar
        {0, 140, 100, {false, 136}},  {30, 140, 100, {true, 119}},
        {30, 10, 100, {true, 0}},  // never a negative width
        {1, 140, 0, {true, 119}},  // a collapsed box
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(std::to_string(test.rows) + " rows, box " + std::to_string(test.boxWidth) + " x " +
                     std::to_string(test.boxHeight));
        EXPECT_EQ(LayOutRowBox(test.rows, 16, test.boxWidth, test.boxHeight, 2, 17), test.expected);
    }
}
