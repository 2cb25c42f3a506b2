#pragma once

#include <functional>
#include <string>

#include "engine/parser/evaluator.h"
#include "engine/parser/scanners.h"
#include "platform/variant.h"

// The expression parser of report texts, group conditions and scripts. It knows literals,
// operators and the built-ins COPY, IF, STRTODATE and STRTOTIME; every name, bracket group
// and other function call goes to the owner's callbacks. Callers that evaluate one
// expression many times keep ToPostfix's text and call CalcPostfix alone.
namespace vl {

// Asked for the value of a name (in upper case) or of a bracket group's inner text (as
// written). `value` arrives as Null.
using TDetailEvent = std::function<void(const std::string &name, rtl::Variant &value)>;

// Asked to compute a function call. `name` is in upper case; p1, p2 and p3 are the
// unevaluated argument texts as string Variants, empty for a missing argument; `value`
// arrives as Null.
using TFunctionEvent =
    std::function<void(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                       const rtl::Variant &p3, rtl::Variant &value)>;

class TvlParser : private PostfixHost {
public:
    // Nested evaluations (callbacks that evaluate further expressions, IF and COPY
    // arguments) deeper than this raise EParserError: a value that refers to itself would
    // otherwise recurse until the stack overflows. The count is shared by all parsers,
    // since the script interpreter's parser and the global one call into each other.
    static constexpr int kMaxNestingDepth = 128;

    // When a callback is not assigned, names, groups and unknown functions give Null.
    TDetailEvent OnGetValue;
    TFunctionEvent FunctionCallback;

    // CalcPostfix(ToPostfix(text)).
    rtl::Variant Evaluate(const std::string &text);
    // See postfix.h for the form of the result.
    std::string ToPostfix(const std::string &text) const;
    rtl::Variant CalcPostfix(const std::string &postfix);

private:
    rtl::Variant CalcCompiled(const CompiledPostfix &compiled);
    void GetValue(const std::string &name, rtl::Variant &value) override;
    void CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                      const rtl::Variant &p3, rtl::Variant &value) override;
    rtl::Variant EvaluateText(const std::string &text) override;
};

}  // namespace vl
