/*
 * Parses dates, times and date-times typed by a user into TDateTime. A Scanner walks the text
 * forward, ScanDate and ScanTime take their pieces from it, and TryEncodeDate or TryEncodeTime
 * check the numbers. The Try functions succeed only when the whole text is used up; the Str
 * functions raise EConvertError, quoting the text, where the Try functions would return false. A
 * date and a time share one Scanner, so the time starts where the date stopped.
 */
#include <cctype>
#include <cmath>
#include <string>

#include "platform/exceptions.h"
#include "platform/rtl_datetime.h"

// Reading dates and times typed by a user: numbers of up to four digits, separators from
// the settings, blanks around any part.
namespace rtl {

namespace {

enum class DateOrder { MDY, DMY, YMD };

// The order of day, month and year is the order of their first letters in ShortDateFormat.
DateOrder OrderOf(const std::string &shortDateFormat) {
    for (char c : shortDateFormat) {
        switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'D':
                return DateOrder::DMY;
            case 'Y':
                return DateOrder::YMD;
            case 'M':
                return DateOrder::MDY;
            default:
                break;
        }
    }
    // When no D, M or Y appears, the order is month, day, year.
    return DateOrder::MDY;
}

// Holds the text by reference, so the text must outlive the scanner. pos_ never passes the text's
// end, which keeps the subtraction in Word from wrapping.
class Scanner {
public:
    explicit Scanner(const std::string &text) : s_(text) {}

    bool AtEnd() const { return pos_ >= s_.size(); }
    size_t Position() const { return pos_; }

    // Only the space character counts as a blank; each reading step below skips blanks first.
    void Blanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }

    // Up to four digits; `length` tells how many were read.
    bool Number(int &value, int &length) {
        Blanks();
        value = 0;
        length = 0;
        // The four-digit cap leaves a fifth digit unread: "12345" reads 1234, and the 5 then fails
        // the next step or the end check.
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && length < 4) {
            value = value * 10 + (s_[pos_] - '0');
            ++pos_;
            ++length;
        }
        return length > 0;
    }

    bool Char(char c) {
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool Word(const std::string &word) {
        Blanks();
        // An empty word never matches, so an empty TimeAMString falls through to the plain "AM" in
        // ScanAmPm. Blanks are consumed even when the match fails.
        if (word.empty() || s_.size() - pos_ < word.size()) return false;
        for (size_t k = 0; k < word.size(); ++k) {
            if (std::toupper(static_cast<unsigned char>(s_[pos_ + k])) !=
                std::toupper(static_cast<unsigned char>(word[k])))
                return false;
        }
        pos_ += word.size();
        return true;
    }

private:
    const std::string &s_;
    size_t pos_ = 0;
};

int CurrentYear() {
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    return year;
}

bool ScanDate(Scanner &in, TDateTime &value, const FormatSettings &fs) {
    const DateOrder order = OrderOf(fs.ShortDateFormat);
    int n1, n2, n3, l1, l2, l3;
    // A date needs at least two numbers joined by the date separator. A third number, after
    // another separator, is placed by the order.
    if (!in.Number(n1, l1) || !in.Char(fs.DateSeparator) || !in.Number(n2, l2)) return false;
    int year, month, day;
    if (in.Char(fs.DateSeparator)) {
        if (!in.Number(n3, l3)) return false;
        int yearLength;
        switch (order) {
            case DateOrder::MDY:
                year = n3, yearLength = l3, month = n1, day = n2;
                break;
            case DateOrder::DMY:
                year = n3, yearLength = l3, month = n2, day = n1;
                break;
            default:
                // In YMD order the year comes first: "2024/3/5" is 5 March 2024.
                year = n1, yearLength = l1, month = n2, day = n3;
                break;
        }
        if (yearLength <= 2) {
            // Two digits fall in the hundred years that end `window` years from now.
            const int base = CurrentYear() - fs.TwoDigitYearCenturyWindow;
            // With the current year 2024 and a window of 50, base is 1974. "80" becomes 1980, and
            // "05" becomes 1905, which is below base and moves to 2005. A window of 0 keeps every
            // two-digit year in the current hundred, so 99 gives 2099.
            year += base / 100 * 100;
            if (fs.TwoDigitYearCenturyWindow > 0 && year < base) year += 100;
        }
    } else {
        // Two numbers take the current year. The day comes first only for DMY, so YMD reads the
        // two as month then day.
        year = CurrentYear();
        if (order == DateOrder::DMY) {
            day = n1, month = n2;
        } else {
            month = n1, day = n2;
        }
    }
    // A trailing separator and blanks are accepted, so "5/3/" still parses.
    in.Char(fs.DateSeparator);
    in.Blanks();
    return TryEncodeDate(year, month, day, value);
}

bool ScanAmPm(Scanner &in, int &baseHour, const FormatSettings &fs) {
    // The settings' strings are tried before the plain English ones; `baseHour` stays unchanged
    // when no marker is found.
    if (in.Word(fs.TimeAMString) || in.Word("AM")) {
        baseHour = 0;
    } else if (in.Word(fs.TimePMString) || in.Word("PM")) {
        baseHour = 12;
    } else {
        return false;
    }
    return true;
}

bool ScanTime(Scanner &in, TDateTime &value, const FormatSettings &fs) {
    // -1 means no marker. A marker may stand before the number or after it, but only one is read.
    int baseHour = -1;
    if (ScanAmPm(in, baseHour, fs)) in.Blanks();
    int hour, minute = 0, second = 0, msec = 0, length;
    if (!in.Number(hour, length)) return false;
    if (in.Char(fs.TimeSeparator)) {
        if (!in.Number(minute, length)) return false;
        if (in.Char(fs.TimeSeparator)) {
            if (!in.Number(second, length)) return false;
            // Milliseconds follow the decimal separator only after seconds.
            if (in.Char(fs.DecimalSeparator) && !in.Number(msec, length)) return false;
        }
    }
    if (baseHour < 0) ScanAmPm(in, baseHour, fs);
    if (baseHour >= 0) {
        // With a marker the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        if (hour == 0 || hour > 12) return false;
        if (hour == 12) hour = 0;
        hour += baseHour;
    }
    in.Blanks();
    return TryEncodeTime(hour, minute, second, msec, value);
}

}  // namespace

bool TryStrToDate(const std::string &text, TDateTime &value, const FormatSettings &fs) {
    Scanner in(text);
    return ScanDate(in, value, fs) && in.AtEnd();
}

bool TryStrToTime(const std::string &text, TDateTime &value, const FormatSettings &fs) {
    Scanner in(text);
    return ScanTime(in, value, fs) && in.AtEnd();
}

bool TryStrToDateTime(const std::string &text, TDateTime &value, const FormatSettings &fs) {
    Scanner in(text);
    TDateTime date = 0, time = 0;
    // The time part after a date is optional. When the date fails or text is left over, the whole
    // text is read again from its start as a time alone, so "10:30" parses when ':' is not the
    // date separator.
    if (ScanDate(in, date, fs) && (in.AtEnd() || (ScanTime(in, time, fs) && in.AtEnd()))) {
        // Before 1899 the day count is negative and the time still runs forward.
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    return TryStrToTime(text, value, fs);
}

TDateTime StrToDate(const std::string &text, const FormatSettings &fs) {
    TDateTime value = 0;
    if (!TryStrToDate(text, value, fs)) throw EConvertError("'" + text + "' is not a valid date");
    return value;
}

TDateTime StrToTime(const std::string &text, const FormatSettings &fs) {
    TDateTime value = 0;
    if (!TryStrToTime(text, value, fs)) throw EConvertError("'" + text + "' is not a valid time");
    return value;
}

TDateTime StrToDateTime(const std::string &text, const FormatSettings &fs) {
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value, fs))
        throw EConvertError("'" + text + "' is not a valid date and time");
    return value;
}

}  // namespace rtl
