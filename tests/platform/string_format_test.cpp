/*
 * Checks Format, which fills %-specifiers from a vector of FormatArg values. The cases cover
 * integer, hex, string and char conversions with width, precision, left alignment, "*" arguments
 * and "n:" argument indexes, and floating-point conversions under default or custom separators.
 * They also cover the two EConvertError messages for mismatched or malformed specifiers, and a
 * string precision that counts whole characters of the engine's code page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/strings.h"

using namespace rtl;

namespace {

struct FormatCase {
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
};

// The expected strings show what the defaults are: "." as the decimal separator, "," for thousands
// and "$" as the currency sign.
FormatSettings EnglishSettings() {
    return FormatSettings{};
}

// Returns the EConvertError message, or "no error" when Format succeeds; any other exception
// escapes and fails the test.
std::string ErrorOf(const std::string &format, std::vector<FormatArg> args) {
    try {
        Format(format, args, EnglishSettings());
    } catch (const EConvertError &e) {
        return e.Message();
    }
    return "no error";
}

}  // namespace

// Precision on %d pads with zeros after the sign ("-0005"), and -1 under %u or %x is read as 32
// bits. An index such as "%1:s" also moves the next plain %s on, which gives "b a b". Unused
// arguments are ignored.
TEST(FormatTest, IntegersAndStrings) {
    const FormatCase cases[] = {
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"[%05d]", {42}, "[   42]"},  // no zero flag: the 0 is part of the width
        {"%.4d", {-5}, "-0005"},
        {"%4.4d", {7}, "0007"},
        {"[%6.3d]", {7}, "[   007]"},
        {"%d", {int64_t{12345678901}}, "12345678901"},
        {"%u", {-1}, "4294967295"},
        {"%u", {7u}, "7"},
        {"%x", {255}, "FF"},
        {"%X", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%s", {"abc"}, "abc"},
        {"[%5s]", {std::string("abc")}, "[  abc]"},
        {"[%-5s]", {"abc"}, "[abc  ]"},
        {"%.2s", {"abc"}, "ab"},
        {"%s", {'c'}, "c"},
        {"100%%", {}, "100%"},
        {"%d%% of %s", {50, "pages"}, "50% of pages"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"[%*d]", {5, 42}, "[   42]"},
        {"[%-*.*d]", {6, 3, 7}, "[007   ]"},
        {"no specifiers", {1}, "no specifiers"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(Format(c.format, c.args, EnglishSettings()), c.expected) << c.format;
    // The overload without settings uses the defaults.
    EXPECT_EQ(Format("%s=%d", {"x", 3}), "x=3");
}

// Halves round up (2.5 gives 3, 0.125 gives 0.13), and rounding can carry into a new thousands
// group (-999.999 gives -1,000.00). For %e, precision counts significant digits: 15 by default,
// with a signed three-digit exponent.
TEST(FormatTest, FloatingPoint) {
    const FormatCase cases[] = {
        {"%f", {1.5}, "1.50"},
        {"%f", {-0.5}, "-0.50"},
        {"%.3f", {2.0}, "2.000"},
        {"%.0f", {2.5}, "3"},
        {"%.2f", {0.125}, "0.13"},
        {"[%8.2f]", {3.14159}, "[    3.14]"},
        {"[%-8.1f]", {3.14159}, "[3.1     ]"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%.0n", {1234.5}, "1,235"},
        {"%n", {-999.999}, "-1,000.00"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {-0.00012345}, "-1.23E-004"},
        {"%g", {0.5}, "0.5"},
        {"%g", {1234.5}, "1234.5"},
        {"%.3g", {1234.5}, "1.23E003"},  // general format writes no "+" in the exponent
        {"%m", {1234.5}, "$1,234.50"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(Format(c.format, c.args, EnglishSettings()), c.expected) << c.format;

    FormatSettings german;
    german.DecimalSeparator = ',';
    german.ThousandSeparator = '.';
    EXPECT_EQ(Format("%n", std::vector<FormatArg>{1234.5}, german), "1.234,50");
    // 2.25 rounds up to one decimal and is written with the custom "," separator.
    EXPECT_EQ(Format("%.1f", std::vector<FormatArg>{2.25}, german), "2,3");
}

// Wrong argument types, an unknown letter, a lone trailing "%", a non-integer "*" argument and an
// oversized width all give the "invalid or incompatible" message. Running out of arguments or
// using an index past the end gives "No argument".
TEST(FormatTest, MismatchesAndBadSpecifiersRaise) {
    EXPECT_EQ(ErrorOf("%d", {"x"}), "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("a %s b", {1}), "Format 'a %s b' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("%d", {1.5}), "Format '%d' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("%f", {1}), "Format '%f' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("%k", {1}), "Format '%k' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("50%", {1}), "Format '50%' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("%*d", {"x", 1}), "Format '%*d' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("%99999999d", {1}), "Format '%99999999d' invalid or incompatible with argument");
    EXPECT_EQ(ErrorOf("%d %d", {1}), "No argument for format '%d %d'");
    EXPECT_EQ(ErrorOf("%2:d", {1, 2}), "No argument for format '%2:d'");
}

TEST(FormatTest, PrecisionNeverSplitsADoubleByteCharacter) {
    // Under Cp936 the two bytes after "a" form one character. %.3s keeps it whole, while %.2s
    // would split it and so drops it. The code page is process-wide and is reset afterwards; a
    // failed EXPECT does not return early, so the reset always runs.
    SetEngineCodePage(CodePage::Cp936);
    const std::string text =
        "a\xD6\xD0"
        "b";
    EXPECT_EQ(Format("%.3s", {text}), "a\xD6\xD0");
    EXPECT_EQ(Format("%.2s", {text}), "a");
    SetEngineCodePage(CodePage::Utf8);
}
