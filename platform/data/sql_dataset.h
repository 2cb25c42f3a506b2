#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/data/dataset.h"
#include "platform/data/fetch_stop.h"

// A dataset over the result of a SELECT on a Qt Sql connection (SQLite unless the program
// adds another driver's connection). The rows are read forward in batches as the cursor comes
// to them, and kept, so the cursor can move both ways and bookmarks are row numbers whatever
// the driver supports. A result of a few thousand rows is read whole on Open, as before; a
// result without end costs only the rows the cursor has passed and one batch. Every read asks
// the installed fetch check now and then (fetch_stop.h), and refuses a value over
// kMaxCellBytes.
namespace rtl {

class TSqlDataSet : public TDataSet {
public:
    // A batch ends at this many rows or once its texts and blobs pass kBatchBytes, whichever
    // comes first (bench/engine/sql_fetch_bench.cpp).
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

protected:
    std::vector<TFieldDef> DoOpen() override;
    void DoClose() override;
    std::vector<TFieldDef> DoReadFieldDefs() override { return RunQuery(false); }
    int DoRecordCount() const override { return static_cast<int>(rows_.size()); }
    bool DoReadRow(int row) override;
    Variant DoGetValue(int row, int column) const override;

private:
    std::vector<TFieldDef> RunQuery(bool readRows);
    std::vector<TFieldDef> ReadFieldDefs(const QSqlDatabase &db, const QSqlRecord &record) const;
    // Reads one batch that reaches row `row` at least; ends the query when the rows end.
    void ReadBatch(int row);
    // The current row of the query onto the end of the rows read; returns the bytes of its
    // texts and blobs.
    int64_t TakeRow();
    void EndQuery();

    std::string connectionName_;
    std::string sql_;
    std::vector<Variant> params_;
    std::vector<TFieldDef> forcedTypes_;
    // Open while rows are left to read.
    std::unique_ptr<QSqlQuery> query_;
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
