/*
 * Maps the Qt Sql driver's values to field types and Variants, and back. FieldTypeOf picks a
 * column's type from its declared type, falling back to the driver's value type. CellToVariant
 * then converts each non-null cell by that type, parsing date text. CellBytes counts a cell's
 * bytes for the read bounds, and ParamValue turns a Variant into a QVariant for binding. Dates are
 * days counted from kDayZero, with the time of day as the fraction, on the same scale both ways.
 */
#include "platform/data/sql_values.h"

#include <cmath>
#include <limits>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/codepage.h"

namespace rtl {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;
// Day 0 of TDateTime: DateToDays gives 0 for this date and 1 for 1899-12-31, and earlier dates
// come out negative.
const QDate kDayZero(1899, 12, 30);

// Qt types with no field type of their own fall to ftString. 64-bit integers get ftLargeint,
// though CellToVariant may store them as doubles.
TFieldType TypeOfMetaType(const QMetaType &type) {
    switch (type.id()) {
        case QMetaType::Bool:
            return TFieldType::ftBoolean;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return TFieldType::ftInteger;
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return TFieldType::ftLargeint;
        case QMetaType::Double:
        case QMetaType::Float:
            return TFieldType::ftFloat;
        case QMetaType::QDate:
            return TFieldType::ftDate;
        case QMetaType::QTime:
            return TFieldType::ftTime;
        case QMetaType::QDateTime:
            return TFieldType::ftDateTime;
        case QMetaType::QByteArray:
            return TFieldType::ftBlob;
        default:
            return TFieldType::ftString;
    }
}

TDateTime DateToDays(const QDate &date) {
    return static_cast<double>(kDayZero.daysTo(date));
}

TDateTime TimeToFraction(const QTime &time) {
    // Milliseconds into the day over a day's length: 12:00:00 gives 43200000 / 86400000 = 0.5.
    return time.msecsSinceStartOfDay() / kMillisecondsPerDay;
}

bool ParseDateText(const QString &text, TFieldType type, TDateTime &value) {
    const QString t = text.trimmed();
    if (type == TFieldType::ftTime) {
        const QTime time = QTime::fromString(t, Qt::ISODateWithMs);
        if (!time.isValid()) return false;
        value = TimeToFraction(time);
        return true;
    }
    // Longer than a bare yyyy-MM-dd (10 characters) means a date and time. A space separator is
    // made the ISO 'T', so "2024-01-31 10:20:30" parses.
    if (t.size() > 10) {
        QString iso = t;
        if (iso[10] == ' ') iso[10] = 'T';
        const QDateTime dateTime = QDateTime::fromString(iso, Qt::ISODateWithMs);
        if (!dateTime.isValid()) return false;
        value = DateToDays(dateTime.date()) + TimeToFraction(dateTime.time());
        return true;
    }
    const QDate date = QDate::fromString(t, Qt::ISODate);
    if (!date.isValid()) return false;
    value = DateToDays(date);
    return true;
}

// Counts as UTF-8 would encode: a unit below 0x80 is one byte, below 0x800 two, a surrogate pair
// four, and any other unit three.
int64_t Utf8Size(QStringView text) {
    int64_t bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;  // a lone surrogate becomes U+FFFD, 3 bytes too
        }
    }
    return bytes;
}

Variant IntegerVariant(qlonglong value) {
    // Values outside the 32-bit range become doubles, which are exact only up to 2^53 in
    // magnitude.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int>(value));
    return Variant(static_cast<double>(value));  // the Variant holds no 64-bit integers
}

}  // namespace

TFieldType FieldTypeOf(const QMetaType &type, const QString &declaredType) {
    // SQLite's affinity rules, with the usual date names before "INT" can match "POINT".
    const QString d = declaredType.toUpper();
    if (d.isEmpty()) return TypeOfMetaType(type);
    // Checked in this order so that "DATETIME" is not taken as "DATE" or "TIME", nor "BIGINT" as
    // "INT". A column declared "TIMESTAMP" reads as ftDateTime.
    if (d.contains("DATETIME") || d.contains("TIMESTAMP")) return TFieldType::ftDateTime;
    if (d.contains("DATE")) return TFieldType::ftDate;
    if (d.contains("TIME")) return TFieldType::ftTime;
    if (d.contains("BIGINT") || d.contains("INT8")) return TFieldType::ftLargeint;
    if (d.contains("INT")) return TFieldType::ftInteger;
    if (d.contains("BOOL")) return TFieldType::ftBoolean;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return TFieldType::ftString;
    if (d.contains("BLOB")) return TFieldType::ftBlob;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUMERIC") ||
        d.contains("DECIMAL"))
        return TFieldType::ftFloat;
    // A declared type that matches none of these, such as "JSON", keeps the driver's value type.
    return TypeOfMetaType(type);
}

bool CellToVariant(const QVariant &value, TFieldType type, Variant &cell) {
    switch (type) {
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
            // Both integer types go through IntegerVariant, so a large ftLargeint value arrives as
            // a double.
            cell = IntegerVariant(value.toLongLong());
            return true;
        case TFieldType::ftFloat:
            cell = Variant(value.toDouble());
            return true;
        case TFieldType::ftBoolean:
            cell = Variant(value.toBool());
            return true;
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: {
            TDateTime date = 0;
            switch (value.metaType().id()) {
                case QMetaType::QDate:
                    date = DateToDays(value.toDate());
                    break;
                case QMetaType::QDateTime:
                    date = DateToDays(value.toDateTime().date()) + TimeToFraction(value.toDateTime().time());
                    break;
                case QMetaType::QTime:
                    date = TimeToFraction(value.toTime());
                    break;
                default:
                    // Any other value is read as text and parsed by the field type. A text that
                    // does not parse returns false and leaves cell unchanged.
                    if (!ParseDateText(value.toString(), type, date)) return false;
            }
            cell = Variant::FromDate(date);
            return true;
        }
        case TFieldType::ftBlob: {
            const QByteArray bytes = value.toByteArray();
            // The bytes are copied unchanged into a string Variant, embedded NUL bytes included,
            // since the size is given explicitly.
            cell = Variant(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            return true;
        }
        default:
            cell = Variant(FromQString(value.toString()));
            return true;
    }
}

int64_t CellBytes(const QVariant &value) {
    switch (value.metaType().id()) {
        case QMetaType::QByteArray:
            return value.toByteArray().size();
        case QMetaType::QString:
            return Utf8Size(value.toString());
        default:
            return 0;
    }
}

QVariant ParamValue(const Variant &value) {
    switch (value.VType()) {
        case Variant::Type::String:
            return ToQString(value.AsString());
        case Variant::Type::Boolean:
            return value.AsBoolean();
        case Variant::Type::Double:
            return value.AsDouble();
        case Variant::Type::Date: {
            const double days = value.AsDouble();
            // Splits days into whole days and a fraction: 1.25 gives day 1 (1899-12-31) plus
            // 21600000 ms, 06:00. Flooring keeps negative values right: -0.25 gives day -1 plus
            // 0.75 of a day, 18:00.
            const double whole = std::floor(days);
            const auto msecs = static_cast<int>(std::llround((days - whole) * kMillisecondsPerDay));
            return QDateTime(kDayZero.addDays(static_cast<qint64>(whole)), QTime(0, 0)).addMSecs(msecs);
        }
        case Variant::Type::Byte:
        case Variant::Type::Smallint:
        case Variant::Type::Integer:
            return value.AsInteger();
        default:
            // Every Variant type not listed above comes back as an invalid QVariant.
            return QVariant();
    }
}

}  // namespace rtl
