/*
 * Turns a TDateTime into text by a pattern. FormatDateTime decodes the value into its parts once,
 * then DateFormatter::Append walks the pattern and writes digits, names from the settings and
 * literal text into one output string. Formats named by the settings go through Append again at a
 * higher level. The last specifier letter seen is kept across those levels, so an 'm' after an
 * hour reads as minutes.
 */
#include <cctype>
#include <string>

#include "platform/rtl_datetime.h"

// FormatDateTime walks the pattern once; specifier letters are read without regard to
// case and a run of the same letter is one specifier ("dddd"). Nested formats (c, ddddd,
// dddddd, t, tt) are expanded in place, two levels deep at most, so settings whose formats
// name each other cannot recurse without end.
namespace rtl {

namespace {

struct Parts {
    int year, month, day, hour, minute, second, msec, dayOfWeek;
};

// Compares the text at `i` with an upper-case `word`, folding the case of the text only. Running
// past the end of `s` counts as a mismatch, so a marker cut off at the pattern's end is not taken.
bool StartsWithNoCase(const std::string &s, size_t i, const char *word) {
    for (size_t k = 0; word[k]; ++k) {
        if (i + k >= s.size() || std::toupper(static_cast<unsigned char>(s[i + k])) != word[k]) return false;
    }
    return true;
}

class DateFormatter {
public:
    // The settings are held by reference, so the formatter must not outlive `fs`; FormatDateTime
    // uses it within one expression.
    DateFormatter(TDateTime value, const FormatSettings &fs) : fs_(fs) {
        DecodeDate(value, p_.year, p_.month, p_.day);
        DecodeTime(value, p_.hour, p_.minute, p_.second, p_.msec);
        p_.dayOfWeek = DayOfWeek(value);
    }

    std::string Run(const std::string &format) {
        // An empty pattern is the 'c' specifier: the short date, plus the long time when the value
        // has one.
        Append(format.empty() ? std::string("c") : format, 0);
        return out_;
    }

private:
    // Pads with leading zeros up to `width` but never cuts: 7 with width 2 gives "07", and year
    // 12345 with width 4 stays five digits.
    void Number(int value, int width) {
        std::string digits = std::to_string(value);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
        out_ += digits;
    }

    // The hour shows on a 12-hour clock when an am/pm marker follows before the next hour
    // specifier; the search stops at the first 'a' outside quotes.
    bool TwelveHourClock(const std::string &f, size_t i) const {
        bool quoted = false;
        for (; i < f.size(); ++i) {
            const char c = f[i];
            if (c == '"' || c == '\'') {
                quoted = !quoted;
            } else if (!quoted && (c == 'a' || c == 'A')) {
                return StartsWithNoCase(f, i, "AM/PM") || StartsWithNoCase(f, i, "A/P") ||
                       StartsWithNoCase(f, i, "AMPM");
            } else if (!quoted && (c == 'h' || c == 'H')) {
                return false;
            }
        }
        return false;
    }

    // Level 0 is the caller's pattern, and expansions run at level 1. A format they name would run
    // at level 2, which writes nothing, so a 'c' whose short date holds "ddddd" shows no date.
    void Append(const std::string &f, int level) {
        if (level >= 2) return;
        size_t i = 0;
        while (i < f.size()) {
            const char starter = f[i];
            char token = static_cast<char>(std::toupper(static_cast<unsigned char>(starter)));
            if (token >= 'A' && token <= 'Z') {
                // Letters that are no specifier also set lastToken_. In "hh:mm" the colon leaves
                // it at 'H', so mm gives minutes, but in "hhxmm" the 'x' makes mm a month. Being a
                // member, lastToken_ carries into and out of nested formats.
                if (token == 'M' && lastToken_ == 'H') token = 'N';
                lastToken_ = token;
            }
            size_t count = 1;
            // Extends `count` over the following letters equal to the starter without regard to
            // case, so "MMm" is one run of three.
            auto takeRun = [&] {
                while (i + count < f.size() && std::toupper(static_cast<unsigned char>(f[i + count])) ==
                                                   std::toupper(static_cast<unsigned char>(starter)))
                    ++count;
            };
            switch (token) {
                case 'Y':
                    takeRun();
                    // One or two letters give the last two digits (2024 with "yy" gives "24");
                    // three or more give at least four digits.
                    if (count <= 2) {
                        Number(p_.year % 100, 2);
                    } else {
                        Number(p_.year, 4);
                    }
                    break;
                case 'M':
                    takeRun();
                    // "m" gives 3 and "mm" gives 03; "mmm" gives the short name, and four or more
                    // letters give the long name.
                    if (count <= 2) {
                        Number(p_.month, static_cast<int>(count));
                    } else if (count == 3) {
                        out_ += MonthName(fs_.ShortMonthNames);
                    } else {
                        out_ += MonthName(fs_.LongMonthNames);
                    }
                    break;
                case 'D':
                    takeRun();
                    switch (count) {
                        case 1:
                        case 2:
                            Number(p_.day, static_cast<int>(count));
                            break;
                        case 3:
                            // DayOfWeek's result is used as 1-based: day 1 picks the first name.
                            out_ += fs_.ShortDayNames[p_.dayOfWeek - 1];
                            break;
                        case 4:
                            out_ += fs_.LongDayNames[p_.dayOfWeek - 1];
                            break;
                        case 5:
                            Append(fs_.ShortDateFormat, level + 1);
                            break;
                        // Six or more letters act as dddddd.
                        default:
                            Append(fs_.LongDateFormat, level + 1);
                            break;
                    }
                    break;
                case 'H': {
                    takeRun();
                    int hour = p_.hour;
                    // The clock is chosen by what follows this run. With an am/pm marker, 0
                    // becomes 12 and 13 to 23 become 1 to 11, so 00:30 in "h:nn am/pm" gives
                    // "12:30 am".
                    if (TwelveHourClock(f, i + count)) {
                        if (hour == 0) {
                            hour = 12;
                        } else if (hour > 12) {
                            hour -= 12;
                        }
                    }
                    // Three or more letters still give two digits.
                    Number(hour, count > 2 ? 2 : static_cast<int>(count));
                    break;
                }
                case 'N':
                    takeRun();
                    Number(p_.minute, count > 2 ? 2 : static_cast<int>(count));
                    break;
                case 'S':
                    takeRun();
                    Number(p_.second, count > 2 ? 2 : static_cast<int>(count));
                    break;
                case 'Z':
                    takeRun();
                    // "zzz" turns 5 milliseconds into "005".
                    Number(p_.msec, count > 3 ? 3 : static_cast<int>(count));
                    break;
                case 'T':
                    takeRun();
                    // "t" is the short time; "tt" or longer is the long time.
                    Append(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, level + 1);
                    break;
                case 'C':
                    takeRun();
                    Append(fs_.ShortDateFormat, level + 1);
                    // Milliseconds alone do not add the time part.
                    if (p_.hour != 0 || p_.minute != 0 || p_.second != 0) {
                        out_.push_back(' ');
                        Append(fs_.LongTimeFormat, level + 1);
                    }
                    break;
                case 'A':
                    // The marker's length goes into `count` so the whole marker is skipped. An 'a'
                    // that starts none of the markers is copied as it stands.
                    if (StartsWithNoCase(f, i, "AM/PM")) {
                        // The marker keeps the case it is written in: "am/pm" gives "pm".
                        out_ += f.substr(p_.hour >= 12 ? i + 3 : i, 2);
                        count = 5;
                    } else if (StartsWithNoCase(f, i, "A/P")) {
                        // Writes the pattern's own 'A' or 'P', in the case it is written in.
                        out_.push_back(f[p_.hour >= 12 ? i + 2 : i]);
                        count = 3;
                    } else if (StartsWithNoCase(f, i, "AMPM")) {
                        // "ampm" uses the settings' strings, not letters from the pattern.
                        out_ += p_.hour >= 12 ? fs_.TimePMString : fs_.TimeAMString;
                        count = 4;
                    } else {
                        out_.push_back(starter);
                    }
                    break;
                case '/':
                    out_.push_back(fs_.DateSeparator);
                    break;
                case ':':
                    out_.push_back(fs_.TimeSeparator);
                    break;
                case '"':
                case '\'': {
                    // Copies the text up to the matching quote; an unclosed quote runs to the end.
                    // "'at' h" at i = 0 finds the close at 3, copies "at" and advances 4.
                    const size_t close = f.find(starter, i + 1);
                    const size_t end = close == std::string::npos ? f.size() : close;
                    out_ += f.substr(i + 1, end - i - 1);
                    count = end - i + (close == std::string::npos ? 0 : 1);
                    break;
                }
                default:
                    // Other characters, letters included, are copied one at a time.
                    out_.push_back(starter);
                    break;
            }
            i += count;
        }
    }

    const std::string &MonthName(const std::array<std::string, 12> &names) const {
        // A month outside 1 to 12 gives an empty name; the static string keeps the returned
        // reference valid.
        static const std::string none;
        return p_.month >= 1 && p_.month <= 12 ? names[p_.month - 1] : none;
    }

    const FormatSettings &fs_;
    Parts p_{};
    char lastToken_ = 0;
    std::string out_;
};

}  // namespace

std::string FormatDateTime(const std::string &format, TDateTime value, const FormatSettings &fs) {
    return DateFormatter(value, fs).Run(format);
}

}  // namespace rtl
