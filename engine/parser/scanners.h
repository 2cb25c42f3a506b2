#pragma once

#include <string>

#include "platform/exceptions.h"

// The lexical pieces that the expression stages share with the script compiler, the tag
// expansion of report texts and the function splitter. Positions are 1-based character
// positions, as the callers count columns; a position past the end of the text means "at
// the end". No scanner reads outside the text, whatever the position.
namespace vl {

// A malformed expression: unbalanced parentheses, an operator without its operands, a
// stray character, or an evaluation that leads back into itself.
class EParserError : public rtl::Exception {
    using rtl::Exception::Exception;
};

// The operator characters of the postfix text. The seven one-character operators
// + - * / < = > stand for themselves; the others are control characters so that they can
// never be mistaken for the text of an operand.
namespace op {
inline constexpr char kGreaterEqual = 1;
inline constexpr char kLessEqual = 2;
inline constexpr char kNotEqual = 3;
inline constexpr char kOr = 4;
inline constexpr char kAnd = 5;
inline constexpr char kInt = 6;
inline constexpr char kFrac = 7;
inline constexpr char kNegate = 9;
inline constexpr char kUnaryPlus = 10;
inline constexpr char kStr = 11;
inline constexpr char kNot = 12;
inline constexpr char kMod = 13;
inline constexpr char kRound = 14;
inline constexpr char kOpenParen = '(';
inline constexpr char kCloseParen = ')';
}  // namespace op

// Binding strength of an operator character (a lower number binds more tightly):
// 0 INT FRAC ROUND STR; 1 * / MOD AND OR NOT; 2 + - and the unary signs;
// 3 the comparisons; 4 ")"; 5 "(". Any other character gives 5.
int OperatorPriority(char op);

// True for the operators that take one operand written after them (unary signs, NOT,
// INT, FRAC, ROUND, STR).
bool IsPrefixOperator(char op);

// True for every character that the evaluator treats as an operator.
bool IsOperator(char op);

// A postfix text with its operator characters spelt out, for error messages: the control
// character of AND reads " AND ", so "a b AND" is shown as "a b  AND ".
std::string DescribePostfix(const std::string &postfix);

// bracket-group -> "[" { any | bracket-group | 'quoted' | "quoted" } "]"
// Returns the text between the "[" at `start` and its matching "]", whose position goes to
// `end`. When the character at `start` is not "[", nothing is scanned: the result is empty
// and `end` equals `start`. An unclosed group runs to the end of the text (`end` is then
// the last position).
std::string ScanBracketGroup(const std::string &text, int &start, int &end);

// token -> { code <= 32 } { any but CR blank ( ) * + - / < = > [ | "quoted" }
// Skips characters with codes up to 32, then reads up to the first delimiter; `position`
// ends on the delimiter or one past the end. The token may be empty.
std::string ScanToken(const std::string &text, int &position);

// literal -> "'" { any but "'" | "''" } "'"
// Returns the literal as written, both apostrophes included; `position` ends after the
// closing apostrophe. An unclosed literal runs to the end of the text.
std::string ScanQuotedString(const std::string &text, int &position);

// The value of a literal read by ScanQuotedString: the enclosing apostrophes removed and
// each doubled apostrophe made single.
std::string UnquoteString(const std::string &literal);

// arguments -> "(" [ arg { "," arg } ] ")"
// From the "(" at `position`, splits the text up to the matching ")" at the commas of the
// outermost level into up to three argument texts, each as written (blanks kept).
// Parentheses and commas inside apostrophes do not count. `position` ends after the ")".
// Raises EParserError when the parentheses do not balance or a fourth argument follows.
void ScanArguments(const std::string &text, int &position, std::string &first, std::string &second,
                   std::string &third);

}  // namespace vl
