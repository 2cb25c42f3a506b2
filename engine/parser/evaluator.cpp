#include "engine/parser/evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/parser/scanners.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"

namespace vl {

// The items of a postfix text, read once: evaluating the text again only fetches values and
// applies operators. What reading the text would raise at an item (text no item starts with,
// a bad number, a call without its ")") is raised when the walk reaches that item, after the
// items before it have run, as a walk over the text would.
struct PostfixItem {
    enum class Kind : uint8_t { Operator, Literal, Value, Name, Call, Element, Raise };
    Kind kind = Kind::Operator;
    char code = 0;             // Operator
    rtl::Variant literal;      // Literal
    std::string text;          // the bracket group's inner text, the name in upper case, the
                               // function's name in upper case, or the GETARRAY call of an element
    std::string arguments[3];  // Call: the argument texts
    std::exception_ptr error;  // Raise
};

namespace {

using rtl::Variant;

bool SameWord(const std::string &token, const char *word) {
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= token.size()) return false;
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if ((c >= 'a' && c <= 'z' ? c - 32 : c) != static_cast<unsigned char>(word[i])) return false;
    }
    return i == token.size();
}

// x differs from a whole number by rounding noise only: 2.9999999999999 counts as 3.
bool IsNearlyWhole(double x, double whole) {
    return std::fabs(whole - x) < 1e-10;
}

class PostfixReader {
public:
    explicit PostfixReader(const std::string &text) : text_(text) {}

    // postfix -> { item } where item -> operator | literal | group | number | name | call
    std::vector<PostfixItem> Read() {
        const int length = static_cast<int>(text_.size());
        try {
            while (position_ <= length) {
                const char c = text_[position_ - 1];
                if (c == ' ') {
                    ++position_;
                } else if (IsOperator(c)) {
                    Add(PostfixItem::Kind::Operator).code = c;
                    ++position_;
                } else if (c == '\'') {
                    Add(PostfixItem::Kind::Literal).literal =
                        Variant(UnquoteString(ScanQuotedString(text_, position_)));
                } else if (c == '[') {
                    int end = position_;
                    std::string inner = ScanBracketGroup(text_, position_, end);
                    position_ = end + 1;
                    Add(PostfixItem::Kind::Value).text = std::move(inner);
                } else {
                    ReadOperand();
                }
            }
        } catch (...) {
            // A walk over the text stops here: nothing after the fault is read.
            Add(PostfixItem::Kind::Raise).error = std::current_exception();
        }
        return std::move(items_);
    }

private:
    PostfixItem &Add(PostfixItem::Kind kind) {
        items_.emplace_back().kind = kind;
        return items_.back();
    }

    // operand -> number | TRUE | FALSE | token "[" index "]" | token arguments | token
    void ReadOperand() {
        const int start = position_;
        const std::string token = ScanToken(text_, position_);
        if (token.empty())
            throw EParserError("Unexpected character at position " + std::to_string(start) +
                               " in expression \"" + DescribePostfix(text_) + "\"");
        const char first = token[0];
        if (first == ',' || first == '.' || (first >= '0' && first <= '9')) {
            Add(PostfixItem::Kind::Literal).literal = ReadNumber(token);
        } else if (SameWord(token, "TRUE") || SameWord(token, "FALSE")) {
            Add(PostfixItem::Kind::Literal).literal = Variant(SameWord(token, "TRUE"));
        } else if (At(position_) == '[') {
            int end = position_;
            const std::string index = ScanBracketGroup(text_, position_, end);
            position_ = end + 1;
            // The array itself lives with the function handler, which answers GETARRAY.
            Add(PostfixItem::Kind::Element).text = "GETARRAY(" + token + ", " + index + ")";
        } else if (At(position_) == '(') {
            PostfixItem call;
            call.kind = PostfixItem::Kind::Call;
            call.text = rtl::UpperCase(token);
            ScanArguments(text_, position_, call.arguments[0], call.arguments[1], call.arguments[2]);
            items_.push_back(std::move(call));
        } else {
            Add(PostfixItem::Kind::Name).text = rtl::UpperCase(token);
        }
    }

    char At(int position) const {
        return position >= 1 && position <= static_cast<int>(text_.size()) ? text_[position - 1] : '\0';
    }

    // Both "1.5" and "1,5" are one and a half, whatever the locale's decimal separator.
    static Variant ReadNumber(const std::string &token) {
        // Whole numbers of up to 15 digits are exact in a double: no conversion needed.
        constexpr std::size_t kExactDigits = 15;
        if (token.size() <= kExactDigits &&
            std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            uint64_t whole = 0;
            for (char c : token) whole = whole * 10 + static_cast<uint64_t>(c - '0');
            return Variant(static_cast<double>(whole));
        }
        const rtl::FormatSettings &fs = rtl::DefaultFormatSettings();
        std::string number = token;
        for (char &c : number) {
            if (c == ',' || c == '.') c = fs.DecimalSeparator;
        }
        return Variant(rtl::StrToFloat(number, fs));
    }

    const std::string &text_;
    int position_ = 1;
    std::vector<PostfixItem> items_;
};

// One walk over a postfix text's items. The stack is local to the walk: scripts and callbacks
// evaluate other expressions while this one is half done.
class PostfixWalk {
public:
    PostfixWalk(const std::string &text, PostfixHost &host) : text_(text), host_(host) { stack_.reserve(8); }

    Variant Run(const std::vector<PostfixItem> &items) {
        for (const PostfixItem &item : items) {
            switch (item.kind) {
                case PostfixItem::Kind::Operator:
                    ApplyOperator(item.code);
                    break;
                case PostfixItem::Kind::Literal:
                    stack_.push_back(item.literal);
                    break;
                case PostfixItem::Kind::Value:
                case PostfixItem::Kind::Name: {
                    Variant value = Variant::MakeNull();
                    host_.GetValue(item.text, value);
                    stack_.push_back(std::move(value));
                    break;
                }
                case PostfixItem::Kind::Element:
                    stack_.push_back(host_.EvaluateText(item.text));
                    break;
                case PostfixItem::Kind::Call:
                    stack_.push_back(CallFunction(item));
                    break;
                case PostfixItem::Kind::Raise:
                    std::rethrow_exception(item.error);
            }
        }
        if (stack_.size() > 1) Fail("Missing operator between values");
        return stack_.empty() ? Variant(0) : std::move(stack_.front());
    }

private:
    // call -> name "(" [ arg [ "," arg [ "," arg ] ] ] ")"
    Variant CallFunction(const PostfixItem &call) {
        const std::string &name = call.text;
        const std::string &first = call.arguments[0];
        const std::string &second = call.arguments[1];
        const std::string &third = call.arguments[2];
        if (name == "COPY") {
            const std::string source = rtl::VarToStr(host_.EvaluateText(first));
            const int index = rtl::StrToInt(rtl::VarToStr(host_.EvaluateText(second)));
            const int count = rtl::StrToInt(rtl::VarToStr(host_.EvaluateText(third)));
            return Variant(rtl::Copy(source, index, count));
        }
        if (name == "IF") {
            // Only the chosen branch is evaluated: the other may refer to what is not there.
            return host_.EvaluateText(IsConditionTrue(host_.EvaluateText(first)) ? second : third);
        }
        if (name == "STRTODATE")
            return Variant::FromDate(rtl::StrToDate(rtl::VarToStr(host_.EvaluateText(first))));
        if (name == "STRTOTIME")
            return Variant::FromDate(rtl::StrToTime(rtl::VarToStr(host_.EvaluateText(first))));
        Variant value = Variant::MakeNull();
        host_.CallFunction(name, Variant(first), Variant(second), Variant(third), value);
        return value;
    }

    // A condition is read as a number and truncated, so 0.5 counts as false. A Boolean
    // (FIELDISNULL, a Boolean field) counts as its truth value rather than failing to read
    // "True" as a number.
    static bool IsConditionTrue(const Variant &condition) {
        if (condition.VType() == Variant::Type::Boolean) return condition.AsBoolean();
        return std::trunc(rtl::StrToFloat(rtl::VarToStr(condition))) != 0;
    }

    void ApplyOperator(char code) {
        if (IsPrefixOperator(code)) {
            if (stack_.empty()) Fail("Operand expected");
            Variant &top = stack_.back();
            top = ApplyPrefix(code, top);
            return;
        }
        if (stack_.size() < 2) Fail("Operand expected");
        Variant right = std::move(stack_.back());
        stack_.pop_back();
        Variant &left = stack_.back();
        left = ApplyBinary(code, left, right);
    }

    static Variant ApplyPrefix(char code, const Variant &value) {
        switch (code) {
            case op::kNegate:
                return -value;
            case op::kNot:
                return Variant(value == Variant(0) ? 1 : 0);
            case op::kStr:
                return Variant(rtl::VarToStr(value));
            case op::kInt: {
                const double x = rtl::VarToDouble(value);
                const double whole = std::nearbyint(x);
                return Variant(IsNearlyWhole(x, whole) ? whole : std::trunc(x));
            }
            case op::kFrac: {
                const double x = rtl::VarToDouble(value);
                return Variant(IsNearlyWhole(x, std::nearbyint(x)) ? 0.0 : x - std::trunc(x));
            }
            case op::kRound:
                return Variant(std::nearbyint(rtl::VarToDouble(value)));  // halves to even
            default:
                return value;  // unary plus
        }
    }

    static Variant ApplyBinary(char code, const Variant &left, const Variant &right) {
        switch (code) {
            case '+':
                return left + right;
            case '-':
                return left - right;
            case '*':
                return left * right;
            case '/':
                return right == Variant(0) ? Variant(0) : left / right;
            case op::kMod:
                return rtl::VarMod(left, right);
            case op::kAnd:
                return rtl::VarAnd(left, right);
            case op::kOr:
                return rtl::VarOr(left, right);
            case '=':
                return Variant(left == right ? 1 : 0);
            case op::kNotEqual:
                return Variant(left != right ? 1 : 0);
            case '<':
                return Variant(left < right ? 1 : 0);
            case '>':
                return Variant(left > right ? 1 : 0);
            case op::kLessEqual:
                return Variant(left <= right ? 1 : 0);
            default:
                return Variant(left >= right ? 1 : 0);  // op::kGreaterEqual
        }
    }

    [[noreturn]] void Fail(const std::string &what) const {
        throw EParserError(what + " in expression \"" + DescribePostfix(text_) + "\"");
    }

    const std::string &text_;
    PostfixHost &host_;
    std::vector<Variant> stack_;
};

}  // namespace

CompiledPostfix::CompiledPostfix(std::string postfix) : text_(std::move(postfix)) {
    items_ = PostfixReader(text_).Read();
}

CompiledPostfix::~CompiledPostfix() = default;
CompiledPostfix::CompiledPostfix(CompiledPostfix &&) noexcept = default;
CompiledPostfix &CompiledPostfix::operator=(CompiledPostfix &&) noexcept = default;

Variant CompiledPostfix::Evaluate(PostfixHost &host) const {
    return PostfixWalk(text_, host).Run(items_);
}

Variant EvaluatePostfix(const std::string &postfix, PostfixHost &host) {
    return CompiledPostfix(postfix).Evaluate(host);
}

}  // namespace vl
