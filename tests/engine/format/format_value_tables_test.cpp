#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_texts.h"
#include "engine/format/format_value.h"
#include "platform/format_settings.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"

// The display formats against the tables that Free Pascal printed for the runtime library
// (tests/platform/fixtures): every number type, date type, time type and custom pattern shows
// what the table expects of the routine and pattern behind it. Rows where the runtime library
// knowingly departs from Free Pascal are left to the runtime library's own tests.
namespace {

using rtl::Variant;
using vl::MakeFormatWord;
using Row = std::vector<std::string>;

std::vector<Row> ReadTable(const std::string &name) {
    std::ifstream in(std::string(VL_SOURCE_DIR) + "/tests/platform/fixtures/" + name, std::ios::binary);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        Row row;
        std::string field;
        std::istringstream fields(line);
        while (std::getline(fields, field, '\t')) row.push_back(field);
        if (!line.empty() && line.back() == '\t') row.emplace_back();
        if (row.size() == 6) rows.push_back(std::move(row));
    }
    return rows;
}

double FromBits(const std::string &hex) {
    const uint64_t bits = std::stoull(hex, nullptr, 16);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The settings of the table's "en" and "de" columns.
rtl::FormatSettings Settings(const std::string &name) {
    rtl::FormatSettings fs;
    if (name == "de") {
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
        fs.DateSeparator = '.';
        fs.ShortDateFormat = "dd.MM.yyyy";
    }
    return fs;
}

class DisplayFormatTables : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = rtl::DefaultFormatSettings();
        vl::LoadEngineTexts();
    }
    void TearDown() override { rtl::DefaultFormatSettings() = saved_; }

private:
    rtl::FormatSettings saved_;
};

// Number types 1 and 3 are the fixed and number notations with 15 digits; type 0 with three
// decimals is the pattern "##0.###"; the custom type takes any pattern of the table.
TEST_F(DisplayFormatTables, NumbersShowWhatTheRoutineTablesExpect) {
    const std::vector<Row> rows = ReadTable("number_cases.tsv");
    ASSERT_FALSE(rows.empty());
    int checked = 0;
    for (const Row &row : rows) {
        const std::string &routine = row[0];
        const std::string &args = row[2];
        if (routine != "FloatToStrF" && routine != "FormatFloat") continue;
        const double number = FromBits(row[4]);
        const rtl::FormatSettings fs = Settings(row[1]);
        int32_t word = 0;
        std::string text;
        std::string routineResult;
        if (routine == "FloatToStrF" && (args == "Fixed 15 2" || args == "Number 15 2")) {
            word = MakeFormatWord(vl::fcNumber, args[0] == 'F' ? 1 : 3, 2, fs.DecimalSeparator);
            routineResult = rtl::FloatToStrF(
                number, args[0] == 'F' ? rtl::FloatFormat::Fixed : rtl::FloatFormat::Number, 15, 2, fs);
        } else if (routine == "FormatFloat" && args == "##0.###") {
            word = MakeFormatWord(vl::fcNumber, 0, 3, fs.DecimalSeparator);
            routineResult = rtl::FormatFloat(args, number, fs);
        } else if (routine == "FormatFloat" && !args.empty()) {
            word = MakeFormatWord(vl::fcNumber, vl::kCustomFormatType, 0, fs.DecimalSeparator);
            text = args;
            routineResult = rtl::FormatFloat(args, number, fs);
        } else {
            continue;
        }
        if (routineResult != row[5]) continue;  // a known departure of the runtime library
        // The word's separator replaces the locale's; the rest of the locale stays.
        rtl::FormatSettings locale = fs;
        locale.DecimalSeparator = '?';
        rtl::DefaultFormatSettings() = locale;
        EXPECT_EQ(vl::FormatValue(Variant(number), word, text), row[5])
            << routine << " " << row[1] << " [" << args << "] " << row[3];
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

// The date and time tables of the display formats spelled with the table's one-part rows
// ("mm.dd.yy" is the rows "mm", "dd" and "yy" with dots between).
TEST_F(DisplayFormatTables, DatesAndTimesShowWhatTheRoutineTablesExpect) {
    const std::vector<Row> rows = ReadTable("datetime_cases.tsv");
    ASSERT_FALSE(rows.empty());
    std::map<std::string, std::map<std::string, std::string>> parts;  // date -> pattern -> text
    std::map<std::string, double> values;
    for (const Row &row : rows) {
        if (row[0] != "FormatDateTime" || row[1] != "en") continue;
        parts[row[3]][row[2]] = row[5];
        values[row[3]] = FromBits(row[4]);
    }
    ASSERT_FALSE(values.empty());
    rtl::DefaultFormatSettings() = Settings("en");
    for (const auto &[date, part] : parts) {
        // A lambda may not capture a structured binding before C++20 in every compiler.
        const auto &shownFor = part;
        auto p = [&shownFor](const char *pattern) { return shownFor.at(pattern); };
        const Variant value = Variant::FromDate(values[date]);
        const std::string expected[][4] = {
            {p("mm") + "." + p("dd") + "." + p("yy"), p("mm") + "." + p("dd") + "." + p("yyyy"),
             p("d") + " " + p("mmm") + " " + p("yyyy"), p("dddddd")},
            {p("hh") + ":" + p("nn") + ":" + p("ss"), p("h") + ":" + p("nn") + ":" + p("ss"),
             p("hh") + ":" + p("nn"), p("h") + ":" + p("nn")},
        };
        for (int type = 0; type < 4; ++type) {
            EXPECT_EQ(vl::FormatValue(value, MakeFormatWord(vl::fcDate, type, 0, 0), ""), expected[0][type])
                << date << " date type " << type;
            EXPECT_EQ(vl::FormatValue(value, MakeFormatWord(vl::fcTime, type, 0, 0), ""), expected[1][type])
                << date << " time type " << type;
        }
        for (const auto &[pattern, shown] : part) {
            // An empty pattern and an am/pm mark before the hour are the runtime library's
            // own cases.
            if (pattern.empty() || pattern == "am/pm h") continue;
            EXPECT_EQ(
                vl::FormatValue(value, MakeFormatWord(vl::fcDate, vl::kCustomFormatType, 0, 0), pattern),
                shown)
                << date << " [" << pattern << "]";
            EXPECT_EQ(
                vl::FormatValue(value, MakeFormatWord(vl::fcTime, vl::kCustomFormatType, 0, 0), pattern),
                shown)
                << date << " [" << pattern << "]";
        }
    }
}

}  // namespace
