#pragma once

#include <array>
#include <string>

// Locale data that number and date formatting read, as the runtime library keeps it.
// Every routine that formats or parses takes the settings explicitly, defaulting to the
// process-wide DefaultFormatSettings(), so tests can pin them.
namespace rtl {

struct FormatSettings {
    char DecimalSeparator = '.';
    // The locale's own mark, in the engine's code page: it may take more than one byte (the
    // narrow no-break space French groups with is three in UTF-8).
    std::string ThousandSeparator = ",";
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "M/d/yyyy";
    std::string LongDateFormat = "dddd, MMMM d, yyyy";
    std::string ShortTimeFormat = "h:nn";
    std::string LongTimeFormat = "h:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string CurrencyString = "$";
    unsigned char CurrencyFormat = 0;
    unsigned char NegCurrFormat = 0;
    unsigned char CurrencyDecimals = 2;
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::array<std::string, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> LongDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    int TwoDigitYearCenturyWindow = 50;
};

// The settings in force for the process (English defaults until the program sets others).
FormatSettings &DefaultFormatSettings();

}  // namespace rtl
