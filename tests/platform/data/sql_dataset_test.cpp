/*
 * Tests TSqlDataSet against a SQLite file made afresh in a temporary folder for each test. SetUp
 * registers a named Qt connection and fills its tables, and the dataset reaches that database only
 * through the connection name, so the connection must exist before any Open. Each test sets SQL or
 * a table name on the fixture's dataset, opens it and checks field types, nulls, navigation,
 * bookmarks, parameters, identifier quoting and the errors raised. TearDown closes the dataset
 * before it closes and removes the connection.
 */
#include "platform/data/sql_dataset.h"

#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/stream.h"

namespace rtl {
namespace {

// A SQLite file in a temporary folder with a table of every column kind the reports read.
class SqlDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        {
            // The block ends the local db and q handles at once, so only the dataset still uses
            // the connection when TearDown removes it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
            db.setDatabaseName(dir.filePath("data.db"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(
                q.exec("CREATE TABLE people (id INTEGER, weight REAL, name VARCHAR(20), photo BLOB, "
                       "born DATE, seen DATETIME, note TEXT)"));
            ASSERT_TRUE(
                q.exec("INSERT INTO people VALUES (1, 70.5, 'Ann', x'00ff10', '1980-02-29', "
                       "'2024-01-31 12:00:00', 'a')"));
            // Row 2 has every column but id NULL, for the null checks after the first Next in
            // MapsColumnTypesAndNulls.
            ASSERT_TRUE(q.exec("INSERT INTO people VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL)"));
            // x'' is an empty blob, not NULL: BlobFieldsGiveTheirBytes expects a size of 0 on this
            // last row.
            ASSERT_TRUE(q.exec("INSERT INTO people VALUES (3, 80, 'Cy', x'', '2000-01-01', NULL, 'c')"));
            ASSERT_TRUE(q.exec("CREATE TABLE empty (id INTEGER, name TEXT)"));
            ASSERT_TRUE(q.exec("CREATE TABLE notes (day TEXT)"));
            // 'soon' is the second row, so the declared date type fails on it and the error names
            // record 2.
            ASSERT_TRUE(q.exec("INSERT INTO notes VALUES ('2024-02-01'), ('soon')"));
            // A doubled quote inside a quoted identifier stands for one quote, so the table is
            // named odd"name.
            ASSERT_TRUE(q.exec("CREATE TABLE \"odd\"\"name\" (id INTEGER)"));
            ASSERT_TRUE(q.exec("INSERT INTO \"odd\"\"name\" VALUES (7)"));
        }
        query.SetName("Query1");
        query.SetConnectionName(kConnection);
    }
    void TearDown() override {
        query.Close();
        // Passing false fetches the connection without opening it again, so it can be closed
        // before it is removed.
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

    static constexpr const char *kConnection = "sql_dataset_test";
    QTemporaryDir dir;
    TSqlDataSet query;
};

TEST_F(SqlDataSetTest, MapsColumnTypesAndNulls) {
    // twice is an expression with no declared column type, yet the expected list gives it
    // ftInteger like id.
    query.SetSql("SELECT id, weight, name, photo, born, seen, id * 2 AS twice FROM people ORDER BY id");
    query.Open();
    ASSERT_EQ(query.RecordCount(), 3);
    const std::vector<std::pair<std::string, TFieldType>> expected = {
        {"id", TFieldType::ftInteger},   {"weight", TFieldType::ftFloat}, {"name", TFieldType::ftString},
        {"photo", TFieldType::ftBlob},   {"born", TFieldType::ftDate},    {"seen", TFieldType::ftDateTime},
        {"twice", TFieldType::ftInteger}};
    ASSERT_EQ(query.FieldCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(query.Fields(static_cast<int>(i))->FieldName(), expected[i].first);
        EXPECT_EQ(query.Fields(static_cast<int>(i))->DataType(), expected[i].second) << expected[i].first;
    }
    // The name is asked for as "ID" while the column is id: the lookup matches either case.
    EXPECT_EQ(query.FieldByName("ID").Value().VType(), Variant::Type::Integer);
    EXPECT_DOUBLE_EQ(query.FieldByName("weight").AsFloat(), 70.5);
    EXPECT_EQ(query.FieldByName("name").AsString(), "Ann");
    EXPECT_EQ(query.FieldByName("born").Value().VType(), Variant::Type::Date);
    EXPECT_DOUBLE_EQ(query.FieldByName("born").AsDateTime(), 29280.0);  // 29 Feb 1980
    EXPECT_DOUBLE_EQ(query.FieldByName("seen").AsDateTime(), 45322.5);  // 31 Jan 2024 noon
    // As text, a date field takes month/day/year with no leading zeros.
    EXPECT_EQ(query.FieldByName("born").AsString(), "2/29/1980");
    EXPECT_EQ(query.FieldByName("twice").AsInteger(), 2);

    query.Next();
    for (const char *name : {"weight", "name", "photo", "born", "seen"})
        EXPECT_TRUE(query.FieldByName(name).IsNull()) << name;
    // A NULL field reads as empty text rather than throwing.
    EXPECT_EQ(query.FieldByName("name").AsString(), "");
}

TEST_F(SqlDataSetTest, DeclaredFieldTypeReadsDateTextAndNamesABadOne) {
    query.SetSql("SELECT day FROM notes");
    // The declared type is given for "DAY" and still applies to the column day; Open converts each
    // row's text, so one bad value fails the whole Open.
    query.SetFieldType("DAY", TFieldType::ftDate);
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Query1: 'soon' is not a valid date in field 'day', record 2");
    }
    // A failed Open leaves the dataset closed, so the same object can be opened again with new
    // SQL.
    EXPECT_FALSE(query.Active());
    query.SetSql("SELECT day FROM notes WHERE day <> 'soon'");
    query.Open();
    EXPECT_EQ(query.FieldByName("day").DataType(), TFieldType::ftDate);
    // 45322.5 is noon on 31 Jan 2024 in the first test, so 45323.0 is midnight on 1 Feb 2024, the
    // row left once 'soon' is filtered out.
    EXPECT_DOUBLE_EQ(query.FieldByName("day").AsDateTime(), 45323.0);
}

TEST_F(SqlDataSetTest, BlobFieldsGiveTheirBytes) {
    // A table name instead of SQL reads every column of the table.
    query.SetTableName("people");
    query.Open();
    auto *photo = dynamic_cast<TBlobField *>(query.FindField("photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Bytes(), (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    TMemoryStream stream;
    photo->SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), (std::vector<uint8_t>{0x00, 0xff, 0x10}));
    // The same field pointer follows the current record: on row 3 it holds the empty blob.
    query.Last();
    EXPECT_EQ(photo->BlobSize(), 0);
}

TEST_F(SqlDataSetTest, EmptyTableHasFieldsButNoRecords) {
    query.SetTableName("empty");
    // Field names come from the table without opening the dataset, which stays inactive.
    EXPECT_EQ(query.GetFieldNames(), (std::vector<std::string>{"id", "name"}));
    EXPECT_FALSE(query.Active());
    query.Open();
    EXPECT_TRUE(query.Bof());
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.RecordCount(), 0);
    // With no record, a field reads as NULL.
    EXPECT_TRUE(query.FieldByName("name").IsNull());
}

TEST_F(SqlDataSetTest, BookmarksAndBothDirections) {
    query.SetSql("SELECT id FROM people ORDER BY id");
    query.Open();
    query.Next();
    TBookmark second = query.GetBookmark();
    query.Last();
    EXPECT_EQ(query.FieldByName("id").AsInteger(), 3);
    // Two steps back from row 3 reach row 1; the bookmark taken on row 2 then brings the cursor
    // back there.
    query.Prior();
    query.Prior();
    EXPECT_EQ(query.FieldByName("id").AsInteger(), 1);
    query.GotoBookmark(second);
    EXPECT_EQ(query.FieldByName("id").AsInteger(), 2);
}

TEST_F(SqlDataSetTest, ErrorsNameTheDatasetAndLeaveItClosed) {
    query.SetSql("SELECT id FROM people");
    query.Open();
    try {
        query.FieldByName("age");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Query1: Field 'age' not found");
    }
    query.Close();
    query.SetSql("SELECT * FROM nowhere");
    EXPECT_THROW(query.Open(), EDatabaseError);
    EXPECT_FALSE(query.Active());
    // A statement that yields no result set is refused by Open.
    query.SetSql("UPDATE people SET id = 0");
    EXPECT_THROW(query.Open(), EDatabaseError);

    // A connection name that was never registered makes Open throw.
    TSqlDataSet unconnected;
    unconnected.SetConnectionName("no such connection");
    unconnected.SetSql("SELECT 1");
    EXPECT_THROW(unconnected.Open(), EDatabaseError);
}

TEST_F(SqlDataSetTest, ParamsAreBoundNotSpliced) {
    query.SetSql("SELECT name FROM people WHERE name = ?");
    // The whole text is bound as one value, so it matches no name instead of widening the WHERE
    // clause; binding "Cy" finds the one row.
    query.SetParams({Variant("Ann' OR '1'='1")});
    query.Open();
    EXPECT_EQ(query.RecordCount(), 0);
    query.Close();
    query.SetParams({Variant("Cy")});
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
}

TEST_F(SqlDataSetTest, QuotedIdentifiersNameButNeverChangeAStatement) {
    QSqlDatabase db = query.Database();
    EXPECT_EQ(QuoteIdentifier(db, "people"), "\"people\"");
    EXPECT_EQ(QuoteIdentifier(db, "odd\"name"), "\"odd\"\"name\"");
    // Every quote is doubled and the whole is wrapped in quotes, so the text stays a single
    // identifier.
    EXPECT_EQ(QuoteIdentifier(db, "\"people\"; DROP TABLE people; --\""),
              "\"\"\"people\"\"; DROP TABLE people; --\"\"\"");
    // An empty name cannot be quoted and throws.
    EXPECT_THROW(QuoteIdentifier(db, ""), EDatabaseError);

    query.SetTableName("odd\"name");
    query.Open();
    EXPECT_EQ(query.FieldByName("id").AsInteger(), 7);
    query.Close();
    // The text is quoted as one table name that does not exist, so Open throws; opening people
    // afterwards still finds all 3 rows.
    query.SetTableName("people; DROP TABLE people");
    EXPECT_THROW(query.Open(), EDatabaseError);
    query.SetTableName("people");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
}

}  // namespace
}  // namespace rtl
