/*
 * Checks how a value is rendered for display from a packed format word and an optional format
 * text, across the text, number, date, time and boolean categories. The fixture pins the
 * process-wide format settings to fresh defaults with "-" as date separator and restores them
 * afterwards, so every case runs under the same locale. Each table row holds the input, the word
 * built by MakeFormatWord from category, type, decimals and separator, the format text, and the
 * expected string. A last test unpacks a word field by field.
 */
#include "engine/format/format_value.h"

#include <gtest/gtest.h>

#include "engine/engine_texts.h"
#include "platform/format_settings.h"
#include "platform/rtl_datetime.h"

namespace {

using rtl::Variant;
using vl::MakeFormatWord;

// English settings with "-" between date parts, so the tables' "." and the locale's
// separator are told apart.
class DisplayFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are global and shared with other tests, so they are copied before any
        // change and written back in TearDown; without this the "-" separator would leak into
        // later suites.
        saved_ = rtl::DefaultFormatSettings();
        rtl::FormatSettings &fs = rtl::DefaultFormatSettings();
        // Assigning a fresh FormatSettings drops anything an earlier test left behind before the
        // one separator is set.
        fs = rtl::FormatSettings();
        fs.DateSeparator = '-';
        vl::LoadEngineTexts();
    }
    void TearDown() override { rtl::DefaultFormatSettings() = saved_; }

    // Thursday 5 March 2020 at 09:05:03; the time part feeds the time rows and the hours and
    // minutes of the date type 4 row.
    const Variant day = Variant::FromDate(rtl::EncodeDate(2020, 3, 5) + rtl::EncodeTime(9, 5, 3, 0));

private:
    rtl::FormatSettings saved_;
};

// One table row; only the type 4 rows pass a non-empty formatText.
struct FormatCase {
    Variant value;
    int32_t formatWord;
    const char *formatText;
    const char *shown;
};

TEST_F(DisplayFormat, EveryCategoryAndType) {
    // Number type 0 drops trailing zeros, so 1234.5 at two decimals prints "1234,5", while type 1
    // keeps them and prints "-3.000". A text counts as a number only if it parses with the word's
    // separator, so "12.5" under ',' stays as written; unknown types and unparsable input show the
    // plain text. Date types 0 to 3 use "." whatever the locale, while type 4 maps "/" to the
    // locale's "-". A boolean text without ";" shows nothing for false. Empty, Null and blank
    // values give "", but the text "0" still prints.
    const FormatCase cases[] = {
        // Text.
        {12.5, MakeFormatWord(vl::fcText, 0, 2, '.'), "", "12.5"},
        {"abc", MakeFormatWord(vl::fcText, 0, 2, '.'), "", "abc"},
        {true, MakeFormatWord(vl::fcText, 0, 2, '.'), "", "True"},
        // Number 0: "##0." with a "#" per decimal.
        {1234.567, MakeFormatWord(vl::fcNumber, 0, 2, ','), "", "1234,57"},
        {1234.5, MakeFormatWord(vl::fcNumber, 0, 2, ','), "", "1234,5"},
        {1234.0, MakeFormatWord(vl::fcNumber, 0, 2, ','), "", "1234"},
        {0.4, MakeFormatWord(vl::fcNumber, 0, 0, '.'), "", "0"},
        // Number 1: fixed.
        {1234.567, MakeFormatWord(vl::fcNumber, 1, 2, '.'), "", "1234.57"},
        {1234.567, MakeFormatWord(vl::fcNumber, 1, 2, ','), "", "1234,57"},
        {1234.567, MakeFormatWord(vl::fcNumber, 1, 0, '.'), "", "1235"},
        {-3, MakeFormatWord(vl::fcNumber, 1, 3, '.'), "", "-3.000"},
        {1234.567, MakeFormatWord(vl::fcNumber, 1, 2, '\0'), "", "1234.57"},  // no separator: the locale's
        // Number 2: "#,##0." with a "#" per decimal.
        {1234567.891, MakeFormatWord(vl::fcNumber, 2, 2, '.'), "", "1,234,567.89"},
        {1234567.0, MakeFormatWord(vl::fcNumber, 2, 2, '.'), "", "1,234,567"},
        // Number 3: thousands, fixed decimals.
        {1234567.891, MakeFormatWord(vl::fcNumber, 3, 2, '.'), "", "1,234,567.89"},
        {1234567.891, MakeFormatWord(vl::fcNumber, 3, 0, '.'), "", "1,234,568"},
        {1234567.0, MakeFormatWord(vl::fcNumber, 3, 1, '.'), "", "1,234,567.0"},
        // Number 4: the format text.
        {1234.5, MakeFormatWord(vl::fcNumber, 4, 0, '.'), "#,##0.00", "1,234.50"},
        {1234.5, MakeFormatWord(vl::fcNumber, 4, 0, ','), "0.000", "1234,500"},
        {"12", MakeFormatWord(vl::fcNumber, 1, 1, '.'), "", "12.0"},    // a number in a text
        {"abc", MakeFormatWord(vl::fcNumber, 1, 2, '.'), "", "abc"},    // no number: plain text
        {"12.5", MakeFormatWord(vl::fcNumber, 1, 2, ','), "", "12.5"},  // read with the word's separator
        {12.5, MakeFormatWord(vl::fcNumber, 9, 2, '.'), "", "12.5"},    // unknown type: plain text
        // Dates.
        {day, MakeFormatWord(vl::fcDate, 0, 0, 0), "", "03.05.20"},
        {day, MakeFormatWord(vl::fcDate, 1, 0, 0), "", "03.05.2020"},
        {day, MakeFormatWord(vl::fcDate, 2, 0, 0), "", "5 Mar 2020"},
        {day, MakeFormatWord(vl::fcDate, 3, 0, 0), "", "Thursday, March 5, 2020"},
        {day, MakeFormatWord(vl::fcDate, 4, 0, 0), "dd/mm/yyyy hh:nn", "05-03-2020 09:05"},
        {43895.0, MakeFormatWord(vl::fcDate, 1, 0, 0), "", "03.05.2020"},  // a day count
        {"soon", MakeFormatWord(vl::fcDate, 1, 0, 0), "", "soon"},
        // Times.
        {day, MakeFormatWord(vl::fcTime, 0, 0, 0), "", "09:05:03"},
        {day, MakeFormatWord(vl::fcTime, 1, 0, 0), "", "9:05:03"},
        {day, MakeFormatWord(vl::fcTime, 2, 0, 0), "", "09:05"},
        {day, MakeFormatWord(vl::fcTime, 3, 0, 0), "", "9:05"},
        {day, MakeFormatWord(vl::fcTime, 4, 0, 0), "h.nn", "9.05"},
        // Booleans: the text after ";" for true, before it for false.
        {true, MakeFormatWord(vl::fcBoolean, 0, 0, 0), "", "1"},
        {0, MakeFormatWord(vl::fcBoolean, 0, 0, 0), "", "0"},
        {5, MakeFormatWord(vl::fcBoolean, 1, 0, 0), "", "Yes"},
        {0, MakeFormatWord(vl::fcBoolean, 2, 0, 0), "", "_"},
        {1, MakeFormatWord(vl::fcBoolean, 2, 0, 0), "", "x"},
        {false, MakeFormatWord(vl::fcBoolean, 3, 0, 0), "", "False"},
        {-2, MakeFormatWord(vl::fcBoolean, 4, 0, 0), "false;true", "true"},
        {"True", MakeFormatWord(vl::fcBoolean, 4, 0, 0), "off;on", "on"},
        {0, MakeFormatWord(vl::fcBoolean, 4, 0, 0), "on", ""},
        {"maybe", MakeFormatWord(vl::fcBoolean, 1, 0, 0), "", "maybe"},
        // Nothing to show, whatever the format.
        {Variant(), MakeFormatWord(vl::fcNumber, 1, 2, '.'), "", ""},
        {Variant::MakeNull(), MakeFormatWord(vl::fcDate, 1, 0, 0), "", ""},
        {"  ", MakeFormatWord(vl::fcText, 0, 0, 0), "", ""},
        {"0", MakeFormatWord(vl::fcNumber, 1, 0, '.'), "", "0"},
    };
    // On a mismatch the message names the value, the word in hex and the text, since a row has no
    // other label.
    for (const FormatCase &c : cases)
        EXPECT_EQ(vl::FormatValue(c.value, c.formatWord, c.formatText), c.shown)
            << rtl::VarToStr(c.value) << " word " << std::hex << c.formatWord << " text " << c.formatText;
}

// The ',' of the word applies only for the call: afterwards the global decimal separator is still
// the '.' of the fresh settings.
TEST_F(DisplayFormat, TheWordsSeparatorDoesNotLeakIntoTheLocale) {
    vl::FormatValue(1.5, MakeFormatWord(vl::fcNumber, 1, 2, ','), "");
    EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, '.');
}

// Date type 3 goes through the locale's LongDateFormat, so changing it turns both LongDateText and
// the type 3 output from the table's "Thursday, March 5, 2020" into "5 March 2020".
TEST_F(DisplayFormat, LongDateFollowsTheLocale) {
    rtl::DefaultFormatSettings().LongDateFormat = "d MMMM yyyy";
    EXPECT_EQ(vl::LongDateText(day.AsDouble()), "5 March 2020");
    EXPECT_EQ(vl::FormatValue(day, MakeFormatWord(vl::fcDate, 3, 0, 0), ""), "5 March 2020");
}

TEST(FormatWord, FieldsFromTheHighestByteDown) {
    const int32_t word = MakeFormatWord(vl::fcNumber, 3, 2, '.');
    // Fields fill the bytes from the top down: the category fcNumber gives 0x01 in the highest
    // byte, then type 3, decimals 2, and the separator '.' (0x2E) in the lowest.
    EXPECT_EQ(word, 0x0103022E);
    EXPECT_EQ(vl::FormatCategory(word), vl::fcNumber);
    EXPECT_EQ(vl::FormatType(word), 3);
    EXPECT_EQ(vl::FormatDecimals(word), 2);
    EXPECT_EQ(vl::FormatSeparator(word), '.');
    // Only the low four bits of the top byte are read as the category, so 0xF4 yields the category
    // with value 4, fcBoolean.
    EXPECT_EQ(vl::FormatCategory(static_cast<int32_t>(0xF4000000)), vl::fcBoolean);  // bits 28-31 ignored
    EXPECT_EQ(vl::RepeatChar('#', 3), "###");
    EXPECT_EQ(vl::RepeatChar('#', 0), "");
}

}  // namespace
