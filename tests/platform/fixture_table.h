#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/format_settings.h"

// Reads the tab-separated tables of expected results that tools/fpc/*.pas print (one row
// per case, LF line ends, fields that may be empty).
namespace fixture {

using Row = std::vector<std::string>;

inline std::vector<Row> ReadTable(const std::string &name) {
    std::ifstream in(std::string(VL_TEST_DIR) + "/fixtures/" + name, std::ios::binary);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        Row row;
        std::string field;
        std::istringstream fields(line);
        while (std::getline(fields, field, '\t')) row.push_back(field);
        if (!line.empty() && line.back() == '\t') row.emplace_back();
        rows.push_back(std::move(row));
    }
    return rows;
}

// The row of a routine table (routine, settings, arguments, input, input bits, result) as one
// key: routine, settings, arguments and input joined by '|'.
inline std::string Key(const Row &row) {
    return row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3];
}

// Compares what compute(row) gives with expectedOf(row) for every row of a routine table,
// reports the first 400 rows that differ, each with its routine, settings and input, and
// returns how many differ.
template <typename ExpectedOf, typename Compute>
int CountMismatches(const std::vector<Row> &rows, ExpectedOf expectedOf, Compute compute) {
    int failures = 0;
    for (const Row &row : rows) {
        const std::string expected = expectedOf(row);
        const std::string actual = compute(row);
        if (actual != expected && ++failures <= 400)
            ADD_FAILURE() << row[0] << " [" << row[1] << "] args '" << row[2] << "' input '" << row[3]
                          << "': expected '" << expected << "', got '" << actual << "'";
    }
    return failures;
}

// The double whose IEEE bits the table prints in hexadecimal.
inline double FromBits(const std::string &hex) {
    const uint64_t bits = std::stoull(hex, nullptr, 16);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::string ToBits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
    return text;
}

// The two settings the generators use: "en" (the defaults) and "de".
inline rtl::FormatSettings Settings(const std::string &name) {
    rtl::FormatSettings fs;
    if (name == "de") {
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
        fs.CurrencyString = "EUR";
        fs.CurrencyFormat = 3;
        fs.NegCurrFormat = 8;
        fs.DateSeparator = '.';
        fs.ShortDateFormat = "dd.MM.yyyy";
        fs.LongTimeFormat = "hh:nn:ss";
        fs.ShortTimeFormat = "hh:nn";
    }
    return fs;
}

}  // namespace fixture
