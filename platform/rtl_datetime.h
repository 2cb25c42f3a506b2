#pragma once

#include <string>

#include "platform/format_settings.h"
#include "platform/variant.h"

// Dates and times as the runtime library keeps them: a TDateTime counts days since
// 30 December 1899, its fraction is the time of day (for dates before 1899 the fraction
// still counts forward from midnight: -1.25 is 29 December 1899, 06:00).
namespace rtl {

// Format specifiers (either case): c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz t tt am/pm a/p ampm / : and text in quotes; 'm' right after an
// hour means minutes. An empty format is "c". See date_format.cpp.
std::string FormatDateTime(const std::string &format, TDateTime value,
                           const FormatSettings &fs = DefaultFormatSettings());

// Read day, month and year in the order of ShortDateFormat, separated by DateSeparator;
// a missing year is the current one, a two-digit year falls in the century window.
// Times are h[:n[:s[.z]]] with an optional AM/PM before or after. Blanks around parts are
// allowed. Raise EConvertError "'x' is not a valid date" / "time" / "date and time".
TDateTime StrToDate(const std::string &text, const FormatSettings &fs = DefaultFormatSettings());
TDateTime StrToTime(const std::string &text, const FormatSettings &fs = DefaultFormatSettings());
TDateTime StrToDateTime(const std::string &text, const FormatSettings &fs = DefaultFormatSettings());
bool TryStrToDate(const std::string &text, TDateTime &value,
                  const FormatSettings &fs = DefaultFormatSettings());
bool TryStrToTime(const std::string &text, TDateTime &value,
                  const FormatSettings &fs = DefaultFormatSettings());
bool TryStrToDateTime(const std::string &text, TDateTime &value,
                      const FormatSettings &fs = DefaultFormatSettings());

std::string DateToStr(TDateTime value, const FormatSettings &fs = DefaultFormatSettings());      // "ddddd"
std::string TimeToStr(TDateTime value, const FormatSettings &fs = DefaultFormatSettings());      // "tt"
std::string DateTimeToStr(TDateTime value, const FormatSettings &fs = DefaultFormatSettings());  // "c"

// Raise EConvertError "Invalid argument to date encode" / "time encode" for a bad date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime &value);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &value);
// Times are rounded to the millisecond first, so 23:59:59.9996 decodes as the next day.
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
int DayOfWeek(TDateTime value);  // 1 = Sunday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

TDateTime Now();
TDateTime Date();
TDateTime Time();

}  // namespace rtl
