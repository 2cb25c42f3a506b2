#include "platform/data/sql_dataset.h"

#include <limits>
#include <map>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/codepage.h"
#include "platform/data/sql_values.h"
#include "platform/data/sqlite_step_guard.h"

namespace rtl {

namespace {

QString Upper(const QString &text) {
    return text.toUpper();
}

// The bytes a cell holds beyond its Variant: what a batch counts against kBatchBytes.
int64_t CellBytes(const QVariant &value) {
    switch (value.metaType().id()) {
        case QMetaType::QByteArray:
            return value.toByteArray().size();
        case QMetaType::QString:
            return value.toString().size();
        default:
            return 0;
    }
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
    EndQuery();
    rows_.clear();
}

void TSqlDataSet::EndQuery() {
    query_.reset();
}

std::vector<TFieldDef> TSqlDataSet::RunQuery(bool readRows) {
    QSqlDatabase db = Database();
    if (!db.isValid())
        throw Error("No database connection " +
                    (connectionName_.empty() ? std::string("(default)") : "'" + connectionName_ + "'"));
    if (!db.isOpen() && !db.open()) throw Error(FromQString(db.lastError().text()));
    if (sql_.empty()) throw Error("No SQL statement");

    auto query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    if (!query->prepare(ToQString(sql_))) throw Error(FromQString(query->lastError().text()));
    for (std::size_t i = 0; i < params_.size(); ++i)
        query->bindValue(static_cast<int>(i), ParamValue(params_[i]));
    poll_.Restart();
    {
        // Running the statement already steps it to its first row, which may take long.
        TSqliteStepGuard guard(db, poll_);
        const bool ran = query->exec();
        if (poll_.Stopped()) {
            poll_.RethrowCheckError();
            throw EFetchCancelled(Name(), 0);
        }
        if (!ran && guard.ValueTooLarge(query->lastError())) throw EValueTooLarge(Name(), "", 1);
        if (!ran) throw Error(FromQString(query->lastError().text()));
    }
    if (!query->isSelect()) throw Error("The statement returns no records");

    std::vector<TFieldDef> defs = ReadFieldDefs(db, query->record());
    if (readRows) {
        defs_ = defs;
        query_ = std::move(query);
        ReadBatch(0);
    }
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

bool TSqlDataSet::DoReadRow(int row) {
    if (row >= DoRecordCount() && query_) ReadBatch(row);
    return row < DoRecordCount();
}

void TSqlDataSet::ReadBatch(int row) {
    const QSqlDatabase db = Database();
    TSqliteStepGuard guard(db, poll_);
    const int batchEnd = row < std::numeric_limits<int>::max() - kBatchRows ? row + kBatchRows : row;
    int64_t batchBytes = 0;
    while (DoRecordCount() <= row || (DoRecordCount() < batchEnd && batchBytes < kBatchBytes)) {
        if (!query_->next()) {
            const QSqlError error = query_->lastError();
            if (poll_.Stopped()) {
                poll_.RethrowCheckError();
                throw EFetchCancelled(Name(), DoRecordCount());
            }
            if (guard.ValueTooLarge(error)) throw EValueTooLarge(Name(), "", DoRecordCount() + 1);
            if (error.isValid()) throw Error(FromQString(error.text()));
            EndQuery();
            break;
        }
        batchBytes += TakeRow();
        if (poll_.RowRead()) {
            poll_.RethrowCheckError();
            throw EFetchCancelled(Name(), DoRecordCount());
        }
    }
}

int64_t TSqlDataSet::TakeRow() {
    int64_t bytes = 0;
    std::vector<Variant> row(defs_.size(), Variant::MakeNull());
    for (std::size_t c = 0; c < defs_.size(); ++c) {
        const int column = static_cast<int>(c);
        if (query_->isNull(column)) continue;
        const QVariant value = query_->value(column);
        // Another driver hands out what it read; the limit then holds for what is kept.
        const int64_t cellBytes = CellBytes(value);
        bytes += cellBytes;
        if (cellBytes > kMaxCellBytes) throw EValueTooLarge(Name(), defs_[c].Name, DoRecordCount() + 1);
        if (!CellToVariant(value, defs_[c].DataType, row[c]))
            throw Error("'" + FromQString(value.toString()) + "' is not a valid date in field '" +
                        defs_[c].Name + "', record " + std::to_string(DoRecordCount() + 1));
    }
    rows_.push_back(std::move(row));
    return bytes;
}

Variant TSqlDataSet::DoGetValue(int row, int column) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace rtl
