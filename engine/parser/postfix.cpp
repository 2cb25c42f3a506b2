#include "engine/parser/postfix.h"

#include <cctype>

#include "engine/parser/scanners.h"

namespace vl {

namespace {

struct WordOperator {
    const char *word;
    char code;
};

constexpr WordOperator kWordOperators[] = {
    {"INT", op::kInt}, {"FRAC", op::kFrac}, {"ROUND", op::kRound}, {"OR", op::kOr},
    {"AND", op::kAnd}, {"NOT", op::kNot},   {"STR", op::kStr},     {"MOD", op::kMod},
};

// The control character of a word operator, or 0 when the operand is no such word.
char WordOperatorCode(const std::string &operand) {
    for (const WordOperator &w : kWordOperators) {
        std::size_t i = 0;
        while (w.word[i] != '\0' && i < operand.size() &&
               std::toupper(static_cast<unsigned char>(operand[i])) == w.word[i]) {
            ++i;
        }
        if (w.word[i] == '\0' && i == operand.size()) return w.code;
    }
    return 0;
}

bool StartsNumber(char c) {
    return c == ',' || c == '.' || (c >= '0' && c <= '9');
}

// Converts one expression; keeps the walk's position, the output and the operator stack
// (top at the back) together.
class PostfixWriter {
public:
    explicit PostfixWriter(const std::string &text) : text_(text) {}

    // expression -> { operand | operator | "(" | ")" } [ ";" any ]
    std::string Run() {
        const int length = static_cast<int>(text_.size());
        while (position_ <= length) {
            const char c = text_[position_ - 1];
            const char next = position_ < length ? text_[position_] : '\0';
            if (static_cast<unsigned char>(c) <= 32) {
                ++position_;
            } else if (c == ';') {
                break;
            } else if (c == '(') {
                stack_ += op::kOpenParen;
                afterOperand_ = false;
                ++position_;
            } else if (c == ')') {
                CloseParenthesis();
                ++position_;
            } else if ((c == '<' && next == '>') || (c == '>' && next == '=') || (c == '<' && next == '=')) {
                PushOperator(c == '>' ? op::kGreaterEqual : next == '>' ? op::kNotEqual : op::kLessEqual);
                position_ += 2;
            } else if ((c == '-' || c == '+') && !afterOperand_) {
                PushOperator(c == '-' ? op::kNegate : op::kUnaryPlus);
                ++position_;
            } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '<' || c == '=' || c == '>') {
                PushOperator(c);
                ++position_;
            } else {
                ReadOperand();
            }
        }
        while (!stack_.empty()) {
            if (stack_.back() == op::kOpenParen) throw EParserError("Missing \")\" in \"" + text_ + "\"");
            output_ += stack_.back();
            stack_.pop_back();
        }
        return output_;
    }

private:
    // ")" -> pops the operators above the innermost "(" and that "("; a lone ")" does nothing
    void CloseParenthesis() {
        const std::size_t open = stack_.rfind(op::kOpenParen);
        if (open == std::string::npos) return;
        for (std::size_t i = stack_.size(); i > open + 1; --i) output_ += stack_[i - 1];
        stack_.erase(open);
    }

    // operator -> pops every operator that binds at least as tightly, then is pushed.
    // A prefix operator has no left operand, so it pops nothing: "2*-3" must keep the "*"
    // waiting for the negated 3 rather than apply it to the 2 alone.
    void PushOperator(char code) {
        if (!IsPrefixOperator(code)) {
            const int priority = OperatorPriority(code);
            while (!stack_.empty() && priority >= OperatorPriority(stack_.back())) {
                output_ += stack_.back();
                stack_.pop_back();
            }
        }
        stack_ += code;
        afterOperand_ = false;
    }

    // operand -> [ "%" any ] ( literal | bracket-group | token [ bracket-group ] ) [ arguments ]
    void ReadOperand() {
        const int start = position_;
        std::string operand;
        if (At(position_) == '%') {
            operand = text_.substr(position_ - 1, 2);
            position_ += 2;
        }
        if (At(position_) == '\'') {
            operand += ClosedLiteral(ScanQuotedString(text_, position_));
        } else if (At(position_) == '[') {
            AppendBracketGroup(operand);
        } else {
            operand += ReadTokenUpToSemicolon();
            if (At(position_) == '[') AppendBracketGroup(operand);
        }
        if (operand.empty()) {
            throw EParserError("Unexpected character at position " + std::to_string(start) + " of \"" +
                               text_ + "\"");
        }
        if (StartsNumber(operand[0])) {
            output_ += operand;
            output_ += ' ';
        } else if (const char code = WordOperatorCode(operand)) {
            PushOperator(code);
            return;
        } else if (At(position_) == '(') {
            std::string first, second, third;
            ScanArguments(text_, position_, first, second, third);
            output_ += text_.substr(start - 1, position_ - start);
        } else {
            output_ += operand;
            output_ += ' ';
        }
        afterOperand_ = true;
    }

    // A ";" ends the expression even when it touches a token ("1+1; 5"), unless it stands
    // inside double quotes, where it is part of a quoted field name.
    std::string ReadTokenUpToSemicolon() {
        const int start = position_;
        std::string token = ScanToken(text_, position_);
        bool inDoubleQuotes = false;
        for (std::size_t i = 0; i < token.size(); ++i) {
            if (token[i] == '"') inDoubleQuotes = !inDoubleQuotes;
            if (token[i] == ';' && !inDoubleQuotes) {
                position_ = start + static_cast<int>(i);
                token.resize(i);
                break;
            }
        }
        return token;
    }

    void AppendBracketGroup(std::string &operand) {
        int end = position_;
        operand += '[';
        operand += ScanBracketGroup(text_, position_, end);
        operand += ']';
        position_ = end + 1;
    }

    // An unclosed literal runs to the end of the text; it is closed here, or the blank that
    // follows every operand in the postfix text would become part of its value.
    static std::string ClosedLiteral(std::string literal) {
        std::size_t apostrophes = 0;
        while (apostrophes + 1 < literal.size() && literal[literal.size() - 1 - apostrophes] == '\'')
            ++apostrophes;
        if (apostrophes % 2 == 0) literal += '\'';
        return literal;
    }

    char At(int position) const {
        return position >= 1 && position <= static_cast<int>(text_.size()) ? text_[position - 1] : '\0';
    }

    const std::string &text_;
    int position_ = 1;
    std::string output_;
    std::string stack_;
    bool afterOperand_ = false;
};

}  // namespace

std::string InfixToPostfix(const std::string &text) {
    return PostfixWriter(text).Run();
}

}  // namespace vl
