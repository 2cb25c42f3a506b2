/*
 * Table-driven checks of the plain rules behind the dialogs, none of which shows a dialog. They
 * cover when a name needs brackets, how variable and function picks become expression text, and
 * how a function description is split and cut. They also cover how the format word packs its four
 * parts and how number entries are read, how cross band sources parse and compose, how a band
 * source maps to a list row and record count, and where a picture sits in its box.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "designer/dialogs/band_sources.h"
#include "designer/dialogs/expr_rules.h"
#include "designer/dialogs/format_word.h"
#include "designer/dialogs/picture_editor.h"
#include "engine/data/dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "platform/component.h"

using namespace vl;

namespace {

// Letters, digits, underscores and dots leave a name bare; characters such as "#", a blank, a
// quote or "+" put the whole text in brackets, and empty stays empty.
TEST(ExpressionRules, BracketIfNeeded) {
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"", ""},
        {"TOTALPAGES", "TOTALPAGES"},
        {"Table1.Name_2", "Table1.Name_2"},
        {"PAGE#", "[PAGE#]"},
        {"Total sum", "[Total sum]"},
        {"Customers.\"Name\"", "[Customers.\"Name\"]"},
        {"a+b", "[a+b]"},
        {"\xc3\xa9t\xc3\xa9", "[\xc3\xa9t\xc3\xa9]"},  // only A..Z count as letters
    };
    for (const auto &c : cases) EXPECT_EQ(BracketIfNeeded(c.text), c.expected) << c.text;
}

// A system pick uses the table's upper-case name at the selected index, falling back to index 0
// when nothing is selected; a dictionary pick uses the row text, or nothing when nothing is
// selected.
TEST(ExpressionRules, VariablePicksInsertTheirNameBracketedWhereNeeded) {
    const struct {
        bool system;
        int selected;
        const char *text;
        const char *inserted;
    } cases[] = {
        {true, 0, "Page#", "[PAGE#]"},
        {true, 7, "TotalPages", "TOTALPAGES"},
        {true, 1, "Date", "DATE"},
        {true, -1, "", "[PAGE#]"},  // nothing selected
        {false, 0, "Total sum", "[Total sum]"},
        {false, 1, "TotalSum", "TotalSum"},
        {false, -1, "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BracketIfNeeded(PickedVariableName(c.system, c.selected, c.text)), c.inserted) << c.text;
    // The system table holds eight entries, the count the variables dialog lists in its system
    // category.
    ASSERT_EQ(SystemVariables().size(), 8u);
    EXPECT_EQ(SystemVariables()[6].TextId, 55117);
    EXPECT_STREQ(SystemVariables()[6].Name, "CURRENT#");
}

// A syntax without parentheses still gets one row, then one per argument up to three, so the
// four-argument F gets 3.
TEST(ExpressionRules, FunctionTextKeepsTheArgumentsInTheirPlaces) {
    const struct {
        const char *syntax;
        int rows;
    } rowCases[] = {{"DATE", 1},
                    {"DAYOF(<Date>)", 1},
                    {"COPY(<Text>, <Start>)", 2},
                    {"IF(<Expression>, <Value1>, <Value2>)", 3},
                    {"F(a, b, c, d)", 3}};
    for (const auto &c : rowCases) EXPECT_EQ(EnabledArgumentRows(c.syntax), c.rows) << c.syntax;

    using Args = std::array<std::string, 3>;
    // Trailing empty arguments are dropped, but an empty one before a filled one keeps its place
    // as a blank between commas; all empty gives "NAME()".
    const struct {
        const char *name;
        Args arguments;
        const char *expected;
    } cases[] = {
        {"IF", {"a", "", "c"}, "IF(a, , c)"},  // the empty "then" keeps its place
        {"IF", {"a", "b", "c"}, "IF(a, b, c)"}, {"IF", {"", "", "c"}, "IF(, , c)"},
        {"DAYOF", {"x", "", ""}, "DAYOF(x)"},   {"COPY", {"t", "2", ""}, "COPY(t, 2)"},
        {"NOW", {"", "", ""}, "NOW()"},
    };
    for (const auto &c : cases) EXPECT_EQ(ComposeFunctionText(c.name, c.arguments), c.expected) << c.expected;
}

// Everything before the first slash is the syntax and the rest, later slashes included, is the
// text; no slash leaves the text empty, and the text is cut to 1000 characters.
TEST(ExpressionRules, DescriptionSplitsAtItsFirstSlash) {
    EXPECT_EQ(SplitFunctionDescription("IF(<E>, <A>, <B>)/A or B/C").Syntax, "IF(<E>, <A>, <B>)");
    EXPECT_EQ(SplitFunctionDescription("IF(<E>, <A>, <B>)/A or B/C").Text, "A or B/C");
    EXPECT_EQ(SplitFunctionDescription("DATE").Syntax, "DATE");
    EXPECT_EQ(SplitFunctionDescription("DATE").Text, "");
    EXPECT_EQ(SplitFunctionDescription("F/" + std::string(1200, 'x')).Text.size(), 1000u);
    // A cut never splits a character: 999 single bytes and a two-byte one make 1000 characters.
    std::string kept(999, 'x');
    kept.append("\xc3\xa9");
    std::string description = "F/" + kept;
    description.append("yy");
    // The two-byte character counts once, so the kept 1000 characters are 1001 bytes and "yy" is
    // dropped.
    EXPECT_EQ(SplitFunctionDescription(description).Text, kept);
}

// Category goes in the top byte, then type, then decimals, with the separator in the low byte: {1,
// 3, 2, '.'} gives 01 03 02 2E.
TEST(FormatWordRules, PackAndUnpack) {
    const struct {
        TvlFormatParts parts;
        uint32_t word;
    } cases[] = {
        {{0, 0, 0, ','}, 0x0000002Cu},  // Text
        {{1, 3, 2, '.'}, 0x0103022Eu},  // Number "1 234,50", 2 decimals, "."
        {{2, 4, 0, ','}, 0x0204002Cu},  // Date, Custom
        {{4, 1, 255, ';'}, 0x0401FF3Bu},
    };
    // Each case is checked both ways, so packing and unpacking invert each other over these
    // values.
    for (const auto &c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(PackFormatWord(c.parts)), c.word);
        EXPECT_EQ(UnpackFormatWord(static_cast<int32_t>(c.word)), c.parts);
    }
}

TEST(FormatWordRules, NumberEntriesAreReadOrRefused) {
    const struct {
        const char *decimals;
        const char *separator;
        bool refused;
        int expectedDecimals;
        unsigned char expectedSeparator;
    } cases[] = {
        {"2", ".", false, 2, '.'},     {"", "", false, 0, ','},  {"abc", ",", false, 0, ','},
        {"255", ",", false, 255, ','}, {"256", ",", true, 0, 0}, {"-1", ",", true, 0, 0},
        {"2", "\xc2\xb7", true, 0, 0},  // a middle dot is two bytes in UTF-8
    };
    // Empty decimals and the non-digit "abc" both read as 0 and an empty separator as ',';
    // decimals outside 0 to 255 and a separator longer than one byte are refused.
    for (const auto &c : cases) {
        // Parts start on values no case produces, so a refusal can be seen to leave them
        // untouched.
        TvlFormatParts parts{1, 0, 7, 'x'};
        const std::string refusal = ReadNumberEntries(c.decimals, c.separator, parts);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.decimals << " " << c.separator;
        if (c.refused) {
            EXPECT_EQ(parts, (TvlFormatParts{1, 0, 7, 'x'})) << "a refusal changes nothing";
        } else {
            EXPECT_EQ(parts.Decimals, c.expectedDecimals);
            EXPECT_EQ(parts.Separator, c.expectedSeparator);
        }
    }
}

TEST(BandSourceRules, CrossTextsMatchWholeNames) {
    const std::vector<std::string> bands = {"MasterData1", "Data1", "Group1"};
    // An older single source stands for every band.
    EXPECT_EQ(ParseCrossSources("Lines", bands), (std::vector<std::string>{"Lines", "Lines", "Lines"}));
    EXPECT_EQ(ParseCrossSources("", bands), (std::vector<std::string>{"", "", ""}));
    // DATA1 does not take MASTERDATA1's entry; a band without an entry gets "0".
    EXPECT_EQ(ParseCrossSources("MASTERDATA1=Orders;data1=5;", bands),
              (std::vector<std::string>{"Orders", "5", "0"}));
    EXPECT_EQ(ParseCrossSources("MasterData1=Orders;", {"Data1"}), (std::vector<std::string>{"0"}));
    // Composing writes one "name=source;" per band in band order, so parsing it back returns the
    // same sources, an empty one included.
    EXPECT_EQ(ComposeCrossSources(bands, {"Orders", "5", "[None]"}),
              "MasterData1=Orders;Data1=5;Group1=[None];");
    EXPECT_EQ(ParseCrossSources(ComposeCrossSources(bands, {"A", "7", ""}), bands),
              (std::vector<std::string>{"A", "7", ""}));
}

TEST(BandSourceRules, SourceTextsAndRecordCounts) {
    rtl::TComponent home;
    (new TvlUserDataset(&home))->SetName("Lines");
    // The dictionary finds datasets through OnGetHome, so Lines is found on this component, and
    // its alias "Order lines" names the list row.
    TvlDataDictionary dictionary;
    dictionary.OnGetHome = [&home] { return &home; };
    dictionary.BandSourceList.SetValue("Lines", "Order lines");
    const std::vector<std::string> items = {"[None]", "Virtual Dataset", "Order lines"};
    const struct {
        const char *source;
        int item;
        const char *count;
    } cases[] = {{"25", kVirtualSourceItem, "25"}, {"Lines", 2, "1"},
                 {"", kNoSourceItem, "1"},         {"[None]", kNoSourceItem, "1"},
                 {"Gone", kNoSourceItem, "1"},     {"0", kNoSourceItem, "1"}};
    // A number gives the virtual item with that count; a known dataset gives its row in items with
    // count "1"; empty, "[None]", an unknown name and "0" fall back to the no-source item with
    // count "1".
    for (const auto &c : cases) {
        const TvlSourceChoice choice = ReadSourceChoice(c.source, dictionary, items);
        EXPECT_EQ(choice.Item, c.item) << c.source;
        EXPECT_EQ(choice.RecordCount, c.count) << c.source;
    }
    // Going back, the virtual item stores the count text, a dataset row maps its alias to the
    // dataset name, and the no-source item stores "[None]".
    EXPECT_EQ(SourceOfChoice(kVirtualSourceItem, "Virtual Dataset", "25", dictionary), "25");
    EXPECT_EQ(SourceOfChoice(2, "Order lines", "25", dictionary), "Lines");
    EXPECT_EQ(SourceOfChoice(kNoSourceItem, "[None]", "25", dictionary), "[None]");

    // An empty message means accepted; an empty text, a leading zero, a sign, a dot, a letter, a
    // blank, a currency sign and the eleven-digit value are each refused.
    for (const char *good : {"1", "25", "100000"}) EXPECT_EQ(CheckRecordCount(good), "") << good;
    for (const char *bad : {"", "0", "05", "-3", "1.5", "12a", " 7", "99999999999", "$10"})
        EXPECT_NE(CheckRecordCount(bad), "") << bad;
}

// A picture wider or taller than the box fills all of it; a smaller one keeps its size centred,
// (320 - 100) / 2 = 110 across and (240 - 100) / 2 = 70 down.
TEST(PictureBoxRules, LargerPicturesStretchSmallerOnesAreCentred) {
    const QSize box(320, 240);
    EXPECT_EQ(PictureBoxRect(box, QSize(1000, 50)), QRect(0, 0, 320, 240));
    EXPECT_EQ(PictureBoxRect(box, QSize(50, 1000)), QRect(0, 0, 320, 240));
    EXPECT_EQ(PictureBoxRect(box, QSize(100, 100)), QRect(110, 70, 100, 100));
    EXPECT_EQ(PictureBoxRect(box, QSize(320, 240)), QRect(0, 0, 320, 240));
}

}  // namespace
