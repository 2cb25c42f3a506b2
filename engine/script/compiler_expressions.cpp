/*
 * Checks one script expression by recursive descent over text_: each method advances pos_ past
 * what it accepts, or records the first error through AddError, which sets error_ so that every
 * caller returns at once. Expression, SimpleExpression and Term read the next word with NextWord.
 * When the word is not their operator, they put pos_ back before it so the caller reads it again.
 * When it is, pos_ is set to wordStart_ plus the operator's length, so any text after the operator
 * in the same word is read next.
 */
#include <string>

#include "engine/script/compiler.h"
#include "engine/script/compiler_messages.h"

// The expression checks decide where an expression ends and whether it is well formed. They
// do not translate: the stored text is the source between an expression's start and end,
// and the expression parser gives it its meaning (its priorities, not the grammar below).
namespace vl {

namespace {

bool StartsWith(const std::string &word, const char *prefix) {
    return word.rfind(prefix, 0) == 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool ScriptCompiler::IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool ScriptCompiler::IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '.';
}

// expr -> simple [ ( ">=" | "<=" | "<>" | "<" | "=" | ">" ) simple ]
void ScriptCompiler::Expression() {
    // The guard counts this expression toward kMaxNesting, and the error_ check right after it
    // stops the recursion once that limit has added its error.
    Nesting nesting(*this);
    if (error_) return;
    SimpleExpression();
    if (error_) return;
    const int before = pos_;
    const std::string word = NextWord();
    // Two-character operators are tested first, so "<=" is not taken for "<" followed by "=".
    if (StartsWith(word, ">=") || StartsWith(word, "<=") || StartsWith(word, "<>")) {
        pos_ = wordStart_ + 2;
    } else if (word[0] == '<' || word[0] == '=' || word[0] == '>') {
        pos_ = wordStart_ + 1;
    } else {
        // Not a comparison: the word is left for the caller, as THEN is in "if a then".
        pos_ = before;
        return;
    }
    SimpleExpression();
}

// simple -> term { ( "+" | "-" | OR ) term }
void ScriptCompiler::SimpleExpression() {
    for (;;) {
        Term();
        if (error_) return;
        const int before = pos_;
        const std::string word = NextWord();
        // At the end of the text NextWord gives " ", so word[0] can always be read.
        if (word[0] == '+' || word[0] == '-') {
            pos_ = wordStart_ + 1;
        } else if (StartsWith(word, "OR")) {
            pos_ = wordStart_ + 2;
        } else {
            pos_ = before;
            return;
        }
    }
}

// term -> factor { ( "*" | "/" | AND | MOD ) factor }
void ScriptCompiler::Term() {
    for (;;) {
        Factor();
        if (error_) return;
        const int before = pos_;
        const std::string word = NextWord();
        if (word[0] == '*' || word[0] == '/') {
            pos_ = wordStart_ + 1;
        } else if (StartsWith(word, "AND") || StartsWith(word, "MOD")) {
            pos_ = wordStart_ + 3;
        } else {
            pos_ = before;
            return;
        }
    }
}

// factor -> "(" expr ")" | "[" ... "]" | ( "+" | "-" | NOT ) expr | reference | constant | call
void ScriptCompiler::Factor() {
    const std::string word = NextWord();
    const int at = wordStart_;
    if (word[0] == '(') {
        pos_ = at + 1;
        Expression();
        if (error_) return;
        SkipBlanks();
        if (At(pos_) == ')') {
            ++pos_;
        } else {
            AddError(pos_, script_message::kNeedCloseParen);
        }
    } else if (word[0] == '[') {
        BracketGroup(at);
    } else if (word[0] == '+' || word[0] == '-') {
        pos_ = at + 1;
        Expression();
    } else if (word == "NOT") {
        pos_ = at + 3;
        Expression();
    } else {
        // The readers below scan text_ directly, not the upper-cased word, so pos_ returns to
        // where the word begins.
        pos_ = at;
        Reference reference;
        // A name directly before "(" fails ReadReference and is not a constant, so it falls
        // through to Call.
        if (ReadReference(reference) || Constant()) return;
        if (IsLetter(At(pos_))) {
            Call();
            return;
        }
        // At the start of a statement, text that fits nothing is reported as a missing statement.
        AddError(at,
                 at == statementStart_ ? script_message::kNeedStatement : script_message::kNeedExpression);
    }
}

// group -> "[" { any | group | 'quoted' | "quoted" } "]"
void ScriptCompiler::BracketGroup(int start) {
    // The scan begins on the "[" itself, so depth is 1 at once. Brackets inside quotes do not
    // count: "[a[']']]" ends at its last "]".
    int depth = 0;
    bool inApostrophes = false;
    bool inQuotes = false;
    for (int p = start; !AtEnd(p); ++p) {
        const char c = text_[p];
        if (c == '\'' && !inQuotes) {
            inApostrophes = !inApostrophes;
        } else if (c == '"' && !inApostrophes) {
            inQuotes = !inQuotes;
        } else if (!inApostrophes && !inQuotes) {
            if (c == '[') {
                ++depth;
            } else if (c == ']' && --depth == 0) {
                pos_ = p + 1;
                return;
            }
        }
    }
    AddError(start, script_message::kNeedCloseBracket);
}

// reference -> name [ "[" expr "]" ], name -> letter { letter | digit | "_" | "." }
// A name directly followed by "(" is a call, not a reference: nothing is read then.
bool ScriptCompiler::ReadReference(Reference &reference) {
    int p = pos_;
    if (!IsLetter(At(p))) return false;
    while (IsNameChar(At(p))) ++p;
    // pos_ is left unchanged here, so Call can read the name from its start.
    if (At(p) == '(') return false;
    reference.name = Source(pos_, p);
    reference.nameEnd = p;
    pos_ = p;
    if (At(p) != '[') return true;
    pos_ = p + 1;
    const int indexStart = pos_;
    Expression();
    // After an error, the result is still true so that Factor adds no second error.
    if (error_) return true;
    if (At(pos_) != ']') {
        AddError(pos_, script_message::kNeedCloseBracket);
        return true;
    }
    reference.indexed = true;
    reference.index = Source(indexStart, pos_);
    ++pos_;
    return true;
}

// constant -> "'" { any but "'" | "''" } "'" | digits [ "." digits ]
bool ScriptCompiler::Constant() {
    int p = pos_;
    if (At(p) == '\'') {
        // Two apostrophes in a row stand for one and the scan goes on: 'it''s' ends at its final
        // apostrophe.
        for (++p;; ++p) {
            if (AtEnd(p)) {
                // This returns true so that Factor does not report a missing expression as well.
                AddError(pos_, script_message::kStringNotClosed);
                return true;
            }
            if (text_[p] != '\'') continue;
            if (At(p + 1) != '\'') break;
            ++p;
        }
        pos_ = p + 1;
        return true;
    }
    if (!IsDigit(At(p))) return false;
    while (IsDigit(At(p))) ++p;
    // A dot is a decimal point only when a digit follows it, so "3." stops before the dot.
    if (At(p) == '.' && IsDigit(At(p + 1))) {
        ++p;
        while (IsDigit(At(p))) ++p;
    }
    pos_ = p;
    return true;
}

// call -> name [ arguments ]
void ScriptCompiler::Call() {
    while (IsNameChar(At(pos_))) ++pos_;
    // Arguments are read only when "(" follows the name with no blank between them.
    if (At(pos_) == '(') Arguments();
}

// arguments -> "(" [ expr { "," expr } ] ")"
void ScriptCompiler::Arguments() {
    ++pos_;
    SkipBlanks();
    // "()" is an empty argument list.
    if (At(pos_) == ')') {
        ++pos_;
        return;
    }
    for (;;) {
        Expression();
        if (error_) return;
        SkipBlanks();
        if (At(pos_) == ',') {
            ++pos_;
        } else if (At(pos_) == ')') {
            ++pos_;
            return;
        } else {
            AddError(pos_, script_message::kNeedCommaOrCloseParen);
            return;
        }
    }
}

}  // namespace vl
