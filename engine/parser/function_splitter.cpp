/*
 * Walks an expression text and appends to the output list the full text of each call whose name is
 * in the function list, descending into bracket groups, call arguments and the values of known
 * variables. Split bounds recursion with a depth counter; SplitVariable keeps a stack of variable
 * names being expanded so a value that reaches its own name is refused. Both restore their state
 * when an error passes through, so a later Split starts balanced.
 */
#include "engine/parser/function_splitter.h"

#include <algorithm>

#include "engine/parser/scanners.h"
#include "engine/variables.h"
#include "platform/strings.h"

namespace vl {

TvlFunctionSplitter::TvlFunctionSplitter(const rtl::TStringList &functionNames, const TvlVariables *variables,
                                         rtl::TStringList &output)
    : functionNames_(functionNames), variables_(variables), output_(output) {}

bool TvlFunctionSplitter::VariableText(const std::string &name, std::string &text) const {
    if (variables_ == nullptr) return false;
    const int index = variables_->IndexOfName(name);
    if (index < 0) return false;
    text = rtl::VarToStr(variables_->ValueAt(index));
    return true;
}

void TvlFunctionSplitter::SplitVariable(const std::string &name, const std::string &value) {
    // Names compare without regard to case: a variable "Total" whose value holds "[TOTAL]" is
    // caught here.
    const bool nested = std::any_of(expanding_.begin(), expanding_.end(),
                                    [&](const std::string &outer) { return rtl::AnsiSameText(outer, name); });
    if (nested) throw EParserError("The value of variable \"" + name + "\" refers to itself");
    expanding_.push_back(name);
    try {
        Split(value);
    } catch (...) {
        expanding_.pop_back();
        throw;
    }
    expanding_.pop_back();
}

void TvlFunctionSplitter::Split(const std::string &source) {
    // Every bracket group, call argument and variable value passes through here, so each counts
    // one level toward kMaxDepth.
    if (depth_ >= kMaxDepth) throw EParserError("Expression nested too deeply: \"" + source + "\"");
    ++depth_;
    try {
        SplitText(source);
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
}

// text -> { bracket-group | call | variable | token [ separator ] }
void TvlFunctionSplitter::SplitText(const std::string &source) {
    const std::string text = rtl::Trim(source);
    // A text that opens with a quote is a string literal and holds no calls.
    if (text.empty() || text[0] == '\'') return;
    const int length = static_cast<int>(text.size());
    int position = 1;
    while (position <= length) {
        std::string value;
        if (text[position - 1] == '[') {
            int end = position;
            const std::string inner = ScanBracketGroup(text, position, end);
            if (VariableText(inner, value)) {
                SplitVariable(inner, value);
            } else {
                Split(inner);
            }
            position = end + 1;
            continue;
        }
        const int start = position;
        int ahead = position;
        while (ahead <= length && static_cast<unsigned char>(text[ahead - 1]) <= 32) ++ahead;
        if (ahead <= length && text[ahead - 1] == '[') {
            // "1 + [Sub]": a group after blanks is still looked into.
            position = ahead;
            continue;
        }
        if (ahead <= length && text[ahead - 1] == '\'') {
            // A literal's text is no call, and a "(" in it must not start one.
            position = ahead;
            ScanQuotedString(text, position);
            continue;
        }
        const std::string token = ScanToken(text, position);
        const char next = position <= length ? text[position - 1] : '\0';
        if (next == '(') {
            std::string first, second, third;
            ScanArguments(text, position, first, second, third);
            Split(first);
            Split(second);
            Split(third);
            // The text runs from start, before any blanks skipped above, through the closing ")",
            // which is why leading blanks end up in the output; arguments were split first, so
            // inner calls are added before this one.
            if (functionNames_.IndexOf(token) >= 0) output_.Add(text.substr(start - 1, position - start));
        } else if (VariableText(token, value)) {
            SplitVariable(token, value);
        } else if (next == ' ' || next == '\r' || next == '*' || next == '+' || next == '-' || next == '/' ||
                   next == '<' || next == '=' || next == '>') {
            // The separator is stepped over so the next token begins after it.
            ++position;
        } else if (token.empty()) {
            // An empty token with no separator after it would not move the position, so the walk
            // stops here.
            break;
        }
    }
}

}  // namespace vl
