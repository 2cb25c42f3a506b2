#pragma once

#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/data/dataset.h"

// A dataset over the result of a SELECT on a Qt Sql connection (SQLite unless the program
// adds another driver's connection). The rows are read on Open and kept, so the cursor can
// move both ways and bookmarks are row numbers whatever the driver supports.
namespace rtl {

class TSqlDataSet : public TDataSet {
public:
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
    Variant DoGetValue(int row, int column) const override;

private:
    std::vector<TFieldDef> RunQuery(bool readRows);
    std::vector<TFieldDef> ReadFieldDefs(const QSqlDatabase &db, const QSqlRecord &record) const;
    void ReadRows(QSqlQuery &query, const std::vector<TFieldDef> &defs);

    std::string connectionName_;
    std::string sql_;
    std::vector<Variant> params_;
    std::vector<TFieldDef> forcedTypes_;
    std::vector<std::vector<Variant>> rows_;
};

// The identifier (a table or field name from a report) quoted for the connection's driver:
// the whole text is one name, its closing quote characters are doubled, so it can name a
// table or column but never change what a statement does. Raises EDatabaseError for an
// empty name or one with a NUL character.
std::string QuoteIdentifier(const QSqlDatabase &database, const std::string &identifier);

}  // namespace rtl
