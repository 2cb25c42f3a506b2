/*
 * Checks how the memo model classes each character for syntax highlighting. Classes turns a text's
 * attribute lines into digit strings, so each table row can state the expected class of every
 * character, and a parameterised suite runs the rows by name. Further tests cover the keyword
 * lists and their lookup, and reclassification when the syntax type changes on text already
 * loaded. A seeded random series of edits and undos checks that the attributes kept up during
 * editing always equal a full rebuild.
 */
#include <gtest/gtest.h>

#include <random>

#include "designer/memo/memo_model.h"
#include "designer/memo/memo_syntax.h"
#include "tests/designer/memo/memo_test_support.h"

namespace vl_test {
namespace {

using vl::TSyntaxType;

// Attribute lines written as digits: 1 text, 3 comment, 4 keyword, 5 string.
std::vector<std::string> Classes(TSyntaxType type, const std::vector<std::string> &text) {
    // A fresh model for each call, so no state from an earlier text or syntax type leaks into the
    // result.
    vl::TvlMemoModel memo;
    memo.SetSyntaxType(type);
    memo.SetLines(ToQt(text));
    std::vector<std::string> result;
    for (int i = 0; i < memo.LineCount(); ++i) {
        std::string digits;
        // Each attribute value is written as one digit, so the strings line up character for
        // character with the text; a tab's attribute is its own code 9, which gives '9'.
        for (char c : memo.LineAttributes(i)) digits += char('0' + c);
        result.push_back(digits);
    }
    return result;
}

struct HighlightCase {
    const char *name;
    TSyntaxType type;
    std::vector<std::string> text;
    std::vector<std::string> classes;
};

// Each expected string has one digit per character. In "a:='b' // c", "a:=" is 111, the quoted 'b'
// is 555, the space is 1, and "// c" is 3333. In "(*)begin" the one star both opens and closes the
// comment, so "begin" after it is still a keyword.
const HighlightCase kHighlightCases[] = {
    {"PascalKeywordInAnyCase", TSyntaxType::stPascal, {"begin BEGIN bEgIn"}, {"44444144444144444"}},
    {"PascalKeywordWithADigitIsAnIdentifier", TSyntaxType::stPascal, {"begin1 x2"}, {"111111111"}},
    {"PascalDigitsAreText", TSyntaxType::stPascal, {"123 + 4.5"}, {"111111111"}},
    {"PascalBlockCommentThenBegin", TSyntaxType::stPascal, {"(*c*)begin"}, {"3333344444"}},
    {"PascalOpeningAndClosingShareTheStar", TSyntaxType::stPascal, {"(*)begin"}, {"33344444"}},
    {"PascalBlockCommentAcrossLines", TSyntaxType::stPascal, {"x(* a", "b *)end"}, {"13333", "3333444"}},
    {"PascalBraceCommentAcrossLines", TSyntaxType::stPascal, {"{ a", "b } if"}, {"333", "333144"}},
    {"PascalUnterminatedBraceRunsToTheEnd",
     TSyntaxType::stPascal,
     {"if {", "end", "'x'"},
     {"4413", "333", "333"}},
    {"PascalUnterminatedStringEndsWithItsLine",
     TSyntaxType::stPascal,
     {"s := 'abc", "end"},
     {"111115555", "444"}},
    {"PascalStringAndLineComment", TSyntaxType::stPascal, {"a:='b' // c"}, {"11155513333"}},
    {"PascalSingleParenAndSlashAreText", TSyntaxType::stPascal, {"(a)/b"}, {"11111"}},
    {"PascalDoubleQuoteIsText", TSyntaxType::stPascal, {"\"do\""}, {"1441"}},
    {"SqlDoubleMinusIsAComment", TSyntaxType::stSQL, {"select -- from"}, {"44444413333333"}},
    {"SqlSingleMinusAndSlashAreText", TSyntaxType::stSQL, {"a - b / c"}, {"111111111"}},
    {"SqlBlockCommentAndString", TSyntaxType::stSQL, {"/* x */ \"from\" FROM"}, {"3333333155555514444"}},
    {"SqlKeywordsWithUnderscore", TSyntaxType::stSQL, {"entry_point base_name"}, {"444444444441444444444"}},
    {"CppBlockComment", TSyntaxType::stCpp, {"int /* a */ x"}, {"4441333333311"}},
    {"CppLineCommentAndString", TSyntaxType::stCpp, {"\"s\" // while"}, {"555133333333"}},
    {"CppBraceIsText", TSyntaxType::stCpp, {"{ if }"}, {"114411"}},
    {"TextHasNoTokens", TSyntaxType::stText, {"begin 'x' // { (* y"}, {"1111111111111111111"}},
};

// GoogleTest prints a parameter with this overload, so a failing row shows its name instead of the
// bytes of the struct.
void PrintTo(const HighlightCase &c, std::ostream *out) {
    *out << c.name;
}

// The fixture adds nothing; it only fixes the parameter type to HighlightCase.
class HighlightTable : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightTable, ClassesEachCharacter) {
    const HighlightCase &c = GetParam();
    EXPECT_EQ(Classes(c.type, c.text), c.classes);
}

// Each row becomes a test named by its name field, so names must be unique and made only of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, HighlightTable, ::testing::ValuesIn(kHighlightCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A tab keeps code 9 both in plain text and inside an open brace comment, where the characters
// around it are 3.
TEST(Highlight, ControlCharactersKeepTheirCode) {
    const std::vector<std::string> classes = Classes(TSyntaxType::stPascal, {"a\tb", "{\t}"});
    EXPECT_EQ(classes[0], std::string("1") + char('0' + 9) + "1");
    EXPECT_EQ(classes[1], std::string("3") + char('0' + 9) + "3");
}

TEST(Highlight, KeywordListsInTheirStoredOrder) {
    const auto pascal = vl::SyntaxKeywords(TSyntaxType::stPascal);
    const auto cpp = vl::SyntaxKeywords(TSyntaxType::stCpp);
    const auto sql = vl::SyntaxKeywords(TSyntaxType::stSQL);
    // The counts catch a keyword added or dropped from any list; text syntax has no keywords at
    // all.
    EXPECT_EQ(pascal.size(), 37u);
    EXPECT_EQ(cpp.size(), 27u);
    EXPECT_EQ(sql.size(), 126u);
    EXPECT_TRUE(vl::SyntaxKeywords(TSyntaxType::stText).empty());
    EXPECT_EQ(pascal.front(), "and");
    EXPECT_EQ(pascal.back(), "xor");
    // The C++ list is not strictly alphabetical, so nothing may binary-search it on that
    // assumption.
    EXPECT_EQ(cpp[5], "define");  // stored before "default"
    EXPECT_EQ(sql.front(), "active");
    EXPECT_EQ(sql[11], "base_name");
    EXPECT_EQ(sql.back(), "work");
    // Lookup ignores case, as "UnCommitted" matches an SQL keyword; it also stays within the one
    // syntax type asked for.
    EXPECT_TRUE(vl::IsSyntaxKeyword(TSyntaxType::stSQL, u"UnCommitted"));
    EXPECT_FALSE(vl::IsSyntaxKeyword(TSyntaxType::stPascal, u"select"));
    EXPECT_FALSE(vl::IsSyntaxKeyword(TSyntaxType::stText, u"begin"));
}

// The class at a 0-based place; text beyond a line's end or the last line is plain text.
char ClassAt(const vl::TvlMemoModel &memo, int line, int column) {
    const std::string attributes = memo.LineAttributes(line);
    // A column at or past the attribute string's length counts as plain text, so the result is
    // defined for places with no character.
    return size_t(column) < attributes.size() ? attributes[size_t(column)] : vl::kTokenText;
}

TEST(Highlight, SyntaxTypeChangeReclassifies) {
    vl::TvlMemoModel memo;
    memo.SetLines({"select begin"});
    // Before a syntax type is set, "begin" at column 7 (after the seven characters of "select ")
    // is already a keyword while "select" is not.
    EXPECT_EQ(ClassAt(memo, 0, 0), vl::kTokenText);
    EXPECT_EQ(ClassAt(memo, 0, 7), vl::kTokenKeyword);
    // Only the type changes here, with no new lines, so the attributes of the loaded text must be
    // rebuilt by this call alone.
    memo.SetSyntaxType(TSyntaxType::stSQL);
    EXPECT_EQ(ClassAt(memo, 0, 0), vl::kTokenKeyword);
    EXPECT_EQ(ClassAt(memo, 0, 50), vl::kTokenText);
    EXPECT_EQ(ClassAt(memo, 7, 0), vl::kTokenText);
}

// After every edit the attribute lines kept up line by line equal a rebuild over the whole
// text: edits that open and close comments far above many lines, undo included.
TEST(Highlight, EditsKeepTheSameAttributesAsARebuild) {
    // These pieces open and close brace, paren-star and line comments and strings, and split lines
    // with LF or CR LF; this way one edit can change the classes of many lines below it.
    const std::vector<std::string> pieces = {"begin", "{",    "}",  "(*", "*)", "'",    "x", " ",
                                             "\n",    "end;", "//", "(",  "*",  "\r\n", "if"};
    for (TSyntaxType type : {TSyntaxType::stPascal, TSyntaxType::stCpp, TSyntaxType::stSQL}) {
        // A fixed seed gives every syntax type the same reproducible run, so the step reported on
        // failure can be replayed.
        std::mt19937 random(7);
        vl::TvlMemoModel memo;
        memo.SetSyntaxType(type);
        QStringList start;
        // Forty lines that each hold a keyword, a string, both block comment kinds and a line
        // comment.
        for (int i = 0; i < 40; ++i) start.push_back(QStringLiteral("begin x := 'a'; (* c *) { d } // e"));
        memo.SetLines(start);
        for (int step = 0; step < 400; ++step) {
            // Lines are drawn from 1 to LineCount and columns from 1 to 40, so the cursor may sit
            // past a short line's end; SetCursor takes the column first.
            const int line = int(random() % unsigned(memo.LineCount())) + 1;
            const int column = int(random() % 40) + 1;
            memo.SetCursor(column, line);
            switch (random() % 6) {
                case 0:
                    // The selection's end line is clamped to the last line. The inserted piece
                    // then replaces a span of up to four lines.
                    memo.SetSelection({column, line},
                                      {int(random() % 30) + 1, std::min(memo.LineCount(), line + 3)});
                    memo.InsertText(QString::fromStdString(pieces[random() % pieces.size()]));
                    break;
                case 1:
                    memo.DeleteChar();
                    break;
                case 2:
                    memo.Backspace();
                    break;
                case 3:
                    memo.Undo();
                    break;
                case 4:
                    memo.SplitLine();
                    break;
                default:
                    memo.InsertText(QString::fromStdString(pieces[random() % pieces.size()]));
                    break;
            }
            vl::TvlMemoAttributes rebuilt;
            // A full rebuild over the current text is the reference. ASSERT stops at the first
            // differing step rather than piling up later mismatches.
            rebuilt.Rebuild(type, vl::TvlMemoText(memo.Text()));
            ASSERT_EQ(memo.Attributes(), rebuilt) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace vl_test
