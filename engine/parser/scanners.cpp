/*
 * Implements the lexical scanners and operator tables that the postfix writer and evaluator share.
 * Positions are 1-based and read through At and Length, so a position outside the text reads as
 * character 0. OperatorPriority and IsPrefixOperator decide when the writer pops its operator
 * stack, IsOperator widens IsPrefixOperator, and DescribePostfix turns operator control characters
 * into words for error messages. The bracket, token and argument scanners track apostrophes or
 * double quotes, so brackets, delimiters and commas inside quotes do not end anything.
 */
#include "engine/parser/scanners.h"

namespace vl {

namespace {

// The character at a 1-based position, or 0 outside the text.
char At(const std::string &text, int position) {
    return position >= 1 && position <= static_cast<int>(text.size()) ? text[position - 1] : '\0';
}

int Length(const std::string &text) {
    return static_cast<int>(text.size());
}

// Outside double quotes these characters end a token. Comma, ";", "]" and the apostrophe are not
// among them, so they stay inside the token, and the postfix writer cuts a ";" off itself.
bool IsTokenDelimiter(char c) {
    switch (c) {
        case '\r':
        case ' ':
        case '(':
        case ')':
        case '*':
        case '+':
        case '-':
        case '/':
        case '<':
        case '=':
        case '>':
        case '[':
            return true;
        default:
            return false;
    }
}

}  // namespace

// The writer pops while the new operator's number is at least the stacked one's, so "(" at 5 is
// never popped by an operator. For "1+2*3", "*" (1) does not pop "+" (2), which gives "1 2 3 *+".
int OperatorPriority(char c) {
    switch (c) {
        case op::kInt:
        case op::kFrac:
        case op::kRound:
        case op::kStr:
            return 0;
        case '*':
        case '/':
        case op::kMod:
        case op::kAnd:
        case op::kOr:
        case op::kNot:
            return 1;
        case '+':
        case '-':
        case op::kNegate:
        case op::kUnaryPlus:
            return 2;
        case '<':
        case '=':
        case '>':
        case op::kGreaterEqual:
        case op::kLessEqual:
        case op::kNotEqual:
            return 3;
        case op::kCloseParen:
            return 4;
        default:
            return 5;
    }
}

bool IsPrefixOperator(char c) {
    switch (c) {
        case op::kNegate:
        case op::kUnaryPlus:
        case op::kNot:
        case op::kInt:
        case op::kFrac:
        case op::kRound:
        case op::kStr:
            return true;
        default:
            return false;
    }
}

// Falls back to IsPrefixOperator, so the unary operators count as operators too.
bool IsOperator(char c) {
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '<':
        case '=':
        case '>':
        case op::kGreaterEqual:
        case op::kLessEqual:
        case op::kNotEqual:
        case op::kOr:
        case op::kAnd:
        case op::kMod:
            return true;
        default:
            return IsPrefixOperator(c);
    }
}

std::string DescribePostfix(const std::string &postfix) {
    std::string described;
    for (const char c : postfix) {
        switch (c) {
            case op::kGreaterEqual:
                described += ">=";
                break;
            case op::kLessEqual:
                described += "<=";
                break;
            case op::kNotEqual:
                described += "<>";
                break;
            case op::kOr:
                described += " OR ";
                break;
            case op::kAnd:
                described += " AND ";
                break;
            case op::kInt:
                described += " INT ";
                break;
            case op::kFrac:
                described += " FRAC ";
                break;
            case op::kNegate:
                described += " NEG ";
                break;
            case op::kUnaryPlus:
                described += " POS ";
                break;
            case op::kStr:
                described += " STR ";
                break;
            case op::kNot:
                described += " NOT ";
                break;
            case op::kMod:
                described += " MOD ";
                break;
            case op::kRound:
                described += " ROUND ";
                break;
            default:
                described += c;
        }
    }
    return described;
}

// bracket-group -> "[" { any | bracket-group | 'quoted' | "quoted" } "]"
std::string ScanBracketGroup(const std::string &text, int &start, int &end) {
    // A start that is not on "[" returns at once with `end` still equal to `start`.
    end = start;
    if (At(text, start) != '[') return {};
    bool inApostrophes = false;
    bool inDoubleQuotes = false;
    int depth = 0;
    // The "[" at `start` makes depth 1, and the "]" that brings it back to 0 closes the group. For
    // "[a[1]]" the depth goes 1, 2, 1, 0, so the group ends at position 6 and the result is
    // "a[1]".
    for (int i = start; i <= Length(text); ++i) {
        const char c = text[i - 1];
        if (!inApostrophes && !inDoubleQuotes) {
            if (c == '[') {
                ++depth;
            } else if (c == ']' && --depth == 0) {
                end = i;
                return text.substr(start, i - start - 1);
            }
        }
        // Each quote kind toggles only outside the other, so an apostrophe inside double quotes
        // does not open a literal.
        if (c == '"' && !inApostrophes) inDoubleQuotes = !inDoubleQuotes;
        if (c == '\'' && !inDoubleQuotes) inApostrophes = !inApostrophes;
    }
    // Unclosed: the result is everything after the "[", since `start` used as a 0-based index is
    // the next character.
    end = Length(text);
    return text.substr(start);
}

// token -> { code <= 32 } { any but CR blank ( ) * + - / < = > [ | "quoted" }
std::string ScanToken(const std::string &text, int &position) {
    // Moving positions below 1 up to 1 keeps substr from starting before the text.
    if (position < 1) position = 1;
    while (position <= Length(text) && static_cast<unsigned char>(text[position - 1]) <= 32) ++position;
    const int first = position;
    bool inDoubleQuotes = false;
    while (position <= Length(text)) {
        const char c = text[position - 1];
        // Delimiters inside double quotes belong to the token, so "Unit Price" stays one token.
        if (c == '"') {
            inDoubleQuotes = !inDoubleQuotes;
        } else if (!inDoubleQuotes && IsTokenDelimiter(c)) {
            break;
        }
        ++position;
    }
    // When only blanks were left, `first` is past the end and the token is empty.
    return first <= Length(text) ? text.substr(first - 1, position - first) : std::string();
}

// literal -> "'" { any but "'" | "''" } "'"
std::string ScanQuotedString(const std::string &text, int &position) {
    const int first = position;
    if (At(text, position) != '\'') return {};
    ++position;
    while (position <= Length(text)) {
        // A doubled apostrophe is stepped over as a pair, and a single one closes the literal. For
        // "'It''s'", positions 4 and 5 are skipped together and the apostrophe at 7 closes it, so
        // the result has 7 characters.
        if (text[position - 1] == '\'') {
            if (At(text, position + 1) != '\'') {
                ++position;
                return text.substr(first - 1, position - first);
            }
            ++position;
        }
        ++position;
    }
    // Unclosed: `position` lands one past the end.
    position = Length(text) + 1;
    return text.substr(first - 1);
}

std::string UnquoteString(const std::string &literal) {
    std::string value;
    value.reserve(literal.size());
    // The closing apostrophe is dropped only when there are at least two characters, so a lone "'"
    // gives an empty value. The loop starts at index 1 to skip the opening apostrophe.
    const std::size_t last =
        literal.size() >= 2 && literal.back() == '\'' ? literal.size() - 1 : literal.size();
    // For "'It''s'", the apostrophe at index 3 is kept and index 4 is skipped, which gives "It's".
    for (std::size_t i = 1; i < last; ++i) {
        value += literal[i];
        if (literal[i] == '\'' && i + 1 < last && literal[i + 1] == '\'') ++i;
    }
    return value;
}

// arguments -> "(" [ arg { "," arg } ] ")"
void ScanArguments(const std::string &text, int &position, std::string &first, std::string &second,
                   std::string &third) {
    first.clear();
    second.clear();
    third.clear();
    if (At(text, position) != '(') {
        throw EParserError("\"(\" expected at position " + std::to_string(position) + " of \"" + text + "\"");
    }
    std::string *arguments[] = {&first, &second, &third};
    const int open = position;
    int depth = 0;
    int count = 0;
    int argumentStart = position + 1;
    bool inApostrophes = false;
    // The opening "(" raises depth to 1. Commas count only at depth 1, so for "F(a, (b,c))" the
    // arguments are "a" and " (b,c)".
    for (int i = position; i <= Length(text); ++i) {
        const char c = text[i - 1];
        // Every character inside apostrophes is skipped, so "COPY('a,b', 1, 2)" yields three
        // arguments. The closing apostrophe toggles back before it is tested.
        if (c == '\'') inApostrophes = !inApostrophes;
        if (inApostrophes) continue;
        // `closes` is worked out before a "(" raises depth, so only the ")" that returns depth to
        // 0 ends the scan.
        const bool closes = c == ')' && --depth == 0;
        if (c == '(') ++depth;
        if ((c == ',' && depth == 1) || closes) {
            // A fourth separator raises here instead of writing past the three slots. "()" gives
            // one empty first argument.
            if (count == 3) {
                throw EParserError("More than three arguments in \"" + text.substr(open - 1, i - open + 1) +
                                   "\"");
            }
            *arguments[count++] = text.substr(argumentStart - 1, i - argumentStart);
            argumentStart = i + 1;
        }
        if (closes) {
            position = i + 1;
            return;
        }
    }
    throw EParserError("Missing \")\" in \"" + text.substr(open - 1) + "\"");
}

}  // namespace vl
