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
    rows_.clear();
    ended_ = false;
    lengthBound_ = cellBytes_;
    poll_.Restart();
    defs_ = StartStatement(Database());
    ReadRows(0, readAtOpenRows_, readAtOpenBytes_);
    return defs_;
}

std::vector<TFieldDef> TSqlDataSet::DoReadFieldDefs() {
    lengthBound_ = cellBytes_;
    poll_.Restart();
    std::vector<TFieldDef> defs = StartStatement(Database());
    EndStatement();
    return defs;
}

void TSqlDataSet::DoClose() {
    EndStatement();
    rows_.clear();
    ended_ = false;
}

void TSqlDataSet::EndStatement() {
    query_.reset();
    passed_ = 0;
}

void TSqlDataSet::Stopped(int recordsRead) {
    EndStatement();
    poll_.RethrowCheckError();
    throw EFetchCancelled(Name(), recordsRead);
}

bool TSqlDataSet::RaiseLengthBound() {
    if (lengthBound_ >= rowBytes_) return false;
    lengthBound_ = rowBytes_;
    return true;
}

std::vector<TFieldDef> TSqlDataSet::StartStatement(const QSqlDatabase &db) {
    EndStatement();
    if (!db.isValid())
        throw Error("No database connection " +
                    (connectionName_.empty() ? std::string("(default)") : "'" + connectionName_ + "'"));
    QSqlDatabase open = db;
    if (!open.isOpen() && !open.open()) throw Error(FromQString(open.lastError().text()));
    if (sql_.empty()) throw Error("No SQL statement");

    for (;;) {
        auto query = std::make_unique<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(ToQString(sql_))) throw Error(FromQString(query->lastError().text()));
        for (std::size_t i = 0; i < params_.size(); ++i)
            query->bindValue(static_cast<int>(i), ParamValue(params_[i]));
        // Running the statement already steps it to its first row, which may take long (a sort
        // builds every row first).
        TSqliteStepGuard guard(db, poll_, lengthBound_);
        const bool ran = query->exec();
        if (poll_.Stopped()) Stopped(DoRecordCount());
        if (!ran && guard.ValueTooLarge(query->lastError())) {
            if (RaiseLengthBound()) continue;
            // Which record is not known: a sort refuses one before it hands out any.
            throw EValueTooLarge(Name(), "", 0, guard.Limit());
        }
        if (!ran) throw Error(FromQString(query->lastError().text()));
        if (!query->isSelect()) throw Error("The statement returns no records");
        std::vector<TFieldDef> defs = ReadFieldDefs(db, query->record());
        query_ = std::move(query);
        return defs;
    }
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
    if (row >= DoRecordCount() && !ended_) {
        poll_.Restart();
        ReadRows(row, kBatchRows, kBatchBytes);
    }
    return row < DoRecordCount();
}

void TSqlDataSet::ReadRows(int row, int rows, int64_t bytes) {
    const QSqlDatabase db = Database();
    const int end =
        row < std::numeric_limits<int>::max() - rows ? row + rows : std::numeric_limits<int>::max();
    for (;;) {
        if (ended_) return;
        if (!query_) StartStatement(db);
        TSqliteStepGuard guard(db, poll_, lengthBound_);
        if (StepRows(guard, row, end, bytes)) return;
        // The database refused a record: under the row bound the values are checked here,
        // each against the cell bound, and a row that fits is read.
        const int64_t limit = guard.Limit();
        EndStatement();
        if (!RaiseLengthBound()) throw EValueTooLarge(Name(), "", DoRecordCount() + 1, limit);
    }
}

bool TSqlDataSet::StepRows(const TSqliteStepGuard &guard, int row, int end, int64_t bytes) {
    int64_t batchBytes = 0;
    // One step past the bounds: rows that end just there (a result of exactly kReadAtOpenRows)
    // are known to end, and the statement goes now, not when the cursor asks past them. A row
    // that step finds is kept.
    for (bool within = true; within;) {
        within = DoRecordCount() <= row || (DoRecordCount() < end && batchBytes < bytes);
        if (!query_->next()) {
            const QSqlError error = query_->lastError();
            if (poll_.Stopped()) Stopped(DoRecordCount());
            if (guard.ValueTooLarge(error)) return false;
            if (error.isValid()) throw Error(FromQString(error.text()));
            EndStatement();
            ended_ = true;
            return true;
        }
        // A statement run afresh hands out the rows read already first.
        if (passed_++ >= DoRecordCount()) batchBytes += TakeRow();
        if (poll_.RowRead()) Stopped(DoRecordCount());
    }
    return true;
}

int64_t TSqlDataSet::TakeRow() {
    // What a row costs kept, beside its texts and blobs.
    int64_t bytes = static_cast<int64_t>(sizeof(std::vector<Variant>) + defs_.size() * sizeof(Variant));
    std::vector<Variant> row(defs_.size(), Variant::MakeNull());
    for (std::size_t c = 0; c < defs_.size(); ++c) {
        const int column = static_cast<int>(c);
        if (query_->isNull(column)) continue;
        const QVariant value = query_->value(column);
        // Another driver hands out what it read; the limit then holds for what is kept.
        const int64_t cellBytes = CellBytes(value);
        bytes += cellBytes;
        if (cellBytes > cellBytes_)
            throw EValueTooLarge(Name(), defs_[c].Name, DoRecordCount() + 1, cellBytes_);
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
