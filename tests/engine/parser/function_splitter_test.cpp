/*
 * Checks the function splitter, which walks an expression text and lists each call to one of the
 * names in a comma list, innermost first, looking through the values of dictionary variables. The
 * fixture builds the name list once and a fresh splitter for every Split call over one shared
 * variables table, so values set in a test are seen by each later Split in it. Self-reference,
 * unbalanced calls and very deep nesting must raise the parser error.
 */
#include "engine/parser/function_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/parser/scanners.h"
#include "engine/variables.h"

namespace {

using vl::TvlFunctionSplitter;
using vl::TvlVariables;

class FunctionSplitterTest : public ::testing::Test {
protected:
    // Only these five names count as calls. The cases show that matching ignores case ("sum",
    // "Count"), and that other names such as IF or FORMATFLOAT are looked through but not listed.
    FunctionSplitterTest() { names.SetCommaText("AVG,COUNT,MAX,MIN,SUM"); }

    std::vector<std::string> Split(const std::string &text) {
        rtl::TStringList output;
        TvlFunctionSplitter splitter(names, &variables, output);
        splitter.Split(text);
        // Calls keep their text as cut, including any leading blank, as " sum(x)" in the cases
        // shows.
        return {output.begin(), output.end()};
    }

    rtl::TStringList names;
    TvlVariables variables;
};

using Calls = std::vector<std::string>;

TEST_F(FunctionSplitterTest, CollectsListedCallsInnerFirst) {
    struct Case {
        const char *text;
        Calls calls;
    } cases[] = {
        {"[SUM([Amount]) + 1]", {"SUM([Amount])"}},
        {"MAX(SUM([a]))", {"SUM([a])", "MAX(SUM([a]))"}},
        {"1 + sum(x) * Count(DetailData1)", {" sum(x)", " Count(DetailData1)"}},
        {"IF(Total > 0, MIN(a, b), FORMATFLOAT('0', AVG(c)))", {"MIN(a, b)", "AVG(c)"}},
        {"Other(1) + [Price]", {}},
        {"1 + [SUM(y)] + [MAX(z)]", {"SUM(y)", "MAX(z)"}},
        {"x + 'Total (net' + MIN(y)", {" MIN(y)"}},
        {"'SUM(a)'", {}},  // a text that starts as a literal holds no calls
        {"", {}},
        {"   ", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(Split(c.text), c.calls) << c.text;
}

TEST_F(FunctionSplitterTest, LooksThroughVariableValues) {
    variables.SetValue("Subtotal", "SUM([Amount])");
    variables.SetValue("Both", "[Subtotal] + MAX([Amount])");
    EXPECT_EQ(Split("[Subtotal] / 2"), Calls{"SUM([Amount])"});
    // The lowercase "both" still finds the variable "Both". Its [Subtotal] is expanded first, so
    // SUM comes before MAX.
    EXPECT_EQ(Split("both + 1"), (Calls{"SUM([Amount])", " MAX([Amount])"}));
}

TEST_F(FunctionSplitterTest, SelfReferenceAndUnbalancedCallsRaiseTheParserError) {
    variables.SetValue("Loop", "[Again] + 1");
    variables.SetValue("Again", "Loop * 2");
    EXPECT_THROW(Split("[Loop]"), vl::EParserError);
    EXPECT_THROW(Split("SUM([a]"), vl::EParserError);
    // 5000 open brackets check that deep nesting ends in the parser error instead of running on.
    EXPECT_THROW(Split(std::string(5000, '[')), vl::EParserError);
}

}  // namespace
