#include "platform/data/sql_dataset.h"

#include <map>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/codepage.h"
#include "platform/data/sql_values.h"

namespace rtl {

namespace {

QString Upper(const QString &text) {
    return text.toUpper();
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
    for (std::size_t i = 0; i < params_.size(); ++i)
        query.bindValue(static_cast<int>(i), ParamValue(params_[i]));
    if (!query.exec()) throw Error(FromQString(query.lastError().text()));
    if (!query.isSelect()) throw Error("The statement returns no records");

    std::vector<TFieldDef> defs = ReadFieldDefs(db, query.record());
    if (readRows) ReadRows(query, defs);
    return defs;
}

std::vector<TFieldDef> TSqlDataSet::ReadFieldDefs(const QSqlDatabase &db, const QSqlRecord &record) const {
    // SQLite tells a column's declared type only through its table; other drivers report
    // typed values and need no declarations.
    const bool sqlite = db.driverName().startsWith("QSQLITE");
    std::map<QString, std::map<QString, QString>> declaredByTable;  // table -> upper column -> type
    auto declaredType = [&](const QSqlField &field) -> QString {
        if (!sqlite || field.tableName().isEmpty()) return {};
        auto table = declaredByTable.find(field.tableName());
        if (table == declaredByTable.end()) {
            std::map<QString, QString> columns;
            QSqlQuery info(db);
            const std::string quoted = QuoteIdentifier(db, FromQString(field.tableName()));
            if (info.exec(ToQString("PRAGMA table_info(" + quoted + ")")))
                while (info.next()) columns[Upper(info.value(1).toString())] = info.value(2).toString();
            table = declaredByTable.emplace(field.tableName(), std::move(columns)).first;
        }
        auto column = table->second.find(Upper(field.name()));
        return column == table->second.end() ? QString() : column->second;
    };

    std::vector<TFieldDef> defs;
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField field = record.field(c);
        TFieldDef def{FromQString(field.name()), FieldTypeOf(field.metaType(), declaredType(field))};
        for (const TFieldDef &forced : forcedTypes_)
            if (Upper(ToQString(forced.Name)) == Upper(field.name())) def.DataType = forced.DataType;
        defs.push_back(std::move(def));
    }
    return defs;
}

void TSqlDataSet::ReadRows(QSqlQuery &query, const std::vector<TFieldDef> &defs) {
    rows_.clear();
    while (query.next()) {
        std::vector<Variant> row(defs.size(), Variant::MakeNull());
        for (std::size_t c = 0; c < defs.size(); ++c) {
            const int column = static_cast<int>(c);
            if (query.isNull(column)) continue;
            const QVariant value = query.value(column);
            if (!CellToVariant(value, defs[c].DataType, row[c]))
                throw Error("'" + FromQString(value.toString()) + "' is not a valid date in field '" +
                            defs[c].Name + "', record " + std::to_string(rows_.size() + 1));
        }
        rows_.push_back(std::move(row));
    }
    if (query.lastError().isValid()) throw Error(FromQString(query.lastError().text()));
}

Variant TSqlDataSet::DoGetValue(int row, int column) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace rtl
