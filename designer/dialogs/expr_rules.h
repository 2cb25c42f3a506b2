#pragma once

#include <array>
#include <string>
#include <vector>

// The text rules of the expression builder, kept out of its dialogs so tables can test them:
// which names need brackets, what a picked variable inserts, how a function call is written
// from its arguments and how a function's description divides into syntax and text.
namespace vl {

// The text unchanged when every character of it, upper-cased, is a letter A..Z, a digit, "_"
// or "."; otherwise "[" + text + "]". An empty text stays empty.
std::string BracketIfNeeded(const std::string &text);

// The system variables the variable dialog offers: the text shown and the name inserted.
struct TvlSystemVariable {
    int TextId;
    const char *Name;
};
const std::vector<TvlSystemVariable> &SystemVariables();
// The text of the category that lists them ("System variables").
inline constexpr int kSystemVariablesTextId = 55075;

// The name a pick in the variable dialog gives: in the system category the name of the
// selected entry, "PAGE#" with none selected; in a dictionary category the selected
// variable's text, "" with none. `selected` is the row, -1 for none.
std::string PickedVariableName(bool systemCategory, int selected, const std::string &selectedText);

// How many argument rows a function's syntax enables: one, and one more for each of its
// first two commas.
int EnabledArgumentRows(const std::string &syntax);

// name + "(" + the arguments + ")". The first argument is always written; a later one that is
// empty keeps its place when an argument after it is given ("IF(a, , c)"), and the empty ones
// at the end are left out ("DAYOF(x)").
std::string ComposeFunctionText(const std::string &name, const std::array<std::string, 3> &arguments);

// A function description "syntax/text" split at its first "/"; the text keeps at most 1000
// characters. Without "/" the whole description is the syntax.
struct TvlFunctionHelp {
    std::string Syntax;
    std::string Text;
};
TvlFunctionHelp SplitFunctionDescription(const std::string &description);

}  // namespace vl
