#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/data/dataset.h"
#include "platform/data/fetch_stop.h"
#include "platform/data/sqlite_step_guard.h"

// A dataset over the result of a SELECT on a Qt Sql connection (SQLite unless the program
// adds another driver's connection). The rows are kept, so the cursor can move both ways and
// bookmarks are row numbers whatever the driver supports. Open reads a result whole, up to
// kReadAtOpenRows rows or kReadAtOpenBytes, and lets go of its statement at once, so the
// database's read lock is held only while Open reads. A result past that bound (one without
// end, say) is read on in batches as the cursor comes to them, holding its statement until
// the rows end, the dataset closes or EndRead lets it go. Every read asks the installed fetch
// check now and then (fetch_stop.h); a stop lets go of the statement and keeps the rows read.
// Rows kept from a statement let go before they ended are the start of a state the database
// may no longer hold: First reads the result afresh (TDataSet::ReadCutShort). Bytes are
// counted as SQLite counts them (a text in UTF-8). A value over kMaxCellBytes is refused, and
// so is a record the database cannot build within kMaxRowBytes.
namespace rtl {

class TSqlDataSet : public TDataSet {
public:
    static constexpr int kReadAtOpenRows = 262144;
    static constexpr int64_t kReadAtOpenBytes = int64_t{256} << 20;
    // A batch past Open ends at this many rows or once its texts and blobs pass kBatchBytes,
    // whichever comes first (bench/engine/sql_fetch_bench.cpp).
    static constexpr int kBatchRows = 4096;
    static constexpr int64_t kBatchBytes = int64_t{16} << 20;

    explicit TSqlDataSet(TComponent *owner = nullptr) : TDataSet(owner) {}
    ~TSqlDataSet() override { Close(); }

    // A connection added with QSqlDatabase::addDatabase; empty names the default connection.
    // A connection that is not open yet is opened on first use.
    void SetConnectionName(const std::string &name) { connectionName_ = name; }
    const std::string &ConnectionName() const { return connectionName_; }

    // The statement to run. Values that come from outside belong in Params, bound to "?"
    // placeholders, never spliced into this text.
    void SetSql(const std::string &sql) { sql_ = sql; }
    const std::string &Sql() const { return sql_; }
    void SetParams(std::vector<Variant> params) { params_ = std::move(params); }

    // Selects every column of a table; the name is quoted, so any text names at most a table.
    void SetTableName(const std::string &tableName);

    // Gives a column a field type the driver cannot tell (SQLite keeps dates as text).
    void SetFieldType(const std::string &fieldName, TFieldType type);

    QSqlDatabase Database() const;

    // A statement is held: rows are left to read past those read.
    bool HoldsStatement() const { return query_ != nullptr; }

protected:
    std::vector<TFieldDef> DoOpen() override;
    void DoClose() override;
    std::vector<TFieldDef> DoReadFieldDefs() override;
    int DoRecordCount() const override { return static_cast<int>(rows_.size()); }
    bool DoReadRow(int row) override;
    void DoEndRead() override { EndStatement(); }
    bool DoReadCutShort() const override { return !ended_ && !query_; }
    Variant DoGetValue(int row, int column) const override;

    // The bounds, lowered by tests to show them on small results.
    void SetReadAtOpen(int rows, int64_t bytes) {
        readAtOpenRows_ = rows;
        readAtOpenBytes_ = bytes;
    }
    void SetSizeBounds(int64_t cellBytes, int64_t rowBytes) {
        cellBytes_ = cellBytes;
        rowBytes_ = rowBytes;
    }

private:
    // Runs the statement afresh; the rows it hands out first are those read already.
    std::vector<TFieldDef> StartStatement(const QSqlDatabase &db);
    std::vector<TFieldDef> ReadFieldDefs(const QSqlDatabase &db, const QSqlRecord &record) const;
    // Reads until row `row` is read and `rows` rows or `bytes` more are read, then one step
    // more, so that rows ending there are known to end; or until the rows end.
    void ReadRows(int row, int rows, int64_t bytes);
    // Steps the statement under the guard as ReadRows asks; false when the database refused
    // a record over the guard's length bound.
    bool StepRows(const TSqliteStepGuard &guard, int row, int end, int64_t bytes);
    // The current row of the statement onto the end of the rows read; returns the bytes of
    // its texts and blobs.
    int64_t TakeRow();
    // A read past the cell bound that the database refused goes on under the row bound; false
    // when it already does.
    bool RaiseLengthBound();
    [[noreturn]] void Stopped(int recordsRead);
    void EndStatement();

    std::string connectionName_;
    std::string sql_;
    std::vector<Variant> params_;
    std::vector<TFieldDef> forcedTypes_;
    int readAtOpenRows_ = kReadAtOpenRows;
    int64_t readAtOpenBytes_ = kReadAtOpenBytes;
    int64_t cellBytes_ = kMaxCellBytes;
    int64_t rowBytes_ = kMaxRowBytes;
    // The length bound the database steps under: the cell bound, or the row bound once the
    // database refused a record under the cell bound.
    int64_t lengthBound_ = kMaxCellBytes;
    // The statement while rows are left to read and it is held; `passed_` counts the rows it
    // has handed out.
    std::unique_ptr<QSqlQuery> query_;
    int passed_ = 0;
    bool ended_ = false;
    std::vector<TFieldDef> defs_;
    TFetchPoll poll_;
    std::vector<std::vector<Variant>> rows_;
};

// The identifier (a table or field name from a report) quoted for the connection's driver:
// the whole text is one name, its closing quote characters are doubled, so it can name a
// table or column but never change what a statement does. Raises EDatabaseError for an
// empty name or one with a NUL character.
std::string QuoteIdentifier(const QSqlDatabase &database, const std::string &identifier);

}  // namespace rtl
