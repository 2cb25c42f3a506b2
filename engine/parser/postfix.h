#pragma once

#include <string>

// The first stage of expression evaluation: infix text to postfix text. The postfix text is
// what callers keep for expressions they evaluate many times (group conditions, highlight
// conditions, compiled scripts), so its form is stable:
//   number              its source text and one blank           "2.5 "
//   name, name[index]   its source text and one blank           "Price " "Arr[2] "
//   string literal      as written, apostrophes kept, one blank "'It''s' "
//   bracket group       "[" inner text "]" and one blank         "[Price] "
//   function call       the whole call as written, no blank      "COPY(s, 1, 2)"
//   operator            one character (see op:: in scanners.h)
// "[Price] * [Qty] + 1" becomes "[Price] [Qty] *1 +".
namespace vl {

// Converts an expression to postfix text. A ";" outside literals and groups ends the
// expression. Raises EParserError for a "(" without its ")" and for unbalanced function
// arguments; other malformed input yields postfix text that the evaluator rejects.
std::string InfixToPostfix(const std::string &text);

}  // namespace vl
