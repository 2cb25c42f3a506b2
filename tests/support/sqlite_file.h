#pragma once

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <string>

// SQLite files the data tests write, reached through named connections as a report reaches
// its database.
namespace vl_test {

// A named connection to a SQLite file, open while the object lives. The name is free again
// afterwards, for the next test to add; the datasets over the connection close before it goes.
class SqliteConnection {
public:
    SqliteConnection(const char *name, const QString &fileName, const QString &options = {})
        : name_(QString::fromLatin1(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(fileName);
        db.setConnectOptions(options);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~SqliteConnection() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

// Makes the table "items" of `rows` rows: ids 1 to rows, named "item 1" and on. False when
// SQLite refused it.
inline bool CreateItems(const QSqlDatabase &db, int rows) {
    QSqlQuery q(db);
    return q.exec("CREATE TABLE items (id INTEGER, name TEXT)") &&
           q.exec(QString("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT %1) "
                          "INSERT INTO items SELECT n, 'item ' || n FROM r")
                      .arg(rows));
}

// A write to the first of the items, as another program makes it: empty when it got through,
// else its error. On a connection with no busy timeout it fails at once where a reader holds
// the file's read lock.
inline std::string WriteFirstItem(const QSqlDatabase &db) {
    QSqlQuery q(db);
    if (q.exec("UPDATE items SET name = name || '' WHERE id = 1")) return {};
    return q.lastError().text().toStdString();
}

}  // namespace vl_test
