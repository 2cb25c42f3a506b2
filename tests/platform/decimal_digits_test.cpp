/*
 * Each sweep runs ToFloatDecimal and ToFloatDecimalByPrinting on the same value, precision and
 * places, and compares the two through Describe, which joins sign, digits and exponent into one
 * text so that a mismatch prints both sides. The last test checks the finished text of FloatToStr,
 * FloatToStrF and FormatFloat for common fractions, where rounding and the choice of format show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/float_decimal.h"
#include "platform/rtl_number.h"

using namespace rtl;

// Values of a few decimal places take a short way to their digits. Whatever way a value
// takes, its digits are those of printing it with 18 digits and rounding that text: checked
// over sweeps of such values, at the precisions and places the formats ask for, including
// the cuts where the long way must decide (2.675 is 2.67499999999999982 as a double).
namespace {

using detail::FloatDecimal;
using detail::kNoDecimalLimit;
using detail::ToFloatDecimal;
using detail::ToFloatDecimalByPrinting;

// For digits "125" and exponent 1 this gives "0.125e1"; a negative value gets the "-" in front.
std::string Describe(const FloatDecimal &d) {
    return (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
}

void ExpectSameDigits(double value, int precision, int decimals) {
    const FloatDecimal quick = ToFloatDecimal(value, precision, decimals);
    const FloatDecimal printed = ToFloatDecimalByPrinting(value, precision, decimals);
    // ASSERT leaves only this helper on a mismatch, so the calling loops go on and report other
    // values too.
    ASSERT_EQ(Describe(quick), Describe(printed))
        << value << " at precision " << precision << ", places " << decimals;
}

TEST(DecimalDigits, ShortDecimalsMatchThePrintedConversion) {
    // kNoDecimalLimit is swept alongside the explicit place counts.
    const int places[] = {0, 1, 2, 3, 4, 15, 18, kNoDecimalLimit};
    const int precisions[] = {1, 2, 4, 7, 15, 16, 18};
    const double scales[] = {1, 10, 100, 1000, 1e4, 1e6, 1e8};
    for (double scale : scales) {
        for (int n = -2500; n <= 2500; n += 7) {
            // Numerators are multiples of 37 divided by a power of ten, so each value has at most
            // as many places as the scale has zeros; with scale 1000, n = -2493 gives -92.241.
            const double value = (n * 37 + 0.0) / scale;
            if (value == 0) continue;
            for (int precision : precisions)
                for (int decimals : places) ExpectSameDigits(value, precision, decimals);
        }
    }
}

TEST(DecimalDigits, EdgesOfTheShortWay) {
    // The list mixes halves that sit at a rounding cut (2.675, 1.005, 0.015), values with more
    // digits than precision 15 keeps, and fractions with no short decimal form such as 1.0 / 3.
    const double values[] = {0.1,
                             0.3,
                             2.675,
                             999.995,
                             0.005,
                             0.015,
                             1.005,
                             0.0001,
                             0.00012345,
                             99999999999.875,
                             1e-5,
                             12345678901234.5,
                             0.125,
                             1.0 / 3,
                             2.0 / 3,
                             123456789.12345678,
                             0.9999999999999999,
                             -0.001,
                             1e14 + 0.5,
                             0.30000000000000004};
    const int places[] = {0, 1, 2, 3, 5, 15, kNoDecimalLimit};
    for (double value : values)
        for (int precision : {1, 3, 15, 18})
            for (int decimals : places) ExpectSameDigits(value, precision, decimals);
}

TEST(DecimalDigits, FormatsOfCommonFractions) {
    FormatSettings fs = DefaultFormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    struct Case {
        std::string text;
        const char *expected;
    };
    const Case cases[] = {
        {FloatToStr(12.125, fs), "12.125"},
        {FloatToStr(-0.25, fs), "-0.25"},
        {FloatToStr(0.1, fs), "0.1"},
        {FloatToStr(1250.375, fs), "1250.375"},
        {FloatToStr(-0.0, fs), "0"},
        {FloatToStr(999999999999999.0, fs), "999999999999999"},
        {FloatToStr(-123456.0, fs), "-123456"},
        {FloatToStrF(1234567.0, FloatFormat::General, 7, 0, fs), "1234567"},
        {FloatToStrF(12345678.0, FloatFormat::General, 7, 0, fs), "1.234568E7"},
        {FloatToStrF(0.05, FloatFormat::Fixed, 15, 4, fs), "0.0500"},
        {FloatToStrF(1234567.125, FloatFormat::Number, 15, 1, fs), "1,234,567.1"},
        {FloatToStrF(2.675, FloatFormat::Fixed, 15, 2, fs), "2.67"},
        {FloatToStrF(0.125, FloatFormat::Fixed, 15, 2, fs), "0.13"},
        {FloatToStrF(1234.5, FloatFormat::Number, 15, 2, fs), "1,234.50"},
        {FormatFloat("##0.##", 7.25, fs), "7.25"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
