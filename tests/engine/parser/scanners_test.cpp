/*
 * Checks the low-level scanners the parser builds on: bracket groups, tokens, quoted literals and
 * argument lists, plus operator priorities. Positions start at 1 and are passed by reference. Each
 * scanner moves the position past what it read, and the cases check both the returned text and
 * where the position ends. Quotes stop brackets, commas and parentheses inside them from counting.
 */
#include "engine/parser/scanners.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vl;

TEST(ScanBracketGroup, FindsTheMatchingBracketOutsideQuotes) {
    struct Case {
        std::string text;
        int start;
        std::string inner;
        int groupStart, groupEnd;
    } cases[] = {
        {"x[a[b]c]y", 2, "a[b]c", 2, 8},
        {"[a']'b]", 1, "a']'b", 1, 7},           // "]" between apostrophes
        {"[a\"]\"b]", 1, "a\"]\"b", 1, 7},       // "]" between double quotes
        {"[\"it's\"]]", 1, "\"it's\"", 1, 8},    // an apostrophe inside double quotes is text
        {"['say \"]']", 1, "'say \"]'", 1, 10},  // and a double quote inside apostrophes
        {"abc[d]", 1, "", 1, 1},                 // not at a "[": nothing scanned
        {"[abc", 1, "abc", 1, 4},                // unclosed: runs to the end
        {"[]", 1, "", 1, 2},
        {"", 1, "", 1, 1},
        {"[a]", 5, "", 5, 5},
    };
    for (const Case &c : cases) {
        // start stays on the opening "[" and end is set on the matching "]". In "x[a[b]c]y", start
        // is 2 and end is 8, with the nested "[b]" skipped. When the group is not closed, end is
        // the last character. When start is not on a "[", end equals start and nothing is
        // returned.
        int start = c.start, end = -1;
        EXPECT_EQ(ScanBracketGroup(c.text, start, end), c.inner) << c.text;
        EXPECT_EQ(start, c.groupStart) << c.text;
        EXPECT_EQ(end, c.groupEnd) << c.text;
    }
}

TEST(ScanToken, StopsAtDelimitersOutsideDoubleQuotes) {
    struct Case {
        std::string text;
        int position;
        std::string token;
        int after;
    } cases[] = {
        {"  abc+d", 1, "abc", 6},
        {"\t\nName)", 1, "Name", 7},
        {"Tab.\"Field Name\"*2", 1, "Tab.\"Field Name\"", 17},
        {"a,b;c.d]'e' f", 1, "a,b;c.d]'e'", 12},           // all of these belong to a token
        {"\xC4\xE3\xBA\xC3 x", 1, "\xC4\xE3\xBA\xC3", 5},  // bytes from 128 up are text, not blanks
        {"arr[1]", 1, "arr", 4},
        {"(x", 1, "", 1},
        {"a\rb", 1, "a", 2},
        {"   ", 1, "", 4},
        {"abc", 9, "", 9},
    };
    for (const Case &c : cases) {
        // Leading blanks and control characters are skipped, and the position ends on the
        // delimiter. In "  abc+d" it ends at 6, the "+". When nothing is read it stays on the
        // delimiter, as in "(x" at 1.
        int position = c.position;
        EXPECT_EQ(ScanToken(c.text, position), c.token) << c.text;
        EXPECT_EQ(position, c.after) << c.text;
    }
}

TEST(ScanQuotedString, KeepsTheApostrophesAndDoubledOnes) {
    struct Case {
        std::string text;
        std::string literal;
        int after;
        std::string value;
    } cases[] = {
        {"'It''s' + x", "'It''s'", 8, "It's"},
        {"''", "''", 3, ""},
        {"''''", "''''", 5, "'"},
        {"'abc", "'abc", 5, "abc"},  // unclosed: runs to the end
        {"'", "'", 2, ""},
    };
    for (const Case &c : cases) {
        // The position ends one past the closing apostrophe: "'It''s'" has 7 characters, so it
        // ends at 8. UnquoteString then drops the outer apostrophes and turns each doubled one
        // into a single one.
        int position = 1;
        const std::string literal = ScanQuotedString(c.text, position);
        EXPECT_EQ(literal, c.literal) << c.text;
        EXPECT_EQ(position, c.after) << c.text;
        EXPECT_EQ(UnquoteString(literal), c.value) << c.text;
    }
}

TEST(ScanArguments, SplitsAtOutermostCommasKeepingBlanks) {
    struct Case {
        std::string text;
        int position;
        std::string first, second, third;
        int after;
    } cases[] = {
        {"F(a, (b, c), 'd,)')+1", 2, "a", " (b, c)", " 'd,)'", 20},
        {"()", 1, "", "", "", 3},
        {"(x)", 1, "x", "", "", 4},
        {"(1,,3)", 1, "1", "", "3", 7},
        {"(GETARRAY(a, [i]), ' 2')", 1, "GETARRAY(a, [i])", " ' 2'", "", 25},
    };
    for (const Case &c : cases) {
        // The position starts on "(" and ends after its matching ")". In "F(a, (b, c), 'd,)')+1"
        // that ")" is at 19, so the position ends at 20. Arguments keep their leading blanks, and
        // arguments not present are reset to empty, not left stale.
        int position = c.position;
        std::string first = "stale", second = "stale", third = "stale";
        ScanArguments(c.text, position, first, second, third);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_EQ(third, c.third) << c.text;
        EXPECT_EQ(position, c.after) << c.text;
    }
}

TEST(ScanArguments, UnbalancedOrTooManyArgumentsRaiseTheParserError) {
    // A text that does not start with "(", an empty text, four arguments, or a ")" found only
    // inside a literal all fail.
    for (const std::string text : {"(a, (b)", "('a)'", "(1, 2, 3, 4)", "x(1)", ""}) {
        int position = 1;
        std::string a, b, c;
        EXPECT_THROW(ScanArguments(text, position, a, b, c), EParserError) << text;
    }
    int position = 1;
    std::string a, b, c;
    try {
        ScanArguments("(a, (b)", position, a, b, c);
    } catch (const EParserError &e) {
        EXPECT_EQ(e.Message(), "Missing \")\" in \"(a, (b)\"");
    }
}

TEST(OperatorPriority, LowerBindsMoreTightly) {
    struct Case {
        char op;
        int priority;
    } cases[] = {
        {op::kInt, 0},       {op::kFrac, 0},         {op::kRound, 0}, {op::kStr, 0},      {'*', 1}, {'/', 1},
        {op::kMod, 1},       {op::kAnd, 1},          {op::kOr, 1},    {op::kNot, 1},      {'+', 2}, {'-', 2},
        {op::kNegate, 2},    {op::kUnaryPlus, 2},    {'=', 3},        {op::kNotEqual, 3}, {'<', 3}, {'>', 3},
        {op::kLessEqual, 3}, {op::kGreaterEqual, 3}, {')', 4},        {'(', 5},
    };
    // Lower numbers bind tighter. Prefix built-ins are 0. Multiplying operators and logic are 1,
    // so AND and OR rank with "*". Adding operators and signs are 2, comparisons are 3, then ")"
    // is 4 and "(" is 5.
    for (const Case &c : cases) EXPECT_EQ(OperatorPriority(c.op), c.priority) << int(c.op);
}

}  // namespace
