#include "platform/locale_format_settings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdlib>
#include <string>

#include "platform/codepage.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"
#include "platform/variant.h"

// The format settings a locale gives: a date as [DATE] prints it (a date value as text), the
// long date, a number with thousands and decimals and an amount of money. The locales are
// pinned, never the machine's.
namespace {

using rtl::FormatSettings;

const rtl::TDateTime kDate = rtl::EncodeDate(2026, 12, 15);
const std::string kNarrowNoBreakSpace = "\xE2\x80\xAF";  // U+202F, as French groups digits

FormatSettings FromLocale(const char *name) {
    const QLocale locale(QString::fromLatin1(name));
    return rtl::FormatSettingsFromLocales(locale, locale, locale);
}

TEST(LocaleFormatSettings, DatesAndNumbersAsTheLocaleWritesThem) {
    struct Case {
        const char *locale;
        const char *date;
        const char *longDate;
        const char *time;
        const char *number;
        const char *amount;
        const char *negativeAmount;
    };
    const Case cases[] = {
        {"de_DE", "15.12.2026", "Dienstag, 15. Dezember 2026", "09:05:07", "1.234,50", "1.234,50 €",
         "-1.234,50 €"},
        {"zh_CN", "2026/12/15", "2026年12月15日星期二", "09:05:07", "1,234.50", "¥1,234.50", "(¥1,234.50)"},
        {"en_US", "12/15/2026", "Tuesday, December 15, 2026", "9:05:07 AM", "1,234.50", "$1,234.50",
         "($1,234.50)"},
    };
    for (const Case &c : cases) {
        const FormatSettings fs = FromLocale(c.locale);
        EXPECT_EQ(rtl::VarToStr(rtl::Variant::FromDate(kDate), fs), c.date) << c.locale;
        EXPECT_EQ(rtl::FormatDateTime("dddddd", kDate, fs), c.longDate) << c.locale;
        EXPECT_EQ(rtl::FormatDateTime("tt", rtl::EncodeTime(9, 5, 7, 0), fs), c.time) << c.locale;
        EXPECT_EQ(rtl::FormatFloat("#,##0.00", 1234.5, fs), c.number) << c.locale;
        EXPECT_EQ(rtl::FloatToStrF(1234.5, rtl::FloatFormat::Currency, 15, 2, fs), c.amount) << c.locale;
        EXPECT_EQ(rtl::FloatToStrF(-1234.5, rtl::FloatFormat::Currency, 15, 2, fs), c.negativeAmount)
            << c.locale;
    }
}

TEST(LocaleFormatSettings, TextIsReadBackInTheLocalesOwnWay) {
    const FormatSettings de = FromLocale("de_DE");
    EXPECT_EQ(de.DateSeparator, '.');
    EXPECT_EQ(rtl::StrToDate("15.12.2026", de), kDate);
    EXPECT_DOUBLE_EQ(rtl::StrToFloat("1234,5", de), 1234.5);
    EXPECT_EQ(de.LongMonthNames[2], "März");
    EXPECT_EQ(de.ShortDayNames[0], "So.");  // the runtime's week starts on Sunday
    const FormatSettings zh = FromLocale("zh_CN");
    EXPECT_EQ(zh.LongDayNames[1], "星期一");
    EXPECT_EQ(zh.TimeAMString, "上午");
    // French groups digits with a narrow no-break space, which the settings keep.
    EXPECT_EQ(FromLocale("fr_FR").ThousandSeparator, kNarrowNoBreakSpace);
}

// With no locale ("C", "POSIX", C.UTF-8 as the tests run) every setting keeps its default; a
// "C" category keeps the defaults of its own fields only.
TEST(LocaleFormatSettings, TheCLocaleKeepsTheDefaults) {
    const FormatSettings defaults;
    for (const char *name : {"C", "C.UTF-8", "POSIX"}) {
        const FormatSettings fs = FromLocale(name);
        EXPECT_EQ(rtl::VarToStr(rtl::Variant::FromDate(kDate), fs), "12/15/2026") << name;
        EXPECT_EQ(fs.ShortDateFormat, defaults.ShortDateFormat) << name;
        EXPECT_EQ(fs.LongTimeFormat, defaults.LongTimeFormat) << name;
        EXPECT_EQ(fs.DecimalSeparator, defaults.DecimalSeparator) << name;
        EXPECT_EQ(fs.CurrencyString, defaults.CurrencyString) << name;
        EXPECT_EQ(fs.LongMonthNames, defaults.LongMonthNames) << name;
    }
    const FormatSettings mixed = rtl::FormatSettingsFromLocales(QLocale::c(), QLocale("de_DE"), QLocale::c());
    EXPECT_EQ(mixed.ShortDateFormat, defaults.ShortDateFormat);
    EXPECT_EQ(mixed.DecimalSeparator, ',');
    EXPECT_EQ(mixed.CurrencyString, defaults.CurrencyString);
}

TEST(LocaleFormatSettings, TheCategoryFollowsTheCLibrarysOrder) {
    const QByteArray all = qgetenv("LC_ALL"), time = qgetenv("LC_TIME"), lang = qgetenv("LANG");
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", "de_DE.UTF-8");
    qputenv("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(rtl::CategoryLocale("LC_TIME").name(), "de_DE");
    EXPECT_EQ(rtl::CategoryLocale("LC_NUMERIC").name(), "zh_CN");
    qputenv("LC_ALL", "C.UTF-8");
    EXPECT_EQ(rtl::CategoryLocale("LC_TIME").language(), QLocale::C);
    const auto restore = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("LC_ALL", all);
    restore("LC_TIME", time);
    restore("LANG", lang);
}

// The engine's code page is one for the process; a test that changes it puts UTF-8 back.
class LocaleFormatSettingsCodePage : public ::testing::Test {
protected:
    void TearDown() override { rtl::SetEngineCodePage(rtl::CodePage::Utf8); }
};

// A locale's group mark is kept as the locale writes it, in the engine's code page; one the
// code page cannot hold becomes a plain space (for a space of any width) or keeps the default.
TEST_F(LocaleFormatSettingsCodePage, TheGroupMarkIsTheLocalesOwn) {
    struct Case {
        const char *locale;
        std::string utf8;
        std::string cp936;
    } cases[] = {
        {"fr_FR", kNarrowNoBreakSpace, " "},
        {"de_CH", "\xE2\x80\x99", "\xA1\xAF"},  // CP936 holds the right quotation mark
        {"de_DE", ".", "."},
        {"zh_CN", ",", ","},
        {"en_US", ",", ","},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FromLocale(c.locale).ThousandSeparator, c.utf8) << c.locale;
        rtl::SetEngineCodePage(rtl::CodePage::Cp936);
        EXPECT_EQ(FromLocale(c.locale).ThousandSeparator, c.cp936) << c.locale;
        rtl::SetEngineCodePage(rtl::CodePage::Utf8);
    }
    EXPECT_EQ(rtl::FormatFloat("#,##0.00", 1234567.5, FromLocale("fr_FR")),
              "1" + kNarrowNoBreakSpace + "234" + kNarrowNoBreakSpace + "567,50");
}

}  // namespace
