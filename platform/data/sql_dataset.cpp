#include "platform/data/sql_dataset.h"

#include <algorithm>
#include <limits>
#include <map>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include "platform/codepage.h"

namespace rtl {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

QString Upper(const QString &text) {
    return text.toUpper();
}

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

// SQLite reports every value by its storage class and keeps no date type, so the column's
// declared type decides, read with SQLite's own affinity rules plus the usual date names.
TFieldType TypeOfDeclaration(const QString &declared, TFieldType fallback) {
    const QString d = Upper(declared);
    if (d.contains("BIGINT") || d.contains("INT8")) return TFieldType::ftLargeint;
    if (d.contains("INT")) return TFieldType::ftInteger;
    if (d.contains("BOOL")) return TFieldType::ftBoolean;
    if (d.contains("DATETIME") || d.contains("TIMESTAMP")) return TFieldType::ftDateTime;
    if (d.contains("DATE")) return TFieldType::ftDate;
    if (d.contains("TIME")) return TFieldType::ftTime;
    if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT")) return TFieldType::ftString;
    if (d.contains("BLOB")) return TFieldType::ftBlob;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUMERIC") ||
        d.contains("DECIMAL"))
        return TFieldType::ftFloat;
    return fallback;
}

TDateTime DateToDays(const QDate &date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

TDateTime TimeToFraction(const QTime &time) {
    return time.msecsSinceStartOfDay() / kMillisecondsPerDay;
}

// Dates stored as text in ISO form ("2024-01-31", "2024-01-31 10:20:30", "10:20:30").
bool ParseDateText(const QString &text, TFieldType type, TDateTime &value) {
    const QString t = text.trimmed();
    if (type == TFieldType::ftTime) {
        QTime time = QTime::fromString(t, Qt::ISODateWithMs);
        if (!time.isValid()) return false;
        value = TimeToFraction(time);
        return true;
    }
    QString iso = t;
    if (iso.size() > 10 && iso[10] == ' ') iso[10] = 'T';
    if (iso.size() > 10) {
        const QDateTime dateTime = QDateTime::fromString(iso, Qt::ISODateWithMs);
        if (!dateTime.isValid()) return false;
        value = DateToDays(dateTime.date()) + TimeToFraction(dateTime.time());
        return true;
    }
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    if (!date.isValid()) return false;
    value = DateToDays(date);
    return true;
}

Variant IntegerVariant(qlonglong value) {
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int>(value));
    return Variant(static_cast<double>(value));
}

}  // namespace

std::string QuoteIdentifier(const QSqlDatabase &database, const std::string &identifier) {
    if (identifier.empty()) throw EDatabaseError("Empty table or field name");
    if (identifier.find('\0') != std::string::npos)
        throw EDatabaseError("Invalid character in the name '" + identifier.substr(0, identifier.find('\0')) +
                             "'");
    // The driver shows its quote characters on a plain name; the escaping is done here, since
    // drivers pass a text that already begins and ends with a quote through unchanged.
    QString open = "\"", close = "\"";
    if (const QSqlDriver *driver = database.driver()) {
        const QString probe = driver->escapeIdentifier("x", QSqlDriver::FieldName);
        if (probe.size() == 3 && probe[1] == 'x') {
            open = probe.left(1);
            close = probe.right(1);
        }
    }
    QString name = ToQString(identifier);
    name.replace(close, close + close);
    return FromQString(open + name + close);
}

void TSqlDataSet::SetTableName(const std::string &tableName) {
    sql_ = "SELECT * FROM " + QuoteIdentifier(Database(), tableName);
    params_.clear();
}

void TSqlDataSet::SetFieldType(const std::string &fieldName, TFieldType type) {
    forcedTypes_.push_back(TFieldDef{fieldName, type});
}

QSqlDatabase TSqlDataSet::Database() const {
    return QSqlDatabase::database(
        connectionName_.empty() ? QString(QSqlDatabase::defaultConnection) : ToQString(connectionName_),
        false);
}

std::vector<TFieldDef> TSqlDataSet::DoOpen() {
    return RunQuery(true);
}

void TSqlDataSet::DoClose() {
    rows_.clear();
}

std::vector<TFieldDef> TSqlDataSet::RunQuery(bool readRows) {
    QSqlDatabase db = Database();
    if (!db.isValid())
        throw Error("No database connection " +
                    (connectionName_.empty() ? std::string("(default)") : "'" + connectionName_ + "'"));
    if (!db.isOpen() && !db.open()) throw Error(FromQString(db.lastError().text()));
    if (sql_.empty()) throw Error("No SQL statement");

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(ToQString(sql_))) throw Error(FromQString(query.lastError().text()));
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const Variant &p = params_[i];
        QVariant value;
        if (p.IsString())
            value = ToQString(p.AsString());
        else if (p.VType() == Variant::Type::Boolean)
            value = p.AsBoolean();
        else if (p.VType() == Variant::Type::Double || p.VType() == Variant::Type::Date)
            value = p.AsDouble();
        else if (p.IsOrdinal())
            value = p.AsInteger();
        query.bindValue(static_cast<int>(i), value);
    }
    if (!query.exec()) throw Error(FromQString(query.lastError().text()));
    if (!query.isSelect()) throw Error("The statement returns no records");

    const QSqlRecord record = query.record();
    std::map<QString, std::map<QString, QString>> declaredByTable;  // table -> upper column -> type
    const bool sqlite = db.driverName().startsWith("QSQLITE");
    std::vector<TFieldDef> defs;
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField field = record.field(c);
        TFieldType type = TypeOfMetaType(field.metaType());
        if (sqlite && !field.tableName().isEmpty()) {
            auto found = declaredByTable.find(field.tableName());
            if (found == declaredByTable.end()) {
                std::map<QString, QString> columns;
                QSqlQuery info(db);
                const std::string table = FromQString(field.tableName());
                if (info.exec(ToQString("PRAGMA table_info(" + QuoteIdentifier(db, table) + ")")))
                    while (info.next()) columns[Upper(info.value(1).toString())] = info.value(2).toString();
                found = declaredByTable.emplace(field.tableName(), std::move(columns)).first;
            }
            auto column = found->second.find(Upper(field.name()));
            if (column != found->second.end()) type = TypeOfDeclaration(column->second, type);
        }
        TFieldDef def{FromQString(field.name()), type};
        for (const TFieldDef &forced : forcedTypes_)
            if (Upper(ToQString(forced.Name)) == Upper(field.name())) def.DataType = forced.DataType;
        defs.push_back(std::move(def));
    }
    if (!readRows) return defs;

    rows_.clear();
    int rowNumber = 0;
    while (query.next()) {
        ++rowNumber;
        std::vector<Variant> row;
        row.reserve(defs.size());
        for (std::size_t c = 0; c < defs.size(); ++c) {
            const int column = static_cast<int>(c);
            if (query.isNull(column)) {
                row.push_back(Variant::MakeNull());
                continue;
            }
            const QVariant value = query.value(column);
            switch (defs[c].DataType) {
                case TFieldType::ftInteger:
                case TFieldType::ftLargeint:
                    row.push_back(IntegerVariant(value.toLongLong()));
                    break;
                case TFieldType::ftFloat:
                    row.push_back(Variant(value.toDouble()));
                    break;
                case TFieldType::ftBoolean:
                    row.push_back(Variant(value.toBool()));
                    break;
                case TFieldType::ftDate:
                case TFieldType::ftTime:
                case TFieldType::ftDateTime: {
                    TDateTime date = 0;
                    if (value.metaType().id() == QMetaType::QDate)
                        date = DateToDays(value.toDate());
                    else if (value.metaType().id() == QMetaType::QDateTime)
                        date =
                            DateToDays(value.toDateTime().date()) + TimeToFraction(value.toDateTime().time());
                    else if (value.metaType().id() == QMetaType::QTime)
                        date = TimeToFraction(value.toTime());
                    else if (!ParseDateText(value.toString(), defs[c].DataType, date))
                        throw Error("'" + FromQString(value.toString()) + "' is not a valid date in field '" +
                                    defs[c].Name + "', record " + std::to_string(rowNumber));
                    row.push_back(Variant::FromDate(date));
                    break;
                }
                case TFieldType::ftBlob: {
                    const QByteArray bytes = value.toByteArray();
                    row.push_back(
                        Variant(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
                    break;
                }
                default:
                    row.push_back(Variant(FromQString(value.toString())));
                    break;
            }
        }
        rows_.push_back(std::move(row));
    }
    if (query.lastError().isValid()) throw Error(FromQString(query.lastError().text()));
    return defs;
}

Variant TSqlDataSet::DoGetValue(int row, int column) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace rtl
