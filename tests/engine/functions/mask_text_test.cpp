#include "engine/functions/mask_text.h"

#include <gtest/gtest.h>

#include "platform/format_settings.h"

namespace {

TEST(FormatMaskText, InsertsLiteralsAndPadsMissingInput) {
    rtl::FormatSettings &fs = rtl::DefaultFormatSettings();
    const rtl::FormatSettings saved = fs;
    fs.DateSeparator = '.';
    fs.TimeSeparator = ':';
    struct Case {
        const char *mask;
        const char *value;
        const char *formatted;
    } cases[] = {
        {"000-000;0; ", "123456", "123-456"},
        {"000-000;0; ", "12", "12 -   "},
        {"000-000;0; ", "12345678", "123-45678"},  // input beyond the pattern stays at the end
        {"(999) 000-0000;0; ", "5551234567", "(555) 123-4567"},
        {"!000-000;0; ", "12", "   - 12"},  // reversed: aligned to the pattern's end
        {"!000-000;0; ", "123456", "123-456"},
        {"00/00/0000;0; ", "05032020", "05.03.2020"},  // "/" is the locale's date separator
        {"00:00;0; ", "1230", "12:30"},
        {"\\A-LL;0; ", "xy", "A-xy"},    // an escaped mask character is a literal
        {">LL<ll;0; ", "AbCd", "AbCd"},  // case directives take no place and change nothing
        {";0; ", "abc", "abc"},
        {"000;0; ", "", "   "},
        {"中-00;0; ", "12", "中-12"},  // every byte of a wide character is a literal
    };
    for (const Case &c : cases) EXPECT_EQ(vl::FormatMaskText(c.mask, c.value), c.formatted) << c.mask;
    fs = saved;
}

}  // namespace
