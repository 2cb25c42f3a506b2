#pragma once

#include <string>
#include <vector>

#include "platform/variant.h"

// The second stage of expression evaluation: walks a postfix text (see postfix.h) over a
// stack of Variant values. Names, bracket groups and function calls other than the four
// built-ins are answered by the host; the built-ins COPY and IF, and array elements,
// evaluate their argument texts through the host too, so this stage never parses infix
// text itself.
namespace vl {

class PostfixHost {
public:
    virtual ~PostfixHost() = default;
    // The value of a name (upper case) or of a bracket group's inner text (as written).
    // `value` arrives as Null.
    virtual void GetValue(const std::string &name, rtl::Variant &value) = 0;
    // The result of a function that the evaluator does not compute. `name` is in upper case,
    // the arguments are the unevaluated argument texts; `value` arrives as Null.
    virtual void CallFunction(const std::string &name, const rtl::Variant &p1, const rtl::Variant &p2,
                              const rtl::Variant &p3, rtl::Variant &value) = 0;
    // The value of an infix expression text (an argument of COPY, IF, STRTODATE, STRTOTIME,
    // or the GETARRAY call behind "name[index]").
    virtual rtl::Variant EvaluateText(const std::string &text) = 0;
};

struct PostfixItem;

// A postfix text read once into its items: evaluating it again fetches the values and applies
// the operators without reading the text. Evaluates as EvaluatePostfix does, raising the same
// errors at the same point of the walk.
class CompiledPostfix {
public:
    explicit CompiledPostfix(std::string postfix);
    ~CompiledPostfix();
    CompiledPostfix(CompiledPostfix &&) noexcept;
    CompiledPostfix &operator=(CompiledPostfix &&) noexcept;

    const std::string &Text() const { return text_; }
    rtl::Variant Evaluate(PostfixHost &host) const;

private:
    std::string text_;
    std::vector<PostfixItem> items_;
};

// Evaluates a postfix text; an empty text gives the integer 0. Raises EParserError for an
// operator without enough operands, values without an operator between them, and text
// that no postfix item starts with; conversion errors and errors of the host pass through.
rtl::Variant EvaluatePostfix(const std::string &postfix, PostfixHost &host);

}  // namespace vl
