/*
 * Tests for word wrapping. WrapLine splits one source line into output lines at spaces and inside
 * words too long for the width; with wordBreak, it also splits at the hyphenation positions that
 * BreakWordPositions finds, and it ends each paragraph with the mark. WrapLines applies
 * TvlWrapOptions to a whole string list. The table and random tests measure with FixedMeasure, so
 * widths are character counts times 10 px. One test bounds the bytes measured, one checks that a
 * canvas's FitsWithin agrees with its TextWidthPx, and one switches the engine code page to CP936
 * and back around its calls.
 */
#include "engine/memo/text_wrap.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/memo/hyphenation.h"
#include "fixed_measure.h"
#include "platform/graphics/recording_canvas.h"

namespace {

using Lines = std::vector<std::string>;
// The paragraph mark that WrapLine puts at the end of each paragraph's last line.
constexpr char M = vl::kParagraphMark;

// Builds the expected last line of a paragraph.
std::string Marked(const std::string &text) {
    return text + M;
}

Lines Wrap(const std::string &text, int widthPx, bool wordBreak = false) {
    memo_test::FixedMeasure measure;
    Lines out;
    // The output vector starts empty, so the result holds only this text's lines.
    vl::WrapLine(text, widthPx, wordBreak, measure, out);
    return out;
}

struct WrapCase {
    const char *name;
    std::string text;
    int widthPx;
    bool wordBreak;
    Lines expected;
};

class WrapLineCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLineCases, WrapsAsExpected) {
    const WrapCase &c = GetParam();
    // The name goes into the message because the generated test names are only case indices.
    EXPECT_EQ(Wrap(c.text, c.widthPx, c.wordBreak), c.expected) << c.name;
}

// Characters are 10 px wide (CJK 20 px), so a width of 45 holds four of them.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapLineCases,
    ::testing::Values(
        WrapCase{"fits", "short", 50, false, {Marked("short")}},
        WrapCase{"empty line", "", 50, false, {Marked("")}},
        WrapCase{
            "break at the space, which is dropped", "hello world", 80, false, {"hello", Marked("world")}},
        WrapCase{"long word broken before the character that does not fit",
                 "abcdefghij",
                 45,
                 false,
                 {"abcd", "efgh", Marked("ij")}},
        WrapCase{"long word after a short one",
                 "a verylongword",
                 50,
                 false,
                 {"a", "veryl", "ongwo", Marked("rd")}},
        WrapCase{"character wider than the object stays on its own line",
                 "abc",
                 5,
                 false,
                 {"a", "b", Marked("c")}},
        WrapCase{"only the last of several spaces is dropped", "ab  cd", 45, false, {"ab ", Marked("cd")}},
        WrapCase{"trailing spaces never break", "abc   ", 35, false, {Marked("abc   ")}},
        WrapCase{"CR LF ends a paragraph", "a\r\nb", 100, false, {Marked("a"), Marked("b")}},
        WrapCase{"empty parts between line breaks are skipped",
                 "a\r\n\r\nb",
                 100,
                 false,
                 {Marked("a"), Marked("b")}},
        WrapCase{"line breaks at the end leave no empty line", "a\r\n", 100, false, {Marked("a")}},
        WrapCase{"lone LF and CR", "a\nb\rc", 100, false, {Marked("a"), Marked("b"), Marked("c")}},
        WrapCase{
            "leading line break gives an empty paragraph", "\r\na", 100, false, {Marked(""), Marked("a")}},
        WrapCase{"wrapping inside a part", "ab cd\r\nef", 25, false, {"ab", Marked("cd"), Marked("ef")}},
        WrapCase{"double-byte characters are never split",
                 "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6",
                 45,
                 false,
                 {"\xE4\xB8\xAD\xE6\x96\x87", Marked("\xE5\xAD\x97\xE7\xAC\xA6")}},
        WrapCase{"hyphenated word", "молоко", 45, true, {"мо-", Marked("локо")}},
        WrapCase{"hyphenation after a word keeps the longest part that fits",
                 "дай молоко",
                 75,
                 true,
                 {"дай мо-", Marked("локо")}},
        WrapCase{"no break position fits: broken at the space",
                 "дай молоко",
                 55,
                 true,
                 {"дай", "моло-", Marked("ко")}},
        WrapCase{"word at the line start with no fitting position is cut as without hyphenation",
                 "молоко",
                 25,
                 true,
                 {"мо", "ло", Marked("ко")}},
        WrapCase{"word without break positions", "abcdefghij", 45, true, {"abcd", "efgh", Marked("ij")}}),
    [](const ::testing::TestParamInfo<WrapCase> &info) { return "case" + std::to_string(info.index); });

TEST(BreakWordPositions, OnlyInsideWordsOfFourLettersOrMore) {
    // Three letters are too short to break.
    EXPECT_EQ(vl::BreakWordPositions("мол"), std::vector<int>{});
    // Positions count letters from the word's start: here the break falls after "ма", and below
    // after "мо" and "моло".
    EXPECT_EQ(vl::BreakWordPositions("мама"), std::vector<int>{2});
    EXPECT_EQ(vl::BreakWordPositions("молоко"), (std::vector<int>{2, 4}));
    // A sign splits unless a delimiter follows two places on; lower and upper case agree.
    EXPECT_EQ(vl::BreakWordPositions("ПЬЕСА"), (std::vector<int>{2, 3}));
    EXPECT_EQ(vl::BreakWordPositions("пьеса"), vl::BreakWordPositions("ПЬЕСА"));
    // Latin letters get no positions.
    EXPECT_EQ(vl::BreakWordPositions("abcdefgh"), std::vector<int>{});
    // Byte offsets count the two-byte letters.
    EXPECT_EQ(vl::BreakWordByteOffsets("молоко"), (std::vector<std::size_t>{4, 8}));
}

TEST(WrapLines, MarksFollowTheOptions) {
    memo_test::FixedMeasure measure;
    rtl::TStringList lines;
    lines.Add("one two");
    lines.Add("three");
    vl::TvlWrapOptions options;
    // 55 px holds five characters, so "one two" (70 px) breaks at its space while "three" fits.
    options.AvailableWidthPx = 55;
    EXPECT_EQ(vl::WrapLines(lines, options, measure), (Lines{"one", Marked("two"), Marked("three")}));

    // Without word wrap, each source line becomes one marked line, however wide it is.
    options.WordWrap = false;
    EXPECT_EQ(vl::WrapLines(lines, options, measure), (Lines{Marked("one two"), Marked("three")}));
    // Rotated, the same lines come back with no marks.
    options.Rotated = true;
    EXPECT_EQ(vl::WrapLines(lines, options, measure), (Lines{"one two", "three"}));

    // Resets every option to its default before the next case.
    options = {};
    options.AvailableWidthPx = 45;
    // Lines already wrapped are returned as they are and unmarked, even where "one two" is wider
    // than 45 px.
    options.AlreadyWrapped = true;
    EXPECT_EQ(vl::WrapLines(lines, options, measure), (Lines{"one two", "three"}));
}

TEST(WrapLines, DesignerKeepsALoneWideExpressionOnOneLine) {
    memo_test::FixedMeasure measure;
    rtl::TStringList lines;
    lines.Add("[Customers.\"Name\"]");
    vl::TvlWrapOptions options;
    options.AvailableWidthPx = 50;
    options.DesignMode = true;
    // In the designer, a single wide field expression is kept whole; outside the designer, the
    // same line wraps.
    EXPECT_EQ(vl::WrapLines(lines, options, measure), (Lines{"[Customers.\"Name\"]"}));
    options.DesignMode = false;
    EXPECT_GT(vl::WrapLines(lines, options, measure).size(), 1u);
}

TEST(LineStep, NeverBelowOne) {
    // The step is the spacing minus the negative font height: 2 + 13 = 15.
    EXPECT_EQ(vl::LineStepPx(2, -13), 15);
    // -20 + 13 = -7 and 0 + 0 = 0 are both raised to 1.
    EXPECT_EQ(vl::LineStepPx(-20, -13), 1);
    EXPECT_EQ(vl::LineStepPx(0, 0), 1);
}

// Random texts over an alphabet with spaces, line breaks, Cyrillic and CJK letters: the
// wrapper must end, keep every letter in order, never split a character and never leave a
// line wider than the width unless it holds one character (spaces at its end aside).
TEST(WrapLine, KeepsEveryCharacterAndTerminates) {
    // The space is listed twice, so it is drawn twice as often as any other entry.
    const std::vector<std::string> alphabet = {
        "a", "b", " ", " ", "\r\n", "\n", "м", "о", "к", "ь", "\xE4\xB8\xAD", ",", "."};
    // A fixed seed makes every run draw the same texts, so a failure can be replayed.
    std::mt19937 random(12345);
    memo_test::FixedMeasure measure;
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Widths run from 0 to 59 px, so widths below one character come up too.
        const int widthPx = static_cast<int>(random() % 60);
        const bool wordBreak = random() % 2 == 0;
        Lines out;
        vl::WrapLine(text, widthPx, wordBreak, measure, out);

        // Every entry except spaces and line breaks must come out again, in order.
        std::string letters;
        for (char c : text)
            if (c != ' ' && c != '\r' && c != '\n') letters += c;
        std::string kept;
        for (std::string line : out) {
            const bool marked = !line.empty() && line.back() == M;
            // The mark is dropped before measuring; a marked line is the only kind allowed to be
            // empty.
            if (marked) line.pop_back();
            // A hyphen that hyphenation added (the alphabet has none of its own).
            if (!marked && !line.empty() && line.back() == '-') line.pop_back();
            std::string trimmed = line;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            // When CharLength of the first character reaches the trimmed size, the line holds one
            // character, which may be wider than the width; otherwise the line must fit.
            ASSERT_TRUE(rtl::CharLength(trimmed, 0) >= trimmed.size() ||
                        measure.TextWidthPx(trimmed) <= widthPx)
                << "line too wide: '" << line << "' of '" << text << "' at " << widthPx;
            ASSERT_TRUE(marked || !line.empty()) << "empty line from '" << text << "'";
            for (char c : line)
                if (c != ' ') kept += c;
        }
        // Comparing letters rather than lines allows for the spaces dropped at breaks.
        ASSERT_EQ(kept, letters) << "text '" << text << "' at " << widthPx;
    }
}

// A paragraph of thousands of lines: each output line is found by measuring text not much
// longer than itself, so the work grows with the paragraph, not with its square.
TEST(WrapLine, MeasuresEachLineNotTheWholeParagraph) {
    std::string paragraph;
    // Words alternate "d " and "bc ", 12500 bytes in all. "d bc" is 40 px and "d bc d" is 60 px,
    // so at 45 px every line is one pair, giving 2500 lines.
    for (int i = 0; i < 5000; ++i) paragraph += i % 2 ? "bc " : "d ";
    for (const bool wordBreak : {false, true}) {
        memo_test::FixedMeasure measure;
        Lines out;
        vl::WrapLine(paragraph, 45, wordBreak, measure, out);
        EXPECT_EQ(out.size(), 2500u);
        // The bound allows 40 measured bytes per paragraph byte; measuring the rest of the
        // paragraph again for each of the 2500 lines would exceed it by far.
        EXPECT_LT(measure.measuredBytes, 40 * paragraph.size());
    }
}

// A canvas's measure may say that a line fits without measuring it; it must answer as
// measuring would, on both sides of the line's width.
TEST(WrapLine, CanvasMeasureFitsAsItMeasures) {
    // Here the recording canvas supplies the font metrics instead of FixedMeasure.
    rtl::TRecordingCanvas canvas;
    for (const int heightPx : {-11, -16, -83}) {
        for (const int extraPx : {0, 2, -1}) {
            canvas.Font().SetHeight(heightPx);
            // A negative character extra narrows the text, so FitsWithin is checked under it as
            // well.
            canvas.SetTextCharacterExtra(extraPx);
            // Built after the font and extra are set, so it measures with them.
            const vl::TvlCanvasMeasure measure(canvas);
            for (const std::string text :
                 {"No. 57", "Customer list", "WWW.MMM", "0.125", "fifty office", ""}) {
                const int widthPx = measure.TextWidthPx(text);
                // Boxes one pixel under, at and over the width, plus wide ones, cover both answers
                // of FitsWithin.
                for (const int boxPx : {widthPx - 1, widthPx, widthPx + 1, widthPx + 50, 100000})
                    EXPECT_EQ(measure.FitsWithin(text, boxPx), widthPx <= boxPx)
                        << text << " at " << heightPx << " with " << extraPx << " in " << boxPx;
            }
        }
    }
}

}  // namespace

namespace {

// Under CP936 Chinese characters and Cyrillic letters take two bytes each; neither is split
// and the hyphenation rules still see the Cyrillic letters.
TEST(WrapLine, KeepsDoubleByteCharactersWholeUnderCp936) {
    // The engine's code page is global. It is saved here and put back before any assertion, so a
    // failure cannot leave CP936 set for later tests.
    const rtl::CodePage kept = rtl::EngineCodePage();
    rtl::SetEngineCodePage(rtl::CodePage::Cp936);
    const std::string chinese =
        rtl::Utf8ToCp936Text("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97");  // three characters
    const std::string milk = rtl::Utf8ToCp936Text("молоко");
    // All wrapping and splitting happens while CP936 is in force, because the results depend on
    // it.
    const Lines wrapped = Wrap(chinese, 25);
    const std::vector<int> positions = vl::BreakWordPositions(milk);
    const std::vector<std::size_t> offsets = vl::BreakWordByteOffsets(milk);
    const Lines hyphenated = Wrap(milk, 45, true);
    rtl::SetEngineCodePage(kept);

    // Six bytes for three characters confirms two bytes each.
    ASSERT_EQ(chinese.size(), 6u);
    // The first line takes four bytes, two whole characters, and no line ends inside a character.
    EXPECT_EQ(wrapped, (Lines{chinese.substr(0, 4), Marked(chinese.substr(4))}));
    // Positions and byte offsets match the UTF-8 case, because the Cyrillic letters are two bytes
    // here as well.
    EXPECT_EQ(positions, (std::vector<int>{2, 4}));
    EXPECT_EQ(offsets, (std::vector<std::size_t>{4, 8}));
    // The hyphen follows the first two letters, which are four bytes.
    EXPECT_EQ(hyphenated, (Lines{milk.substr(0, 4) + "-", Marked(milk.substr(4))}));
}

}  // namespace
