#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/exceptions.h"
#include "platform/rtl_datetime.h"
#include "tests/platform/fixture_table.h"

using namespace rtl;

namespace {

// Rows where Free Pascal, which printed the table, differs from the runtime library we
// follow. Key: routine, settings, arguments and input joined by '|'.
struct Override {
    std::string expected;
    const char *reason;
};

const std::map<std::string, Override> &Overrides() {
    static const std::map<std::string, Override> overrides = {};
    return overrides;
}

std::string Compute(const fixture::Row &row) {
    const std::string &routine = row[0];
    const FormatSettings fs = fixture::Settings(row[1]);
    const std::string &args = row[2];
    const std::string &input = row[3];
    try {
        if (routine == "FormatDateTime") return FormatDateTime(args, fixture::FromBits(row[4]), fs);
        if (routine == "Decode") {
            const double value = fixture::FromBits(row[4]);
            int y, mo, d, h, mi, s, ms;
            DecodeDate(value, y, mo, d);
            DecodeTime(value, h, mi, s, ms);
            std::ostringstream out;
            out << y << ' ' << mo << ' ' << d << ' ' << h << ' ' << mi << ' ' << s << ' ' << ms << ' '
                << DayOfWeek(value);
            return out.str();
        }
        if (routine == "EncodeDate") {
            std::istringstream in(args);
            int y, mo, d;
            in >> y >> mo >> d;
            return fixture::ToBits(EncodeDate(y, mo, d));
        }
        if (routine == "StrToDate") return fixture::ToBits(StrToDate(input, fs));
        if (routine == "StrToTime") return fixture::ToBits(StrToTime(input, fs));
        if (routine == "StrToDateTime") return fixture::ToBits(StrToDateTime(input, fs));
    } catch (const EConvertError &) {
        return "!EConvertError";
    }
    return "?unknown routine " + routine;
}

}  // namespace

// Every row of the generated table, in one test so a change shows all rows it breaks.
TEST(DateTime, MatchesGeneratedTable) {
    const auto rows = fixture::ReadTable("datetime_cases.tsv");
    ASSERT_GT(rows.size(), 500u);
    for (const auto &row : rows) ASSERT_EQ(row.size(), 6u) << "malformed row " << fixture::Key(row);
    std::map<std::string, std::string> decoded;  // input -> "y mo d h mi s ms dow"
    for (const auto &row : rows)
        if (row[0] == "Decode") decoded[row[3]] = row[5];
    const auto expectedOf = [&decoded](const fixture::Row &row) {
        const auto over = Overrides().find(fixture::Key(row));
        std::string expected = over != Overrides().end() ? over->second.expected : row[5];
        // An am/pm marker before the hour does not switch it to the 12-hour clock: the
        // library looks for the marker only after the hour. Free Pascal looks both ways.
        if (row[0] == "FormatDateTime" && row[2] == "am/pm h") {
            std::istringstream parts(decoded[row[3]]);
            int y, mo, d, h;
            parts >> y >> mo >> d >> h;
            expected = expected.substr(0, 3) + std::to_string(h);
        }
        return expected;
    };
    const int failures = fixture::CountMismatches(rows, expectedOf, Compute);
    EXPECT_EQ(failures, 0);
}

TEST(DateTime, ErrorsNameTheText) {
    const FormatSettings fs;
    auto message = [](auto call) {
        try {
            call();
        } catch (const EConvertError &e) {
            return e.Message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { StrToDate("2/30/2024", fs); }), "'2/30/2024' is not a valid date");
    EXPECT_EQ(message([&] { StrToTime("25:00", fs); }), "'25:00' is not a valid time");
    EXPECT_EQ(message([&] { StrToDateTime("x", fs); }), "'x' is not a valid date and time");
    EXPECT_EQ(message([] { EncodeDate(2023, 2, 29); }), "Invalid argument to date encode");
    EXPECT_EQ(message([] { EncodeTime(24, 0, 0, 0); }), "Invalid argument to time encode");
}

// Dates typed without a year, or with two digits, depend on today's date.
TEST(DateTime, ShortYearsFollowTheCenturyWindow) {
    FormatSettings fs;
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    int y, m, d;
    DecodeDate(StrToDate("3/15", fs), y, m, d);
    EXPECT_EQ(y, year);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(d, 15);
    // With a window of 50, two digits fall in the hundred years after today minus 50.
    const int base = year - 50;
    for (int twoDigits : {0, 49, 50, 99}) {
        DecodeDate(StrToDate("1/1/" + std::to_string(twoDigits), fs), y, m, d);
        EXPECT_GE(y, base) << twoDigits;
        EXPECT_LT(y, base + 100) << twoDigits;
        EXPECT_EQ(y % 100, twoDigits);
    }
}

TEST(DateTime, MillisecondRoundingCarriesIntoTheNextDay) {
    // 23:59:59.9996 rounds to midnight of the next day, date and time together.
    const TDateTime value = EncodeDate(2024, 12, 31) + (86399999.6 / 86400000.0);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", value), "2025-01-01 00:00:00.000");
}

TEST(DateTime, NestedFormatsStopAtTwoLevels) {
    FormatSettings fs;
    fs.ShortDateFormat = "ddddd";  // names itself
    EXPECT_EQ(FormatDateTime("ddddd", EncodeDate(2024, 1, 2), fs), "");
    fs.ShortDateFormat = "dddddd";
    fs.LongDateFormat = "yyyy";
    EXPECT_EQ(FormatDateTime("ddddd", EncodeDate(2024, 1, 2), fs), "");
    EXPECT_EQ(FormatDateTime("dddddd", EncodeDate(2024, 1, 2), fs), "2024");
}
