/*
 * Checks the rtl string routines against fixed cases in UTF-8 and in CP936, since case mapping,
 * comparison and search depend on the engine code page. The fixture's TearDown sets UTF-8 again
 * after each test, so a test may switch to CP936 without affecting the next. The CP936 constants
 * pair a lead byte with a trail byte that, read alone, is an ASCII letter; they show whether a
 * routine steps over the whole pair or wrongly treats the trail byte as a letter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/strings.h"

using namespace rtl;

namespace {

class StringsTest : public ::testing::Test {
protected:
    void TearDown() override { SetEngineCodePage(CodePage::Utf8); }
};

// CP936 characters whose second byte is an ASCII letter: 0x81 0x61 ('a') and 0x81 0x41 ('A').
const std::string kDbcsA = "\x81\x61";
const std::string kDbcsUpperA = "\x81\x41";

}  // namespace

// UpperCase and LowerCase map ASCII letters only, while AnsiUpperCase and AnsiLowerCase also map
// the non-ASCII letters here. Bytes that form no valid sequence pass through all four unchanged,
// and the three-byte character stays as it is while the ASCII letter after it is mapped.
TEST_F(StringsTest, CaseMappingInUtf8) {
    struct Case {
        std::string input, upper, lower, ansiUpper, ansiLower;
    };
    const Case cases[] = {
        {"abc XYZ 1_", "ABC XYZ 1_", "abc xyz 1_", "ABC XYZ 1_", "abc xyz 1_"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89",
         "\xC3\xA9t\xC3\xA9"},
        {"\xC3\x84rger", "\xC3\x84RGER", "\xC3\x84rger", "\xC3\x84RGER", "\xC3\xA4rger"},
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"},  // invalid bytes stay
        {"\xE4\xB8\xAD"
         "a",
         "\xE4\xB8\xAD"
         "A",
         "\xE4\xB8\xAD"
         "a",
         "\xE4\xB8\xAD"
         "A",
         "\xE4\xB8\xAD"
         "a"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(UpperCase(c.input), c.upper) << c.input;
        EXPECT_EQ(LowerCase(c.input), c.lower) << c.input;
        EXPECT_EQ(AnsiUpperCase(c.input), c.ansiUpper) << c.input;
        EXPECT_EQ(AnsiLowerCase(c.input), c.ansiLower) << c.input;
    }
}

// In CP936 all four functions skip a lead byte with its trail byte, so the letter in the pair
// stays while letters outside it are mapped; here the Ansi variants give the same results as the
// plain ones.
TEST_F(StringsTest, CaseMappingInCp936LeavesDoubleByteCharactersAlone) {
    SetEngineCodePage(CodePage::Cp936);
    struct Case {
        std::string input, upper, lower;
    };
    const Case cases[] = {
        {"a" + kDbcsA + "b", "A" + kDbcsA + "B", "a" + kDbcsA + "b"},
        {"A" + kDbcsUpperA + "B", "A" + kDbcsUpperA + "B", "a" + kDbcsUpperA + "b"},
        {"\xD6\xD0x\xCE\xC4y", "\xD6\xD0X\xCE\xC4Y", "\xD6\xD0x\xCE\xC4y"},
        {"x\x81", "X\x81", "x\x81"},     // a lead byte at the end
        {"\x81 a", "\x81 A", "\x81 a"},  // a lead byte without trail byte: the next byte is a character
    };
    for (const Case &c : cases) {
        EXPECT_EQ(UpperCase(c.input), c.upper);
        EXPECT_EQ(AnsiUpperCase(c.input), c.upper);
        EXPECT_EQ(LowerCase(c.input), c.lower);
        EXPECT_EQ(AnsiLowerCase(c.input), c.lower);
    }
}

// CompareStr orders by unsigned bytes with case, a prefix sorting before the longer text.
// CompareText folds ASCII letters only, to upper case: 'a' becomes 'A' (0x41), which is below '_'
// (0x5F). SameText leaves non-ASCII case pairs unequal.
TEST_F(StringsTest, Comparisons) {
    EXPECT_EQ(CompareStr("abc", "abc"), 0);
    EXPECT_LT(CompareStr("ABC", "abc"), 0);
    EXPECT_GT(CompareStr("\xC3\xA9", "z"), 0);  // bytes compare unsigned
    EXPECT_LT(CompareStr("ab", "abc"), 0);

    EXPECT_EQ(CompareText("Hello", "hELLO"), 0);
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("_", "a"), 0);  // letters compare in upper case
    EXPECT_TRUE(SameText("Name", "NAME"));
    EXPECT_FALSE(SameText("\xC3\xA9", "\xC3\x89"));

    // AnsiCompareText also folds non-ASCII letters, and puts punctuation before letters and
    // letters in order without regard to case.
    EXPECT_EQ(AnsiCompareText("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"), 0);
    EXPECT_LT(AnsiCompareText("_", "a"), 0);  // punctuation before letters
    EXPECT_LT(AnsiCompareText("apple", "Banana"), 0);
    EXPECT_GT(AnsiCompareText("abc", "AB"), 0);
    // These two texts differ only in an invalid byte and still compare unequal.
    EXPECT_NE(AnsiCompareText("a\xFF", "a\xFE"), 0);
    EXPECT_TRUE(AnsiSameText("\xC3\x84RGER", "\xC3\xA4rger"));
    // In mixed texts the ASCII start and the non-ASCII rest both fold, a prefix sorts first, and
    // the non-ASCII letter sorts after z.
    EXPECT_EQ(AnsiCompareText("ab\xC3\xA9x", "AB\xC3\x89X"), 0);  // ASCII start, then letters
    EXPECT_LT(AnsiCompareText("ab", "AB\xC3\xA9"), 0);
    EXPECT_GT(AnsiCompareText("ab\xC3\xA9", "abz"), 0);
}

// In CP936 a double-byte character compares as a whole, so two whose trail bytes differ only in
// ASCII case stay unequal, while the ASCII letters around them still fold.
TEST_F(StringsTest, ComparisonsInCp936KeepDoubleByteCharactersApart) {
    SetEngineCodePage(CodePage::Cp936);
    EXPECT_NE(CompareText(kDbcsA, kDbcsUpperA), 0);
    EXPECT_NE(AnsiCompareText(kDbcsA, kDbcsUpperA), 0);
    EXPECT_EQ(AnsiCompareText("Abc" + kDbcsA, "aBC" + kDbcsA), 0);
    EXPECT_EQ(CompareText("Abc" + kDbcsA, "aBC" + kDbcsA), 0);
    // Byte order is kept: a lone high byte sorts after a double-byte character with a lower lead.
    EXPECT_LT(AnsiCompareText("\x81\x50", "\x90"), 0);
    // z sorts before the double-byte character, whose lead byte is above every ASCII byte.
    EXPECT_LT(AnsiCompareText("z", "\xD6\xD0"), 0);
}

// Hashed look-ups of names use the key: it must agree with the comparison on every pair,
// also where a letter folds onto ASCII (the dotted capital I, the Kelvin sign), where a
// character is cut off by the end of the text, and where a byte is no character at all.
TEST_F(StringsTest, TheSameTextKeyAgreesWithTheComparison) {
    // The 27 texts are compared each with each, themselves included, so every code page checks 729
    // pairs.
    const std::vector<std::string> texts = {"",
                                            "a",
                                            "A",
                                            "i",
                                            "k",
                                            "\xC4\xB0",      // dotted capital I
                                            "\xE2\x84\xAA",  // Kelvin sign
                                            "\xC3\xA9",
                                            "\xC3\x89",
                                            "\xC3",
                                            "x\xE2\x82",
                                            "X\xE2\x83",
                                            "x\xE2",
                                            "\xC1\x81",
                                            "a\xFF",
                                            "a\xFE",
                                            "\xC3\x9F",
                                            "SS",
                                            "\xB0x",
                                            "\xB0X",
                                            "\xB0\xA1",
                                            "\x81\x50",
                                            "\x90",
                                            "\x90 ",
                                            "Abc" + kDbcsA,
                                            "aBC" + kDbcsA,
                                            kDbcsUpperA};
    // The key depends on the engine code page, so the whole matrix runs once per page; TearDown
    // sets UTF-8 again afterwards.
    for (const CodePage codePage : {CodePage::Utf8, CodePage::Cp936}) {
        SetEngineCodePage(codePage);
        for (const std::string &a : texts)
            for (const std::string &b : texts)
                EXPECT_EQ(AnsiSameTextKey(a) == AnsiSameTextKey(b), AnsiSameText(a, b))
                    << static_cast<int>(codePage) << " \"" << a << "\" \"" << b << "\"";
    }
}

// The trims remove blanks and control bytes such as tab, CR, LF and 0x01 from the chosen ends;
// bytes above 0x7F are kept.
TEST_F(StringsTest, TrimRemovesBlanksAndControlBytes) {
    struct Case {
        std::string input, both, left, right;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x\x01", "x", "x\x01", "\t\r\n x"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\xA1\xA1", "\xA1\xA1", "\xA1\xA1", "\xA1\xA1"},  // high bytes are no blanks
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Trim(c.input), c.both);
        EXPECT_EQ(TrimLeft(c.input), c.left);
        EXPECT_EQ(TrimRight(c.input), c.right);
    }
}

// Positions are 1-based. Copy raises a start below 1 to 1 and cuts the count at the end, so (-5,
// 3) gives abc and (5, 10) gives ef; a start past the end or a count of zero or less gives "".
// Delete, unlike Copy, does nothing for a start of 0. Insert treats a position below 1 as 1 and
// one past the end as an append.
TEST_F(StringsTest, CopyDeleteInsertClampLikeTheRuntimeLibrary) {
    struct CopyCase {
        int index, count;
        std::string expected;
    };
    const CopyCase copies[] = {{3, 2, "cd"}, {1, 6, "abcdef"}, {5, 10, "ef"}, {0, 2, "ab"}, {-5, 3, "abc"},
                               {7, 1, ""},   {6, 1, "f"},      {2, 0, ""},    {2, -1, ""}};
    for (const CopyCase &c : copies) {
        EXPECT_EQ(Copy("abcdef", c.index, c.count), c.expected) << c.index << "," << c.count;
    }

    struct DeleteCase {
        int index, count;
        std::string expected;
    };
    const DeleteCase deletes[] = {{2, 2, "adef"},   {5, 10, "abcd"},  {1, 6, ""},       {0, 2, "abcdef"},
                                  {7, 1, "abcdef"}, {2, 0, "abcdef"}, {2, -3, "abcdef"}};
    for (const DeleteCase &c : deletes) {
        std::string s = "abcdef";
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.expected) << c.index << "," << c.count;
    }

    struct InsertCase {
        int index;
        std::string expected;
    };
    const InsertCase inserts[] = {{1, "XYabc"}, {2, "aXYbc"},  {4, "abcXY"},
                                  {0, "XYabc"}, {-3, "XYabc"}, {10, "abcXY"}};
    for (const InsertCase &c : inserts) {
        std::string s = "abc";
        Insert("XY", s, c.index);
        EXPECT_EQ(s, c.expected) << c.index;
    }
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -1), "");
}

// Pos gives the 1-based start of the first match, or 0 when the pattern is absent, empty or longer
// than the text; PosEx gives 0 for a start below 1 or past the end.
TEST_F(StringsTest, PosFindsWholeCharactersOnly) {
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abcd", "abc"), 0);
    EXPECT_EQ(PosEx("cd", "abcdcd", 4), 5);
    EXPECT_EQ(PosEx("cd", "abcdcd", 0), 0);
    EXPECT_EQ(PosEx("cd", "abcdcd", 7), 0);

    SetEngineCodePage(CodePage::Cp936);
    // The bytes are 81 61 61: byte 2 equals 'a' but is a trail byte, so the match is at 3.
    EXPECT_EQ(Pos("a", kDbcsA + "a"), 3);  // not the second byte of the double-byte character
    EXPECT_EQ(Pos("a", kDbcsA), 0);
    EXPECT_EQ(Pos(kDbcsA, "x" + kDbcsA), 2);
    // The bytes are a, 81, 61, a; searching from 2 starts at the lead byte, skips its pair and
    // finds the a at 4.
    EXPECT_EQ(PosEx("a", "a" + kDbcsA + "a", 2), 4);
}

// Matches are replaced left to right without overlap, the search resuming after each one, so aaa
// with aa gives ba; an empty pattern changes nothing. With ignoreCase non-ASCII letters also fold,
// and brackets match as plain characters.
TEST_F(StringsTest, StringReplaceAll) {
    struct Case {
        std::string s, from, to;
        bool ignoreCase;
        std::string expected;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", false, "a+b+c"},
        {"aaa", "aa", "b", false, "ba"},
        {"Abc abc", "abc", "x", false, "Abc x"},
        {"Abc abc", "ABC", "x", true, "x x"},
        {"abc", "", "x", false, "abc"},
        {"\xC3\x84rger \xC3\xA4rger", "\xC3\xA4", "x", true, "xrger xrger"},
        {"[A][a]", "[a]", "<>", true, "<><>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringReplaceAll(c.s, c.from, c.to, c.ignoreCase), c.expected) << c.s;

    // In CP936 the trail byte of a double-byte character is not matched, with or without
    // ignoreCase, so only the letter standing alone is replaced.
    SetEngineCodePage(CodePage::Cp936);
    EXPECT_EQ(StringReplaceAll(kDbcsA + "a", "a", "b"), kDbcsA + "b");
    EXPECT_EQ(StringReplaceAll(kDbcsUpperA + "A", "a", "b", true), kDbcsUpperA + "b");
}

// QuotedStr wraps the text in single quotes and doubles each inner one; AnsiQuotedStr does the
// same with the quote it is given.
TEST_F(StringsTest, QuotedStrDoublesTheQuote) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
}
