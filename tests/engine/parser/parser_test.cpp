/*
 * Checks what the expression parser computes for literals, operators, built-in functions and
 * names, and which callbacks it makes on the way. Expected values carry a Variant type, so
 * ExpectValue can compare text, Booleans and numbers each in their own way. Most cases use a fresh
 * LoggingParser and also check its log. This shows that IF, COPY, STR and STRTODATE are worked out
 * inside the parser, while other names go to the value or function callbacks. One test repeats the
 * cases under several locales: reading numbers ignores the decimal separator, while writing text
 * uses it.
 */
#include "engine/parser/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_test_support.h"
#include "platform/exceptions.h"
#include "platform/format_settings.h"
#include "platform/rtl_datetime.h"
#include "tests/support/user_locale.h"

namespace {

using rtl::Variant;
using Log = std::vector<std::string>;

// Expected results: the type matters where the behaviour names it (comparisons give
// integers, TRUE a Boolean, INT/FRAC/ROUND reals).
struct Expected {
    Variant::Type type;
    double number = 0;
    std::string text;
};
Expected Real(double value) {
    return {Variant::Type::Double, value, ""};
}
Expected Integer(int value) {
    return {Variant::Type::Integer, double(value), ""};
}
Expected Text(std::string value) {
    return {Variant::Type::String, 0, std::move(value)};
}
// A Boolean is stored as 1 or 0 but compared as a truth value, not as a number.
Expected Boolean(bool value) {
    return {Variant::Type::Boolean, value ? 1.0 : 0.0, ""};
}

void ExpectValue(const Variant &value, const Expected &expected, const std::string &where) {
    // ASSERT stops this check when the type differs, so a wrong type is reported once and is not
    // followed by a value comparison on the wrong type.
    ASSERT_EQ(value.VType(), expected.type) << where;
    switch (expected.type) {
        case Variant::Type::String:
            EXPECT_EQ(value.AsString(), expected.text) << where;
            break;
        case Variant::Type::Boolean:
            EXPECT_EQ(value.AsBoolean(), expected.number != 0) << where;
            break;
        // Integers, reals and dates are all compared as doubles.
        default:
            EXPECT_DOUBLE_EQ(rtl::VarToDouble(value), expected.number) << where;
    }
}

// Arithmetic gives reals, while comparisons and logic give integers. 10/0 gives Integer 0 instead
// of failing. "6 or 1" works bit by bit: 110 or 001 = 7. "INT 2.5 + 0.7" applies INT only to 2.5,
// giving 2 + 0.7 = 2.7. ROUND goes to the even number, so 2.5 gives 2 and 3.5 gives 4. Text after
// ";" is ignored.
TEST(TvlParser, EvaluatesLiteralsAndOperators) {
    struct Case {
        const char *expression;
        Expected result;
    } cases[] = {
        {"2+3*4", Real(14)},
        {"(2+3)*4", Real(20)},
        {"-2*3", Real(-6)},
        {"2*-3", Real(-6)},
        {"2 - -3", Real(5)},
        {"10 - 4 - 3", Real(3)},
        {"12 / 4 / 3", Real(1)},
        {"7 mod 3", Integer(1)},
        {"10/0", Integer(0)},
        {"1.5", Real(1.5)},
        {"1,5", Real(1.5)},
        {"INT(2.9999999999999)", Real(3)},
        {"INT(-2.5)", Real(-2)},
        {"INT 2.5 + 0.7", Real(2.7)},
        {"INT(2.5 + 0.7)", Real(3)},
        {"FRAC(2.25)", Real(0.25)},
        {"FRAC(2.99999999999999)", Real(0)},
        {"ROUND(2.5)", Real(2)},
        {"ROUND(3.5)", Real(4)},
        {"ROUND(-2.5)", Real(-2)},
        {"3 > 2", Integer(1)},
        {"3 < 2", Integer(0)},
        {"2 >= 2", Integer(1)},
        {"2 <= 1", Integer(0)},
        {"2 <> 1", Integer(1)},
        {"'a' = 'a'", Integer(1)},
        {"NOT 0", Integer(1)},
        {"NOT 5", Integer(0)},
        {"5 AND NOT 0", Integer(1)},
        {"6 or 1", Integer(7)},
        {"TRUE", Boolean(true)},
        {"false", Boolean(false)},
        {"'It''s'", Text("It's")},
        {"'abc", Text("abc")},  // an unclosed literal runs to the end of the text
        {"'It''s", Text("It's")},
        {"'a' + 'b'", Text("ab")},
        {"STR(12) + 'x'", Text("12x")},
        {"1+1; 5", Real(2)},
        {"", Integer(0)},
        {"()", Integer(0)},
    };
    for (const Case &c : cases) {
        LoggingParser p;
        ExpectValue(p.parser.Evaluate(c.expression), c.result, c.expression);
        // An empty log shows that none of these reached a callback: literals and built-ins are all
        // handled inside the parser.
        EXPECT_EQ(p.log, Log{}) << c.expression;
    }
}

// "1.5" and "1,5" are one and a half whatever the user's decimal separator: under a locale that
// writes "," (the C library's and the engine's settings both German), under one that writes "."
// and under "." settings while the C library reads ",". A value as text takes the settings'
// separator.
TEST(TvlParser, NumbersReadBothSeparatorsWhateverTheLocale) {
    struct Case {
        const char *expression;
        double number;
    } cases[] = {
        {"1.5 * 2", 3},       {"1,5 * 2", 3},       {"10 / 4", 2.5},        {"0.5 + 0.25", 0.75},
        {".5 + ,25", 0.75},   {"1.5 + 1,25", 2.75}, {"INT 2.5 + 0.7", 2.7}, {"FRAC(2.25)", 0.25},
        {"ROUND(2.5)", 2},    {"2.5e1", 25},        {"1.5 = 1,5", 1},       {"IF(1.5, 2, 3)", 2},
        {"IF(0.5, 2, 3)", 3},
    };
    struct Locale {
        const char *name;
        char separator;    // the engine's decimal separator under it
        bool ownSettings;  // false: the engine keeps "." while the C library uses the locale
    } locales[] = {{"de_DE.UTF-8", ',', true}, {"C.UTF-8", '.', true}, {"de_DE.UTF-8", '.', false}};
    for (const Locale &locale : locales) {
        const UserLocaleScope scope(locale.name);
        // Going back to default settings keeps "." for the engine, while the scope's locale still
        // sets the C library's separator.
        if (!locale.ownSettings) rtl::DefaultFormatSettings() = rtl::FormatSettings();
        // Guards the setup: the cases mean something only if the engine's separator is the one
        // this row claims.
        ASSERT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, locale.separator) << locale.name;
        const std::string where = std::string(locale.name) + " with \"" + locale.separator + "\": ";
        for (const Case &c : cases) {
            LoggingParser p;
            EXPECT_DOUBLE_EQ(rtl::VarToDouble(p.parser.Evaluate(c.expression)), c.number)
                << where << c.expression;
        }
        LoggingParser p;
        // 1.5 * 1,5 = 2.25, written with the engine's separator, so "2,25" under German settings.
        EXPECT_EQ(rtl::VarToStr(p.parser.Evaluate("STR(1.5 * 1,5)")),
                  std::string("2") + locale.separator + "25")
            << where;
        // A group mark is no decimal separator: "1.000,5" is two separators, not a thousand.
        EXPECT_THROW(p.parser.Evaluate("1.000,5"), rtl::EConvertError) << where;
    }
}

TEST(TvlParser, NamesAndGroupsGoToTheValueCallback) {
    LoggingParser p;
    // A bare name is looked up in upper case, while a bracketed one is looked up as written. So
    // "qty" asks for QTY and "[Price]" for Price. Inner brackets and blanks are kept.
    p.values = {{"Price", Variant(2.5)},
                {"QTY", Variant(4)},
                {"PRICE", Variant(1)},
                {" a [b] ", Variant(2)},
                {"TABLE.\"UNIT PRICE\"", Variant(3)}};
    ExpectValue(p.parser.Evaluate("[Price] * qty"), Real(10), "[Price] * qty");
    EXPECT_EQ(p.log, (Log{"value Price", "value QTY"}));

    p.log.clear();
    // PRICE 1 + " a [b] " 2 + TABLE."UNIT PRICE" 3 = 6. The result stays an integer because the
    // callback values are integers, unlike 2.5 * 4 above.
    ExpectValue(p.parser.Evaluate("price + [ a [b] ] + Table.\"Unit Price\""), Integer(6), "names");
    EXPECT_EQ(p.log, (Log{"value PRICE", "value  a [b] ", "value TABLE.\"UNIT PRICE\""}));
}

// With no callbacks set, names and unknown functions give Null instead of failing.
TEST(TvlParser, UnassignedCallbacksGiveNull) {
    vl::TvlParser parser;
    EXPECT_TRUE(parser.Evaluate("x").IsNull());
    EXPECT_TRUE(parser.Evaluate("[x]").IsNull());
    EXPECT_TRUE(parser.Evaluate("F(1)").IsNull());
}

TEST(TvlParser, StrOfNullIsEmptyText) {
    LoggingParser p;
    ExpectValue(p.parser.Evaluate("STR(x)"), Text(""), "STR(x)");
    // STR still asks for x, and a Null value becomes empty text.
    EXPECT_EQ(p.log, Log{"value X"});
}

TEST(TvlParser, OtherFunctionsGetTheirArgumentTexts) {
    LoggingParser p;
    p.results = {{"FORMATFLOAT", Variant("1.00")}};
    ExpectValue(p.parser.Evaluate("FormatFloat('0.00', [Price] )"), Text("1.00"), "FormatFloat");
    // The function name is upper-cased, and each argument is passed as its raw text with blanks
    // kept. The callback sees texts, not values.
    EXPECT_EQ(p.log, Log{"call FORMATFLOAT('0.00'| [Price] |)"});

    p.log.clear();
    p.parser.Evaluate("NoArgs() + Pair(1 ,2)");
    // Unused argument slots are passed as empty texts.
    EXPECT_EQ(p.log, (Log{"call NOARGS(||)", "call PAIR(1 |2|)"}));
}

TEST(TvlParser, ArrayElementGoesToGetArrayWithTheIndexText) {
    LoggingParser p;
    p.results = {{"GETARRAY", Variant(42)}};
    // "Arr[2]" becomes a GETARRAY call with the array name and the index text, and its 42 plus 1
    // gives 43.
    ExpectValue(p.parser.Evaluate("Arr[2] + 1"), Real(43), "Arr[2] + 1");
    EXPECT_EQ(p.log, Log{"call GETARRAY(Arr| 2|)"});
}

TEST(TvlParser, CopyEvaluatesAllThreeArgumentsAndClampsLikeTheRuntime) {
    struct Case {
        const char *expression;
        const char *result;
    } cases[] = {
        {"COPY('abcdef', 2, 3)", "bcd"},    {"copy('abcdef', 5, 10)", "ef"},  // cut at the end
        {"COPY('abcdef', 0, 2)", "ab"},                                       // a start below 1 counts as 1
        {"COPY('abcdef', 7, 1)", ""},                                         // past the end
        {"COPY('abcdef', 2, -1)", ""},                                        // a negative count
        {"COPY(12345, 1 + 1, [N])", "234"},
    };
    // Clamping works as the cases show. A start below 1 counts as 1, and a count that runs past
    // the end stops there. A start past the end or a negative count gives empty text. A number is
    // copied as its text, so 12345 gives "234".
    for (const Case &c : cases) {
        LoggingParser p;
        p.values = {{"N", Variant(3)}};
        ExpectValue(p.parser.Evaluate(c.expression), Text(c.result), c.expression);
    }
    LoggingParser p;
    EXPECT_THROW(p.parser.Evaluate("COPY('abc', 'x', 1)"), rtl::EConvertError);
    // Start and count must be whole numbers: text or 1.5 fails to convert instead of being
    // rounded.
    EXPECT_THROW(p.parser.Evaluate("COPY('abc', 1.5, 1)"), rtl::EConvertError);
}

TEST(TvlParser, IfEvaluatesOnlyTheChosenBranch) {
    struct Case {
        const char *expression;
        Expected result;
        Log log;
    } cases[] = {
        {"IF(0.5, 'a', 'b')", Text("b"), {}},       {"IF(-1.5, 'a', 'b')", Text("a"), {}},
        {"IF(1, 'a', [Broken])", Text("a"), {}},    {"IF([Zero], [Broken], 'b')", Text("b"), {"value Zero"}},
        {"IF(2 > 1, IF(0, 1, 2), 3)", Real(2), {}}, {"IF(TRUE, 'yes', 'no')", Text("yes"), {}},
        {"IF(FALSE, 'yes', 'no')", Text("no"), {}}, {"IF(1, 'only')", Text("only"), {}},
        {"IF(0, 'only')", Integer(0), {}},  // a missing branch is an empty text, which gives 0
    };
    // [Broken] never shows up in a log, so only the chosen branch is evaluated. A condition of 0.5
    // counts as false, while -1.5 and TRUE count as true.
    for (const Case &c : cases) {
        LoggingParser p;
        p.values = {{"Zero", Variant(0)}};
        ExpectValue(p.parser.Evaluate(c.expression), c.result, c.expression);
        EXPECT_EQ(p.log, c.log) << c.expression;
    }
    LoggingParser p;
    EXPECT_THROW(p.parser.Evaluate("IF('yes', 1, 2)"), rtl::EConvertError);
}

TEST(TvlParser, StrToDateAndStrToTimeReadTheShortFormats) {
    LoggingParser p;
    p.values = {{"D", Variant("1/2/2020")}};
    const Variant date = p.parser.Evaluate("STRTODATE('3/15/2024')");
    EXPECT_EQ(date.VType(), Variant::Type::Date);
    // The result has the Date type and holds the runtime's day number. The short format here reads
    // the month first, so 1/2/2020 plus 1 is January 3.
    EXPECT_DOUBLE_EQ(date.AsDouble(), rtl::EncodeDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(p.parser.Evaluate("StrToDate([D]) + 1").AsDouble(), rtl::EncodeDate(2020, 1, 3));
    const Variant time = p.parser.Evaluate("STRTOTIME('12:30')");
    EXPECT_EQ(time.VType(), Variant::Type::Date);
    EXPECT_DOUBLE_EQ(time.AsDouble(), rtl::EncodeTime(12, 30, 0, 0));
    EXPECT_THROW(p.parser.Evaluate("STRTODATE('not a date')"), rtl::EConvertError);
    // Only [D] reaches a callback, because STRTODATE and STRTOTIME are built-ins.
    EXPECT_EQ(p.log, Log{"value D"});
}

TEST(TvlParser, CalcPostfixEvaluatesAKeptPostfixText) {
    LoggingParser p;
    p.values = {{"Price", Variant(3)}, {"Qty", Variant(2)}};
    const std::string postfix = p.parser.ToPostfix("[Price] * [Qty] + 1");
    // An operand is followed by a blank, and an operator is written right after the last operand,
    // as in "*1 +".
    EXPECT_EQ(postfix, "[Price] [Qty] *1 +");
    for (int i = 0; i < 3; ++i) ExpectValue(p.parser.CalcPostfix(postfix), Real(7), postfix);
    // Three runs with two names each give six lookups: values are asked for again on every run,
    // not kept.
    EXPECT_EQ(p.log.size(), 6u);
    // A function call is a postfix item by itself, as the aggregate registration uses it.
    p.log.clear();
    p.parser.CalcPostfix("SUM([Amount])");
    // The log shows the name SUM with "[Amount]" as its argument text.
    EXPECT_EQ(p.log, Log{"call SUM([Amount]||)"});
}

}  // namespace
