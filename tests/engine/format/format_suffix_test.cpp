/*
 * Tests SplitFormatSuffix, which cuts a trailing "#" code preceded by a blank off an expression
 * and turns it into a format word and format text. It then tests FormatValue with those results.
 * Each case starts from the object's own word and a marker text, so cases without a suffix show
 * both left untouched.
 */
#include <gtest/gtest.h>

#include "engine/engine_texts.h"
#include "engine/format/format_value.h"

namespace {

using vl::MakeFormatWord;

// This is the object's own format, a text format with 2 and '.', which any case without a
// recognised code keeps.
const int32_t kObjectWord = MakeFormatWord(vl::fcText, 0, 2, '.');

TEST(FormatSuffix, SplitsTheExpressionAndReadsTheFormatCode) {
    struct Case {
        const char *text;
        const char *expression;
        int32_t formatWord;
        const char *formatText;
    } cases[] = {
        {"Price #N10,2", "Price", MakeFormatWord(vl::fcNumber, 1, 2, ','), "N10.2"},
        {"Price #N#,##0.00", "Price", MakeFormatWord(vl::fcNumber, 4, 0, '.'), "#,##0.00"},
        {"Total #N2", "Total", MakeFormatWord(vl::fcNumber, 1, 0, '\0'), "N2"},
        {"Total #N12.3", "Total", MakeFormatWord(vl::fcNumber, 1, 3, '.'), "N12.3"},
        {"Total #2", "Total", MakeFormatWord(vl::fcNumber, 1, 0, '\0'), "N2"},
        {"Total #n10-1", "Total", MakeFormatWord(vl::fcNumber, 1, 1, '-'), "n10.1"},
        {"Total #N10,", "Total", MakeFormatWord(vl::fcNumber, 1, 0, ','), "N10."},
        {"Total #N1,999", "Total", MakeFormatWord(vl::fcNumber, 1, 255, ','), "N1.999"},
        {"Total #N0.00", "Total", MakeFormatWord(vl::fcNumber, 1, 0, '.'), "N0.00"},  // the digits read "00"
        {"Total #N#,##0", "Total", MakeFormatWord(vl::fcNumber, 4, 0, ','), "#.##0"},
        {"Done #BNo;Yes", "Done", MakeFormatWord(vl::fcBoolean, 4, 0, 0), "No;Yes"},
        {"X #bfalse;true", "X", MakeFormatWord(vl::fcBoolean, 4, 0, 0), "false;true"},
        {"Day #Ddd.mm.yyyy", "Day", MakeFormatWord(vl::fcDate, 4, 0, 0), "dd.mm.yyyy"},
        {"At #thh:nn", "At", MakeFormatWord(vl::fcDate, 4, 0, 0), "hh:nn"},
        {"X #Q", "X", kObjectWord, "Q"},  // the word stays, the text is replaced
        {"X #", "X", kObjectWord, ""},
        {"[A] + [B] #N1.0", "[A] + [B]", MakeFormatWord(vl::fcNumber, 1, 0, '.'), "N1.0"},
        {"A#B", "A#B", kObjectWord, "object's"},  // no blank before "#": no suffix
        {"Plain", "Plain", kObjectWord, "object's"},
    };
    // In the width cases, the separator after the width becomes the word's separator and is
    // written as '.' in the text, so "N10,2" gives ',' with 2 decimals and the text "N10.2".
    // Decimals past 255 stop at 255, as "N1,999" shows.
    for (const auto &c : cases) {
        int32_t formatWord = kObjectWord;
        std::string formatText = "object's";
        EXPECT_EQ(vl::SplitFormatSuffix(c.text, formatWord, formatText), c.expression) << c.text;
        EXPECT_EQ(formatWord, c.formatWord) << c.text;
        EXPECT_EQ(formatText, c.formatText) << c.text;
    }
}

TEST(FormatSuffix, SuffixesFormatAsTheirExamplesSay) {
    vl::LoadEngineTexts();
    struct Case {
        const char *text;
        rtl::Variant value;
        const char *shown;
    } cases[] = {
        {"Price #N10,2", 1234.5, "1234,50"},
        {"Price #N#,##0.00", 1234.5, "1,234.50"},
        {"Total #N2", 1234.5, "1235"},  // no separator: no decimals
        {"Total #N12.3", 2.0, "2.000"},
        {"Done #BNo;Yes", 1, "Yes"},
        {"Done #BNo;Yes", 0, "No"},
        {"X #Bfalse;true", 7, "true"},
        {"Day #Ddd.mm.yyyy", rtl::Variant::FromDate(43895.0), "05.03.2020"},
    };
    for (const auto &c : cases) {
        int32_t formatWord = kObjectWord;
        std::string formatText;
        // FormatValue gets exactly what the split produced; for "N10,2" that is 2 decimals with
        // ',' as separator, so 1234.5 shows as "1234,50".
        vl::SplitFormatSuffix(c.text, formatWord, formatText);
        EXPECT_EQ(vl::FormatValue(c.value, formatWord, formatText), c.shown) << c.text;
    }
}

}  // namespace
