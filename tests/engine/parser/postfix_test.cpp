/*
 * Checks the infix-to-postfix conversion whose output the parser later evaluates. Operators with
 * no printable form are single control characters, so Codes turns readable {NAME} markers into
 * those characters before comparing. The cases pin down the exact stored form: spacing, where
 * operators go, and how calls, literals, brackets and text after ";" are carried over. They also
 * check that prefix operators stay well formed and that unbalanced parentheses raise the parser
 * error.
 */
#include "engine/parser/postfix.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/parser/scanners.h"

namespace {

using namespace vl;

// Writes the control characters of a postfix text as {NAME}, so that expectations read.
std::string Codes(const std::string &readable) {
    // Each marker in this table is replaced by its operator code wherever it appears.
    static const struct {
        const char *name;
        char code;
    } kNames[] = {{"{>=}", op::kGreaterEqual}, {"{<=}", op::kLessEqual}, {"{<>}", op::kNotEqual},
                  {"{OR}", op::kOr},           {"{AND}", op::kAnd},      {"{INT}", op::kInt},
                  {"{FRAC}", op::kFrac},       {"{NEG}", op::kNegate},   {"{POS}", op::kUnaryPlus},
                  {"{STR}", op::kStr},         {"{NOT}", op::kNot},      {"{MOD}", op::kMod},
                  {"{ROUND}", op::kRound}};
    std::string text = readable;
    for (const auto &n : kNames) {
        // Each search starts again at the beginning of the shortened text, until no copy of the
        // marker is left.
        for (std::size_t at = text.find(n.name); at != std::string::npos; at = text.find(n.name)) {
            text.replace(at, std::string(n.name).size(), 1, n.code);
        }
    }
    return text;
}

// Calls other than the operator-like INT, FRAC, ROUND and STR stay whole as one item, COPY
// included. A quoted literal is always closed and followed by a blank, even when it was not closed
// in the infix.
TEST(InfixToPostfix, ProducesTheStoredPostfixForm) {
    struct Case {
        const char *infix;
        const char *postfix;
    } cases[] = {
        {"2+3*4", "2 3 4 *+"},
        {"(2+3)*4", "2 3 +4 *"},
        {"[Price] * [Qty] + 1", "[Price] [Qty] *1 +"},
        {"-2*3", "2 3 *{NEG}"},
        {"+2", "2 {POS}"},
        {"7 mod 3", "7 3 {MOD}"},
        {"a >= b", "a b {>=}"},
        {"a<=b", "a b {<=}"},
        {"a <> b", "a b {<>}"},
        {"a=b", "a b ="},
        {"a Or b", "a b {OR}"},
        // AND binds like "*": this reads a > (1 and b) < 2.
        {"a > 1 and b < 2", "a 1 b {AND}>2 <"},
        {"INT 2.5 + 0.7", "2.5 {INT}0.7 +"},
        {"INT(2.5 + 0.7)", "2.5 0.7 +{INT}"},
        {"NOT a = b", "a {NOT}b ="},
        {"ROUND(x) - FRAC y", "x {ROUND}y {FRAC}-"},
        {"STR(1) + 'x'", "1 {STR}'x' +"},
        {"COPY('abc', 1, 2) + 'x'", "COPY('abc', 1, 2)'x' +"},
        {"MyFunc( a , (b) )*2", "MyFunc( a , (b) )2 *"},
        {"'It''s'", "'It''s' "},
        {"'abc", "'abc' "},
        {"'a''", "'a''' "},
        {"'", "'' "},
        {"Arr[2] + 1", "Arr[2] 1 +"},
        {"[a [b]] + 1", "[a [b]] 1 +"},
        {"1,5 + .5", "1,5 .5 +"},
        {"Tab.\"Field Name\" + 1", "Tab.\"Field Name\" 1 +"},
        {"%ab + 1", "%ab 1 +"},
        {"1 +\r\n\t2", "1 2 +"},
        {"1+1; 5", "1 1 +"},
        {"'a;b'; c", "'a;b' "},
        {"a)+b", "a b +"},  // a ")" without "(" changes nothing
        {"", ""},
    };
    for (const Case &c : cases) EXPECT_EQ(InfixToPostfix(c.infix), Codes(c.postfix)) << c.infix;
}

// A prefix operator has no left operand: it must not pop the operator before it, or the
// postfix applies that operator to one value ("2 *3 NEG").
TEST(InfixToPostfix, PrefixOperatorAfterAnotherOperatorStaysWellFormed) {
    struct Case {
        const char *infix;
        const char *postfix;
    } cases[] = {
        {"2*-3", "2 3 {NEG}*"},
        {"2 - -3", "2 3 {NEG}-"},
        {"- -3", "3 {NEG}{NEG}"},
        {"a AND NOT b", "a b {NOT}{AND}"},
        {"a = NOT b", "a b {NOT}="},
        {"2 * INT 2.5", "2 2.5 {INT}*"},
        {"INT -2.5 + 1", "2.5 {NEG}{INT}1 +"},
        {"x / +y", "x y {POS}/"},
    };
    // In "2*-3", NEG must come before "*", giving 2 3 NEG *, so that "*" gets two values.
    for (const Case &c : cases) EXPECT_EQ(InfixToPostfix(c.infix), Codes(c.postfix)) << c.infix;
}

TEST(InfixToPostfix, UnbalancedParenthesesRaiseTheParserError) {
    // A call with four arguments fails just like a missing ")", since calls take at most three
    // arguments.
    for (const char *infix : {"(1+2", "((1)", "COPY('a', 1", "F(1, 2, 3, 4)"}) {
        EXPECT_THROW(InfixToPostfix(infix), EParserError) << infix;
    }
    try {
        InfixToPostfix("(1+2");
        FAIL();
    } catch (const EParserError &e) {
        EXPECT_EQ(e.Message(), "Missing \")\" in \"(1+2\"");
    }
}

}  // namespace
