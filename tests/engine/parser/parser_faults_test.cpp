/*
 * Drives the expression parser through faults: deep nesting, callbacks that evaluate again, values
 * that refer to themselves, malformed infix and postfix text, and random input. LoggingParser
 * records every value and function callback, so the tests can see how far an evaluation got before
 * it stopped. A nesting limit shared by all parsers turns endless value recursion into the parser
 * error. The depth must then be unwound so the same parser keeps working.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/parser/parser.h"
#include "parser_test_support.h"
#include "platform/exceptions.h"

namespace {

using rtl::Variant;

TEST(TvlParserFaults, StackGrowsPastThirtyTwoPendingValues) {
    std::string expression = "1";
    // Each round wraps the text once more, giving 40 nested groups and 41 ones to add:
    // 1+(1+(...(1))). That is more pending values than a stack of 32 holds.
    for (int i = 0; i < 40; ++i) expression = "1+(" + expression + ")";
    LoggingParser p;
    EXPECT_DOUBLE_EQ(rtl::VarToDouble(p.parser.Evaluate(expression)), 41);
}

TEST(TvlParserFaults, CallbacksMayEvaluateOtherExpressionsMidWay) {
    LoggingParser p;
    p.parser.OnGetValue = [&](const std::string &name, Variant &value) {
        // X evaluates a second expression inside the first: 2 * (3 + 1) = 8, so the outer result
        // is 10 - 8 * 2 + 1 = -5.
        if (name == "X") value = p.parser.Evaluate("2 * (3 + [Y])");
        if (name == "Y") value = Variant(1);
    };
    EXPECT_DOUBLE_EQ(rtl::VarToDouble(p.parser.Evaluate("10 - [X] * 2 + 1")), 10 - 16 + 1);
}

TEST(TvlParserFaults, AValueThatRefersToItselfFailsWithAClearError) {
    LoggingParser p;
    int lookups = 0;
    // A -> B -> A, as two dictionary variables holding each other's name would.
    p.parser.OnGetValue = [&](const std::string &name, Variant &value) {
        ++lookups;
        value = p.parser.Evaluate(name == "A" ? "[B] + 1" : "[A] + 1");
    };
    try {
        p.parser.Evaluate("[A]");
        FAIL() << "no error";
    } catch (const vl::EParserError &e) {
        EXPECT_NE(e.Message().find("does a value refer to itself?"), std::string::npos) << e.Message();
    }
    // Each lookup enters one more nested Evaluate, so the error comes after exactly the maximum
    // nesting depth of lookups.
    EXPECT_EQ(lookups, vl::TvlParser::kMaxNestingDepth);

    // The depth is unwound: the parser works normally afterwards.
    p.parser.OnGetValue = nullptr;
    EXPECT_DOUBLE_EQ(rtl::VarToDouble(p.parser.Evaluate("1 + 1")), 2);
}

TEST(TvlParserFaults, NestingDepthIsSharedBetweenParsers) {
    vl::TvlParser outer, inner;
    // The outer and inner parsers call each other, and only a depth counted across both of them
    // can stop this.
    outer.OnGetValue = [&](const std::string &, Variant &value) { value = inner.Evaluate("[X]"); };
    inner.OnGetValue = [&](const std::string &, Variant &value) { value = outer.Evaluate("[X]"); };
    EXPECT_THROW(outer.Evaluate("[X]"), vl::EParserError);
}

TEST(TvlParserFaults, MalformedInputRaisesTheParserError) {
    const char *expressions[] = {
        "2 +",  "* 3",  "2 * * 3", "1 2",           "a b",     "NOT",     "-",
        "(1+2", "((1)", "F(1",     "F(1, 2, 3, 4)", "'a' 'b'", "1 INT 2",
    };
    for (const char *expression : expressions) {
        LoggingParser p;
        EXPECT_THROW(p.parser.Evaluate(expression), vl::EParserError) << expression;
    }
    // Postfix faults may surface as any runtime exception, such as a conversion error, and not
    // only as the parser error.
    const char *postfixes[] = {"+", "1 +", "(", ")", "1 2 ", "\x05", "1 ,"};
    for (const char *postfix : postfixes) {
        LoggingParser p;
        EXPECT_THROW(p.parser.CalcPostfix(postfix), rtl::Exception) << postfix;
    }
}

// A postfix text is read once and then evaluated from its items: a fault in it still stops
// the walk where it stands, after the values before it were asked for, every time.
TEST(TvlParserFaults, AFaultStopsEachWalkWhereItStands) {
    LoggingParser p;
    for (int round = 1; round <= 2; ++round) {
        p.log.clear();
        try {
            // The log holds X and G(1) but nothing after "F(1". Values before the fault are
            // fetched and the walk stops at it, the same way in both rounds.
            p.parser.CalcPostfix("X G(1) F(1");
            FAIL() << "no error";
        } catch (const vl::EParserError &e) {
            EXPECT_EQ(e.Message(), "Missing \")\" in \"(1\"");
        }
        EXPECT_EQ(p.log, (std::vector<std::string>{"value X", "call G(1||)"})) << "round " << round;

        p.log.clear();
        // "1.2.3" fails to convert after Y was fetched, so the "+" is never reached.
        EXPECT_THROW(p.parser.CalcPostfix("Y 1.2.3 +"), rtl::EConvertError);
        EXPECT_EQ(p.log, (std::vector<std::string>{"value Y"}));
        try {
            p.parser.CalcPostfix("Z )");
            FAIL() << "no error";
        } catch (const vl::EParserError &e) {
            EXPECT_EQ(e.Message(), "Unexpected character at position 3 in expression \"Z )\"");
        }
    }
}

TEST(TvlParserFaults, ErrorsNameTheExpression) {
    LoggingParser p;
    try {
        p.parser.Evaluate("a AND");
        FAIL();
    } catch (const vl::EParserError &e) {
        // The message shows the expression as the parser rebuilt it, with blanks around the
        // operator, not the caller's exact text.
        EXPECT_EQ(e.Message(), "Operand expected in expression \"a  AND \"");
    }
}

// Any text gives a value or an exception of the runtime's family: never a crash, a hang
// or a read outside the text.
TEST(TvlParserFaults, ArbitraryTextNeverEscapesAsAnythingButAnError) {
    const std::string alphabet = "()[]'\"+-*/<>=;,.% 1aN\r\x09\x05\xC4";
    std::mt19937 random(1234);
    LoggingParser p;
    // Values and calls give fixed numbers, so only the shape of the text can cause a failure.
    p.parser.OnGetValue = [](const std::string &, Variant &value) { value = Variant(2); };
    p.parser.FunctionCallback = [](const std::string &, const Variant &, const Variant &, const Variant &,
                                   Variant &value) { value = Variant(3); };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Lengths from 0 to 11 keep texts short, so 20000 seeded rounds cover many shapes the same
        // way on every run.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        try {
            p.parser.Evaluate(text);
            p.parser.CalcPostfix(text);
        } catch (const rtl::Exception &) {
        }
    }
}

}  // namespace
