#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/float_decimal.h"
#include "platform/rtl_number.h"
#include "platform/strings.h"
#include "tests/support/user_locale.h"

// Numbers are written and read with the separators of the settings passed in, whatever the
// C library's locale: every case runs while the C library is German (where printf writes and
// strtod reads "," as the decimal separator) and again in C.UTF-8.
namespace {

using rtl::FloatFormat;
using rtl::FormatSettings;

FormatSettings Separators(char decimal, const std::string &group) {
    FormatSettings fs;
    fs.DecimalSeparator = decimal;
    fs.ThousandSeparator = group;
    return fs;
}

const std::string kNarrowSpace = "\xE2\x80\xAF";  // U+202F, as French groups digits

struct Settings {
    const char *name;
    FormatSettings fs;
};

const std::vector<Settings> &AllSettings() {
    static const std::vector<Settings> all = {
        {"point", Separators('.', ",")},
        {"comma", Separators(',', ".")},
        {"narrow space", Separators(',', kNarrowSpace)},
        {"apostrophe", Separators('.', "\xE2\x80\x99")},  // U+2019, as Swiss German groups
    };
    return all;
}

// "d" stands for the decimal separator and "g" for the group mark in the expected texts.
std::string Spelled(const std::string &pattern, const FormatSettings &fs) {
    std::string out;
    for (char c : pattern) {
        if (c == 'd') {
            out.push_back(fs.DecimalSeparator);
        } else if (c == 'g') {
            out += fs.ThousandSeparator;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

class LocaleNumbersTest : public ::testing::TestWithParam<const char *> {
protected:
    UserLocaleScope scope_{GetParam()};
};

// The writers the table below calls, each with its format; named as the rows show them.
using Writer = std::function<std::string(double, const FormatSettings &)>;

Writer StrF(FloatFormat format, int precision, int digits) {
    return [=](double v, const FormatSettings &fs) {
        return rtl::FloatToStrF(v, format, precision, digits, fs);
    };
}

Writer Mask(const char *mask) {
    return [=](double v, const FormatSettings &fs) { return rtl::FormatFloat(mask, v, fs); };
}

Writer Fmt(const char *format) {
    return [=](double v, const FormatSettings &fs) {
        return rtl::Format(format, std::vector<rtl::FormatArg>{v}, fs);
    };
}

TEST_P(LocaleNumbersTest, NumbersAreWrittenWithTheSettingsSeparators) {
    const Writer floatToStr = [](double v, const FormatSettings &fs) { return rtl::FloatToStr(v, fs); };
    struct Case {
        const char *what;
        Writer write;
        double value;
        const char *expected;
    } cases[] = {
        // The designer's millimetres and inches, its frame width and the page sizes.
        {"Fixed 4 2", StrF(FloatFormat::Fixed, 4, 2), 29.44, "29d44"},
        {"Fixed 4 2", StrF(FloatFormat::Fixed, 4, 2), 168.33, "168d30"},
        {"Fixed 15 2", StrF(FloatFormat::Fixed, 15, 2), 0.39, "0d39"},
        {"General 2 2", StrF(FloatFormat::General, 2, 2), 0.25, "0d25"},
        {"General 6 0", StrF(FloatFormat::General, 6, 0), 210.5, "210d5"},
        // Values whose digits only the long conversion finds.
        {"FloatToStr", floatToStr, 1.0 / 3, "0d333333333333333"},
        {"FloatToStr", floatToStr, -1.5e20, "-1d5E20"},
        {"FloatToStr", floatToStr, 1.25e-7, "1d25E-7"},
        {"Fixed 15 2", StrF(FloatFormat::Fixed, 15, 2), 2.675, "2d67"},
        {"Exponent 4 2", StrF(FloatFormat::Exponent, 4, 2), 1234.5, "1d235E+03"},
        // Grouped: the mark, whatever its length, every three digits.
        {"Number 15 2", StrF(FloatFormat::Number, 15, 2), -1234567.891, "-1g234g567d89"},
        {"#,##0.00", Mask("#,##0.00"), 1234.5, "1g234d50"},
        {"#,##0.###", Mask("#,##0.###"), 1234567.0 / 3, "411g522d333"},
        {"0.00E+00", Mask("0.00E+00"), 0.000123, "1d23E-04"},
        {"%n", Fmt("%n"), 1234.5, "1g234d50"},
        {"%.1f", Fmt("%.1f"), 2.25, "2d3"},
    };
    for (const Settings &s : AllSettings())
        for (const Case &c : cases)
            EXPECT_EQ(c.write(c.value, s.fs), Spelled(c.expected, s.fs))
                << s.name << ", " << c.what << " of " << c.value;
}

// The digits every writer starts from, by the long way, which prints 18 digits with to_chars
// and so never meets the C library's locale; the smallest and largest doubles have the
// longest exponents.
TEST_P(LocaleNumbersTest, TheLongConversionGivesTheSameDigits) {
    struct Case {
        double value;
        const char *digits;
        int exponent;
    } cases[] = {{29.44, "2944", 2},
                 {168.33, "16833", 3},
                 {0.39, "39", 0},
                 {1e-300, "1", -299},
                 {-2.5e300, "25", 301},
                 {4.9406564584124654e-324, "494065645841247", -323},
                 {1.7976931348623157e308, "179769313486232", 309},
                 {-1e-5, "1", -4}};
    for (const Case &c : cases) {
        const rtl::detail::FloatDecimal d = rtl::detail::ToFloatDecimalByPrinting(c.value, 15);
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
        EXPECT_EQ(d.negative, c.value < 0) << c.value;
    }
}

TEST_P(LocaleNumbersTest, NumbersAreReadWithTheSettingsDecimalSeparator) {
    struct Case {
        const char *text;  // "d" is the decimal separator, "o" the other one of "." and ","
        bool valid;
        double value;
    } cases[] = {
        {"1d5", true, 1.5},
        {" -0d25 ", true, -0.25},
        {"+12d50e+3", true, 12500},
        {"d5", true, 0.5},
        {"7d", true, 7},
        {"2d5E-2", true, 0.025},
        {"1e-400", true, 0},  // too small for a double: zero
        {"-1e-400", true, -0.0},
        {"0d0000e99999", true, 0},
        {"4d9e-324", true, 4.9e-324},
        {"1d5e308", true, 1.5e308},
        {"1e400", false, 0},  // too large
        {"1o5", false, 0},
        {"1g000d5", false, 0},  // a group mark is no part of a number read
        {"1d5d", false, 0},
        {"d", false, 0},
        {"1e", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
    };
    for (const Settings &s : AllSettings()) {
        const char other = s.fs.DecimalSeparator == '.' ? ',' : '.';
        for (const Case &c : cases) {
            std::string text = Spelled(c.text, s.fs);
            for (char &ch : text)
                if (ch == 'o') ch = other;
            double value = -999;
            EXPECT_EQ(rtl::TryStrToFloat(text, value, s.fs), c.valid) << s.name << ": " << text;
            if (!c.valid) {
                EXPECT_EQ(value, -999) << s.name << ": " << text;
                EXPECT_THROW(rtl::StrToFloat(text, s.fs), rtl::EConvertError) << s.name << ": " << text;
                continue;
            }
            EXPECT_DOUBLE_EQ(value, c.value) << s.name << ": " << text;
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << s.name << ": " << text;
            // What is written is read back.
            double back = 0;
            ASSERT_TRUE(rtl::TryStrToFloat(rtl::FloatToStr(value, s.fs), back, s.fs))
                << s.name << ": " << text;
            EXPECT_EQ(back, value) << s.name << ": " << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CLibraryLocale, LocaleNumbersTest, ::testing::Values("de_DE.UTF-8", "C.UTF-8"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param).substr(0, 2) == "de" ? std::string("German")
                                                                                 : std::string("C");
                         });

}  // namespace
