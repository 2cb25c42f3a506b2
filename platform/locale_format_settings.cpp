#include "platform/locale_format_settings.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/codepage.h"

namespace rtl {

namespace {

bool IsCLocale(const QLocale &locale) {
    return locale.language() == QLocale::C;
}

// Qt's date and time letters as the runtime's. Letters Qt reads as text are quoted, since the
// runtime would read some of them ("c", "n", "t", "z") as fields; Qt's time zone ("t") has no
// counterpart and goes, with the space before or after it.
std::string RuntimeDateTimeFormat(const QString &qt) {
    QString out;
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt[i];
        qsizetype run = 1;
        while (i + run < qt.size() && qt[i + run] == c) ++run;
        if (c == QLatin1Char('\'')) {
            if (run >= 2) {  // '' is a quote mark
                out += QStringLiteral("\"'\"");
                i += 2;
                continue;
            }
            const qsizetype close = qt.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? qt.size() : close;
            out += QLatin1Char('"') + qt.mid(i + 1, end - i - 1) + QLatin1Char('"');
            i = end + 1;
            continue;
        }
        const char letter = c.toLatin1();
        switch (letter) {
            case 'd':
            case 'M':
            case 'y':
            case 's':
            case 'z':
                out += QString(run, c);
                break;
            case 'h':
            case 'H':
                out += QString(std::min<qsizetype>(run, 2), QLatin1Char('h'));
                break;
            case 'm':
                out += QString(std::min<qsizetype>(run, 2), QLatin1Char('n'));
                break;
            case 'A':
            case 'a':
                // "AP", "ap", "A" or "a": the locale's morning and afternoon texts.
                if (i + 1 < qt.size() && (qt[i + 1] == QLatin1Char('P') || qt[i + 1] == QLatin1Char('p')))
                    run = 2;
                out += QStringLiteral("AMPM");
                break;
            case 't':
                if (out.endsWith(QLatin1Char(' '))) out.chop(1);
                if (i + run < qt.size() && qt[i + run] == QLatin1Char(' ')) ++run;
                break;
            case '"':
                out += QStringLiteral("'\"'");
                break;
            default:
                if ((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z'))
                    out += QLatin1Char('"') + QString(run, c) + QLatin1Char('"');
                else
                    out += QString(run, c);
                break;
        }
        i += run;
    }
    return FromQString(out.trimmed());
}

// Windows gives most locales a short date with the whole year, CLDR a two-digit one; a date
// printed on a letter should not lose its century, so a lone "yy" becomes "yyyy".
QString WithFullYear(QString format) {
    if (format.contains(QStringLiteral("yyy"))) return format;
    const qsizetype at = format.indexOf(QStringLiteral("yy"));
    if (at >= 0) format.replace(at, 2, QStringLiteral("yyyy"));
    return format;
}

// The first mark between the fields of a format ("." of "dd.MM.yyyy"), or `fallback` when the
// format has no single-byte one.
char SeparatorOf(const QString &format, char fallback) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c.isLetterOrNumber() || c.isSpace() || c == QLatin1Char('\'')) continue;
        const char latin = c.toLatin1();
        return latin > ' ' && latin < 0x7F ? latin : fallback;
    }
    return fallback;
}

// The decimal separator is a single byte. A space of any width is a plain space; a mark with no
// single-byte form keeps the default.
char SingleByteMark(const QString &mark, char fallback) {
    if (mark.size() != 1) return fallback;
    const QChar c = mark[0];
    if (c.isSpace()) return ' ';
    if (c == QChar(0x2019)) return '\'';
    const char latin = c.toLatin1();
    return latin > ' ' && latin < 0x7F ? latin : fallback;
}

// The runtime's currency formats: where the symbol stands and whether a space parts it from
// the number, for positive amounts (0..3) and negative ones (0..15).
struct CurrencyPlaces {
    unsigned char Positive;
    unsigned char Negative;
};

// The shape of an amount as the locale writes it: "$" for the symbol, "1" for the number,
// "-" for the minus sign and " " for any space.
QString AmountShape(const QLocale &locale, double amount, const QString &symbol) {
    QString text = locale.toCurrencyString(amount, symbol);
    text.replace(symbol, QStringLiteral("$"));
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    QString shape;
    bool inNumber = false;
    for (const QChar c : text) {
        const bool digitLike =
            c.isDigit() || locale.decimalPoint().contains(c) || locale.groupSeparator().contains(c);
        if (digitLike && !c.isSpace()) {
            if (!inNumber) shape += QLatin1Char('1');
            inNumber = true;
            continue;
        }
        inNumber = false;
        shape += c.isSpace() ? QLatin1Char(' ') : c;
    }
    return shape;
}

CurrencyPlaces CurrencyPlacesOf(const QLocale &locale, const QString &symbol) {
    static const std::array<const char *, 4> kPositive = {"$1", "1$", "$ 1", "1 $"};
    static const std::array<const char *, 16> kNegative = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                           "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                           "$ -1", "1- $", "($ 1)", "(1 $)"};
    CurrencyPlaces places{0, 1};
    const QString positive = AmountShape(locale, 1, symbol);
    for (std::size_t i = 0; i < kPositive.size(); ++i)
        if (positive == QLatin1String(kPositive[i])) places.Positive = static_cast<unsigned char>(i);
    // A shape the runtime lacks takes the minus sign in front of the positive form.
    static const std::array<unsigned char, 4> kMinusInFront = {1, 5, 9, 8};
    places.Negative = kMinusInFront[places.Positive];
    const QString negative = AmountShape(locale, -1, symbol);
    for (std::size_t i = 0; i < kNegative.size(); ++i)
        if (negative == QLatin1String(kNegative[i])) places.Negative = static_cast<unsigned char>(i);
    return places;
}

unsigned char CurrencyDecimalsOf(const QLocale &locale) {
    const QString amount = locale.toCurrencyString(1.0, QStringLiteral("$"));
    const qsizetype point = amount.lastIndexOf(locale.decimalPoint());
    if (point < 0) return 0;
    unsigned char digits = 0;
    for (qsizetype i = point + locale.decimalPoint().size(); i < amount.size() && amount[i].isDigit(); ++i)
        ++digits;
    return digits;
}

void TakeTime(const QLocale &locale, FormatSettings &fs) {
    const QString shortDate = WithFullYear(locale.dateFormat(QLocale::ShortFormat));
    fs.ShortDateFormat = RuntimeDateTimeFormat(shortDate);
    fs.LongDateFormat = RuntimeDateTimeFormat(locale.dateFormat(QLocale::LongFormat));
    fs.DateSeparator = SeparatorOf(shortDate, fs.DateSeparator);
    fs.ShortTimeFormat = RuntimeDateTimeFormat(locale.timeFormat(QLocale::ShortFormat));
    fs.LongTimeFormat = RuntimeDateTimeFormat(locale.timeFormat(QLocale::LongFormat));
    fs.TimeSeparator = SeparatorOf(locale.timeFormat(QLocale::LongFormat), fs.TimeSeparator);
    fs.TimeAMString = FromQString(locale.amText());
    fs.TimePMString = FromQString(locale.pmText());
    for (int month = 1; month <= 12; ++month) {
        fs.ShortMonthNames[month - 1] = FromQString(locale.monthName(month, QLocale::ShortFormat));
        fs.LongMonthNames[month - 1] = FromQString(locale.monthName(month, QLocale::LongFormat));
    }
    // Qt counts the days from Monday (1) to Sunday (7), the runtime from Sunday (0).
    for (int day = 1; day <= 7; ++day) {
        fs.ShortDayNames[day % 7] = FromQString(locale.dayName(day, QLocale::ShortFormat));
        fs.LongDayNames[day % 7] = FromQString(locale.dayName(day, QLocale::LongFormat));
    }
}

// The thousands separator is the locale's own mark (a narrow no-break space keeps a grouped
// number on one line), unless the engine's code page cannot hold it: then a space of any width
// is a plain space, and another mark keeps the default.
std::string GroupMark(const QString &mark, const std::string &fallback) {
    if (mark.isEmpty()) return fallback;
    const std::string text = FromQString(mark);
    if (ToQString(text) == mark) return text;
    if (mark.size() == 1 && mark[0].isSpace()) return " ";
    const char latin = SingleByteMark(mark, '\0');
    return latin != '\0' ? std::string(1, latin) : fallback;
}

void TakeNumeric(const QLocale &locale, FormatSettings &fs) {
    fs.DecimalSeparator = SingleByteMark(locale.decimalPoint(), fs.DecimalSeparator);
    fs.ThousandSeparator = GroupMark(locale.groupSeparator(), fs.ThousandSeparator);
}

void TakeMonetary(const QLocale &locale, FormatSettings &fs) {
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    if (symbol.isEmpty()) return;
    fs.CurrencyString = FromQString(symbol);
    const CurrencyPlaces places = CurrencyPlacesOf(locale, symbol);
    fs.CurrencyFormat = places.Positive;
    fs.NegCurrFormat = places.Negative;
    fs.CurrencyDecimals = CurrencyDecimalsOf(locale);
}

}  // namespace

FormatSettings FormatSettingsFromLocales(const QLocale &time, const QLocale &numeric, const QLocale &monetary,
                                         const FormatSettings &base) {
    FormatSettings fs = base;
    if (!IsCLocale(time)) TakeTime(time, fs);
    if (!IsCLocale(numeric)) TakeNumeric(numeric, fs);
    if (!IsCLocale(monetary)) TakeMonetary(monetary, fs);
    return fs;
}

QLocale CategoryLocale(const char *category) {
    for (const char *variable : {"LC_ALL", category, "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return QLocale(QString::fromLocal8Bit(value));
    }
    return QLocale::c();
}

void TakeSystemFormatSettings() {
    // QLocale::system() answers each question from its own category in the same way; the
    // categories are read here so that a "C" category keeps the defaults on its own.
    DefaultFormatSettings() =
        FormatSettingsFromLocales(CategoryLocale("LC_TIME"), CategoryLocale("LC_NUMERIC"),
                                  CategoryLocale("LC_MONETARY"), DefaultFormatSettings());
}

}  // namespace rtl
