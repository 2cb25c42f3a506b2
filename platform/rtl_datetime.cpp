/*
 * Converts calendar dates and clock times to and from TDateTime, a double whose whole part counts
 * days from 30 December 1899 and whose fraction is the time of day. Encoding checks its fields:
 * the Try forms return false, and the plain forms throw EConvertError. Decoding and DayOfWeek all
 * go through ToTimeStamp, which rounds to whole milliseconds first, so they agree about a value
 * just short of midnight. Now reads the local clock, and the string functions hand their format to
 * FormatDateTime.
 */
#include "platform/rtl_datetime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "platform/exceptions.h"

namespace rtl {

namespace {

constexpr int64_t kMSecsPerDay = 86400000;
// Days from 1 January of year 1 to 30 December 1899, the day zero of TDateTime.
constexpr int kDateDelta = 693594;

// Whole milliseconds of a value: the day count (toward zero) and the time of day. The
// library rounds the whole value to milliseconds before it splits it.
struct TimeStamp {
    int64_t days = 0;
    int64_t msecOfDay = 0;
};

TimeStamp ToTimeStamp(TDateTime value) {
    const double scaled = std::fabs(value) * kMSecsPerDay;
    // Halves to even, as the processor rounds; values outside the date range saturate.
    const int64_t ms = scaled < 9.2e18 ? static_cast<int64_t>(std::nearbyint(scaled)) : 0;
    TimeStamp stamp{ms / kMSecsPerDay, ms % kMSecsPerDay};
    if (value < 0) stamp.days = -stamp.days;
    return stamp;
}

// Row 0 holds the days before each month in a common year and row 1 those of a leap year; entry 12
// is the year's length. DaysInMonth subtracts neighbours, so February of a leap year gives 60 - 31
// = 29, and month must lie in 1..12.
const int kDaysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                     {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    const int *table = kDaysBeforeMonth[IsLeapYear(year)];
    return table[month] - table[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime &value) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    const int y = year - 1;
    // For 30 December 1899: y = 1898 gives 692770 + 474 - 18 + 4 = 693230, plus 334 + 30 gives
    // 693594, and subtracting kDateDelta gives 0.
    const int days =
        y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[IsLeapYear(year)][month - 1] + day;
    value = days - kDateDelta;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value)) throw EConvertError("Invalid argument to date encode");
    return value;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // At most 86399999, which fits in int before the division.
    value = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, msec, value))
        throw EConvertError("Invalid argument to time encode");
    return value;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day) {
    int64_t days = ToTimeStamp(value).days + kDateDelta;  // days since 1 January of year 1, from 1
    // 3652059 is the count this scheme gives 31 December 9999, the last date TryEncodeDate
    // accepts.
    if (days <= 0 || days > 3652059) {
        year = month = day = 0;
        return;
    }
    // Count whole 400-, 100-, 4- and 1-year periods from 1 January of year 1.
    int64_t t = days - 1;
    int y = 1;
    y += static_cast<int>(t / 146097) * 400;
    t %= 146097;
    int64_t c = t / 36524;
    if (c == 4) c = 3;  // the last day of a 400-year period
    y += static_cast<int>(c) * 100;
    t -= c * 36524;
    y += static_cast<int>(t / 1461) * 4;
    t %= 1461;
    int64_t a = t / 365;
    if (a == 4) a = 3;  // 31 December of a leap year
    y += static_cast<int>(a);
    t -= a * 365;
    const int *table = kDaysBeforeMonth[IsLeapYear(y)];
    int m = 1;
    while (t >= table[m]) ++m;
    year = y;
    month = m;
    day = static_cast<int>(t - table[m - 1]) + 1;
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec) {
    int64_t ms = ToTimeStamp(value).msecOfDay;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

int DayOfWeek(TDateTime value) {
    const int64_t days = ToTimeStamp(value).days + kDateDelta;
    // Adding 7 before the second modulo keeps negative day counts in 0..6, so the result is 1..7.
    // Value 0 gives 693594 % 7 = 6, so it returns 7.
    return static_cast<int>(((days % 7) + 7) % 7) + 1;
}

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The milliseconds come from the same time point as the seconds, so the two parts stay
    // consistent.
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, ms);
}

TDateTime Date() {
    // Truncating toward zero keeps the day part for any date from 1899 onward.
    return std::trunc(Now());
}

TDateTime Time() {
    const TDateTime now = Now();
    return now - std::trunc(now);
}

std::string DateToStr(TDateTime value, const FormatSettings &fs) {
    return FormatDateTime("ddddd", value, fs);
}

std::string TimeToStr(TDateTime value, const FormatSettings &fs) {
    return FormatDateTime("tt", value, fs);
}

std::string DateTimeToStr(TDateTime value, const FormatSettings &fs) {
    return FormatDateTime("c", value, fs);
}

}  // namespace rtl
