#include <gtest/gtest.h>

#include <string>

#include "platform/rtl_number.h"

using namespace rtl;

// Whole numbers take a short way to their digits; at the edges of that way (the largest
// exact value, digits beyond the precision, places asked for, signs and zero) the text is
// the same as the general conversion gives.
namespace {

struct Case {
    const char *what;
    std::string text;
    const char *expected;
};

TEST(WholeNumberFormat, MatchesTheGeneralConversionAtTheEdges) {
    FormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    const Case cases[] = {
        {"one", FloatToStr(1, fs), "1"},
        {"trailing zeros", FloatToStr(1200, fs), "1200"},
        {"negative", FloatToStr(-120, fs), "-120"},
        {"negative zero", FloatToStr(-0.0, fs), "0"},
        {"largest of 15 digits", FloatToStr(999999999999999.0, fs), "999999999999999"},
        {"16 digits", FloatToStr(1e15, fs), "1E15"},
        {"16 digits, not round", FloatToStr(1234567890123456.0, fs), "1.23456789012346E15"},
        {"more digits than the precision", FloatToStrF(123456, FloatFormat::General, 4, 0, fs), "1.235E5"},
        {"as many digits as the precision", FloatToStrF(1234, FloatFormat::General, 4, 0, fs), "1234"},
        {"fixed places", FloatToStrF(42, FloatFormat::Fixed, 15, 2, fs), "42.00"},
        {"fixed, negative", FloatToStrF(-7, FloatFormat::Fixed, 15, 3, fs), "-7.000"},
        {"thousands", FloatToStrF(1234567, FloatFormat::Number, 15, 2, fs), "1,234,567.00"},
        {"fixed beyond the precision", FloatToStrF(123456, FloatFormat::Fixed, 3, 0, fs), "1.23E5"},
        {"pattern", FormatFloat("#,##0.00", 1234567, fs), "1,234,567.00"},
        {"pattern without places", FormatFloat("0", 250, fs), "250"},
        {"fraction keeps the long way", FloatToStr(0.125, fs), "0.125"},
        {"fraction above one", FloatToStr(2.5, fs), "2.5"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

}  // namespace
