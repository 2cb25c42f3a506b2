#pragma once

#include <string>
#include <vector>

#include "platform/string_list.h"

// Collects the text of every call of a listed function in an expression, looking through
// bracket groups, the arguments of other calls and the values of the variables it knows.
// The aggregate registration uses it to find SUM, AVG, COUNT, MAX and MIN calls:
// over "[SUM([Amount]) + 1]" it adds "SUM([Amount])"; over "MAX(SUM([a]))" it adds
// "SUM([a])" and then "MAX(SUM([a]))" (inner calls first).
namespace vl {

class TvlVariables;

class TvlFunctionSplitter {
public:
    // Neither list is owned; `functionNames` compare without regard to case. `variables`
    // may be null. A derived class may pass a name list that it is still to construct.
    TvlFunctionSplitter(const rtl::TStringList &functionNames, const TvlVariables *variables,
                        rtl::TStringList &output);
    virtual ~TvlFunctionSplitter() = default;

    // Adds the call texts found in `text` to the output list, leading blanks included.
    // Raises EParserError for unbalanced call parentheses and for a variable whose value
    // leads back to itself.
    void Split(const std::string &text);

private:
    // Bracket groups and calls nested deeper than this are refused rather than recursed into.
    static constexpr int kMaxDepth = 256;

    void SplitText(const std::string &text);
    // The value text of a variable of the list, or false when the name is none.
    bool VariableText(const std::string &name, std::string &text) const;
    // Splits a variable's value, refusing one that is already being split further out.
    void SplitVariable(const std::string &name, const std::string &value);

    const rtl::TStringList &functionNames_;
    const TvlVariables *variables_;
    rtl::TStringList &output_;
    std::vector<std::string> expanding_;  // variables whose values are being split
    int depth_ = 0;
};

}  // namespace vl
