#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <QSqlDriver>

#include "platform/data/fetch_stop.h"
#include "platform/data/sql_dataset.h"
#include "platform/data/sqlite_step_guard.h"
#include "tests/support/sqlite_file.h"
#include "tests/support/test_sql_dataset.h"

// Results a report cannot read whole: views over a recursive query that, for a report, never
// ends, one whose first row takes as long, and values larger than a report can hold. The
// views stop at three million rows, and every read runs under a fetch check that stops it
// after a bounded number of questions, so a read that ignored its bounds fails the test
// instead of running away.
namespace rtl {
namespace {

constexpr const char *kEndless =
    "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 3000000)";

class SqlDataSetBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        {
            QSqlQuery q(db.Database());
            const std::string endless = kEndless;
            const std::vector<std::string> statements = {
                "CREATE VIEW endless AS " + endless + " SELECT n FROM r",
                // Its one row takes seconds: the step is stopped from inside SQLite.
                "CREATE VIEW endless_max AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                "LIMIT 200000000) SELECT max(n) AS n FROM r",
                "CREATE VIEW numbers AS " + endless + " SELECT n, 'row ' || n AS name FROM r LIMIT 10000",
                "CREATE VIEW late_bad_date AS " + endless +
                    " SELECT CASE WHEN n = 9000 THEN 'soon' ELSE '2024-02-01' END AS day FROM r LIMIT 10000",
            };
            for (const std::string &statement : statements)
                ASSERT_TRUE(q.exec(QString::fromStdString(statement)));
        }
        query.SetName("Query1");
        query.SetConnectionName(kConnection);
        // Past one batch the rows are read as the cursor comes to them.
        query.SetReadAtOpen(TSqlDataSet::kBatchRows, TSqlDataSet::kReadAtOpenBytes);
    }
    void TearDown() override { query.Close(); }

    // A fetch check that asks to stop at its `stopAt`-th question; `questions` counts them.
    TFetchStopCheck StopAt(int stopAt) {
        return [this, stopAt] { return ++questions >= stopAt; };
    }

    static constexpr const char *kConnection = "sql_dataset_bounds_test";
    // Enough questions for the reads that should finish: a check every 1,024 rows at most.
    static constexpr int kSafetyNet = 200;
    QTemporaryDir dir;
    vl_test::SqliteConnection db{kConnection, dir.filePath("endless.db")};
    vl_test::TestSqlDataSet query;
    int questions = 0;
};

TEST_F(SqlDataSetBoundsTest, AnEndlessResultIsReadOnlyAsFarAsTheCursorGoes) {
    TFetchStopScope net(StopAt(kSafetyNet));
    query.SetTableName("endless");
    query.Open();
    TField &n = query.FieldByName("n");
    EXPECT_EQ(n.AsInteger(), 1);
    const int far = 3 * TSqlDataSet::kBatchRows + 10;
    for (int i = 1; i < far; ++i) query.Next();
    EXPECT_EQ(n.AsInteger(), far);
    EXPECT_FALSE(query.Eof());

    // Back over a batch boundary and to a bookmark of the first batch: the rows passed stay.
    const TBookmark second = [&] {
        query.First();
        query.Next();
        return query.GetBookmark();
    }();
    for (int i = 0; i < far; ++i) query.Next();
    for (int i = 0; i < TSqlDataSet::kBatchRows; ++i) query.Prior();
    EXPECT_EQ(n.AsInteger(), far + 2 - TSqlDataSet::kBatchRows);
    query.GotoBookmark(second);
    EXPECT_EQ(n.AsInteger(), 2);
    EXPECT_LT(questions, kSafetyNet);
}

TEST_F(SqlDataSetBoundsTest, AResultOfManyBatchesReadsAsBefore) {
    TFetchStopScope net(StopAt(kSafetyNet));
    query.SetTableName("numbers");
    query.Open();
    int rows = 0;
    for (; !query.Eof(); query.Next()) {
        ++rows;
        ASSERT_EQ(query.FieldByName("name").AsString(), "row " + std::to_string(rows));
    }
    EXPECT_EQ(rows, 10000);
    EXPECT_EQ(query.RecordCount(), 10000);
    query.Last();
    EXPECT_EQ(query.FieldByName("n").AsInteger(), 10000);
    EXPECT_FALSE(query.IsEmpty());
}

// A bad value the first batch did not reach is reported when the cursor comes to it, with
// its record, and the dataset is closed as a failed Open leaves it.
TEST_F(SqlDataSetBoundsTest, AnErrorInALaterBatchNamesItsRecordAndClosesTheDataset) {
    TFetchStopScope net(StopAt(kSafetyNet));
    query.SetTableName("late_bad_date");
    query.SetFieldType("day", TFieldType::ftDate);
    query.Open();
    try {
        while (!query.Eof()) query.Next();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "Query1: 'soon' is not a valid date in field 'day', record 9000");
    }
    EXPECT_FALSE(query.Active());
}

// The check stops rows that come for ever (between rows) and a first row that never comes
// (inside SQLite's step). A stop at Open leaves the dataset closed and a new Open starts
// afresh; a stop after it keeps the dataset on its record with the rows read, lets go of the
// statement, and a later read goes on after the rows read.
TEST_F(SqlDataSetBoundsTest, TheFetchCheckStopsAnEndlessReadAndKeepsTheRowsRead) {
    struct Case {
        const char *table;
        std::function<void(TSqlDataSet &)> read;  // null: the stop comes at Open
    };
    const std::vector<Case> cases = {
        {"endless", [](TSqlDataSet &q) { q.RecordCount(); }},
        {"endless", [](TSqlDataSet &q) { q.Last(); }},
        {"endless",
         [](TSqlDataSet &q) {
             for (int i = 0; i < 1000 * TFetchPoll::kRowsBetweenChecks; ++i) q.Next();
         }},
        {"endless_max", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        query.Close();
        query.SetTableName(c.table);
        if (c.read) {
            TFetchStopScope net(StopAt(kSafetyNet));
            query.Open();
        }
        questions = 0;
        {
            TFetchStopScope cancel(StopAt(3));
            try {
                if (c.read)
                    c.read(query);
                else
                    query.Open();
                FAIL() << "no cancel";
            } catch (const EFetchCancelled &e) {
                EXPECT_EQ(e.DataSetName(), "Query1");
                EXPECT_LE(e.RecordsRead(), 3 * TFetchPoll::kRowsBetweenChecks + 2 * TSqlDataSet::kBatchRows);
            }
            EXPECT_EQ(questions, 3);
        }
        EXPECT_FALSE(query.HoldsStatement());
        if (!c.read) {
            EXPECT_FALSE(query.Active());
            continue;
        }
        ASSERT_TRUE(query.Active());
        const int recNo = query.RecNo();
        EXPECT_EQ(query.FieldByName("n").AsInteger(), recNo);
        // The read goes on: the statement runs afresh and passes over the rows read.
        TFetchStopScope net(StopAt(kSafetyNet));
        for (int i = 0; i < TSqlDataSet::kBatchRows + 5; ++i) query.Next();
        EXPECT_EQ(query.FieldByName("n").AsInteger(), recNo + TSqlDataSet::kBatchRows + 5);
        EXPECT_EQ(query.RecNo(), recNo + TSqlDataSet::kBatchRows + 5);
    }
    TFetchStopScope net(StopAt(kSafetyNet));
    query.Close();
    query.SetTableName("endless");
    query.Open();
    EXPECT_EQ(query.FieldByName("n").AsInteger(), 1);
}

// A check that fails (its window is gone) stops the read as well, and its error reaches the
// caller after SQLite's step has returned rather than through it.
TEST_F(SqlDataSetBoundsTest, AnErrorOfTheCheckStopsTheReadAndReachesTheCaller) {
    for (const char *table : {"endless", "endless_max"}) {
        SCOPED_TRACE(table);
        questions = 0;
        query.SetTableName(table);
        TFetchStopScope failing([this]() -> bool {
            if (++questions == 2) throw std::runtime_error("window gone");
            return questions > 2;
        });
        try {
            query.Open();
            query.RecordCount();
            FAIL() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_STREQ(e.what(), "Query1: window gone");
        }
        EXPECT_FALSE(query.Active());
    }
}

// A value over the cell bound is refused with its record and field, a record SQLite will not
// build within the row bound with its record where SQLite tells it; a value at the limit still
// reads whole.
TEST_F(SqlDataSetBoundsTest, AValueOverTheLimitIsRefusedWithItsRecord) {
    TFetchStopScope net(StopAt(kSafetyNet));
    const std::string overLimit = std::to_string(kMaxCellBytes + 1);
    // Record 0: SQLite refused a record before it handed out the first row, so which one is
    // not known; no field: the record as a whole was refused.
    struct Case {
        std::string sql;
        int record;
        std::string field;
        int64_t limit;
    };
    const std::vector<Case> cases = {
        {"SELECT zeroblob(500000000) AS body", 0, "", kMaxRowBytes},
        {"SELECT replace(hex(zeroblob(" + std::to_string(kMaxCellBytes / 2 + 1) + ")), '0', 'x') AS body", 1,
         "body", kMaxCellBytes},
        {"SELECT 'a' AS body UNION ALL SELECT 'b' UNION ALL SELECT zeroblob(" + overLimit + ")", 3, "body",
         kMaxCellBytes},
        {"SELECT n AS body FROM numbers WHERE n <= 5000 UNION ALL SELECT zeroblob(" + overLimit + ")", 5001,
         "body", kMaxCellBytes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        query.SetSql(c.sql);
        try {
            query.Open();
            while (!query.Eof()) query.Next();
            FAIL() << "no error";
        } catch (const EValueTooLarge &e) {
            EXPECT_EQ(e.DataSetName(), "Query1");
            EXPECT_EQ(e.Record(), c.record);
            EXPECT_EQ(e.FieldName(), c.field);
            EXPECT_EQ(e.LimitBytes(), c.limit);
        }
        EXPECT_FALSE(query.Active());
    }

    // SQLite 3.40's printf gives Null, rather than an error, for a result over the limit.
    query.SetSql("SELECT printf('%.*c', " + overLimit + ", 'x') AS body");
    try {
        query.Open();
        EXPECT_TRUE(query.FieldByName("body").IsNull());
    } catch (const EValueTooLarge &e) {
        EXPECT_EQ(e.FieldName(), "body");
    }
    query.Close();

    query.SetSql("SELECT zeroblob(" + std::to_string(kMaxCellBytes) + ") AS body, " +
                 "replace(hex(zeroblob(1000000)), '0', 'x') AS text");
    query.Open();
    EXPECT_EQ(static_cast<int64_t>(query.FieldByName("body").AsString().size()), kMaxCellBytes);
    EXPECT_EQ(query.FieldByName("text").AsString(), std::string(2000000, 'x'));
    query.Close();
}

// A sort builds each row whole, so SQLite bounds a sorted row, not its values: a row whose
// values each fit is read, even when together they pass the cell bound; a value over the
// cell bound is named with its field and record, also a text whose characters are fewer than
// the bound's bytes; a row SQLite refuses under the row bound is named as a record. The
// bounds are lowered to 1 MB a value and 2 MB a row.
TEST_F(SqlDataSetBoundsTest, ASortedRowIsBoundedAsARowAndItsValuesEach) {
    TFetchStopScope net(StopAt(kSafetyNet));
    constexpr int64_t kCell = int64_t{1} << 20;
    constexpr int64_t kRow = int64_t{2} << 20;
    query.SetSizeBounds(kCell, kRow);
    {
        QSqlQuery q(query.Database());
        ASSERT_TRUE(q.exec("CREATE TABLE v (id INTEGER, a BLOB, b BLOB, c BLOB)"));
        ASSERT_TRUE(q.exec("INSERT INTO v SELECT n, x'01', x'02', x'03' FROM numbers WHERE n <= 5000"));
    }
    struct Case {
        const char *last;  // the values of record 5,001 (sorted last)
        int record;        // -1: read
        const char *field;
        int64_t limit;
    };
    const std::vector<Case> cases = {
        {"zeroblob(700000), zeroblob(600000), x'03'", -1, "", 0},
        {"zeroblob(1100000), x'02', x'03'", 5001, "a", kCell},
        // 700,000 two-byte letters: 1.4 MB.
        {"replace(hex(zeroblob(350000)), '0', '\xC3\xA9'), x'02', x'03'", 5001, "a", kCell},
        {"zeroblob(900000), zeroblob(900000), zeroblob(900000)", 0, "", kRow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        {
            QSqlQuery q(query.Database());
            ASSERT_TRUE(q.exec("DELETE FROM v WHERE id = 5001"));
            ASSERT_TRUE(q.exec(QString("INSERT INTO v VALUES (5001, %1)").arg(c.last)));
        }
        query.SetSql("SELECT * FROM v ORDER BY id DESC");
        try {
            query.Open();
            EXPECT_EQ(c.record, -1);
            EXPECT_EQ(query.FieldByName("id").AsInteger(), 5001);
            EXPECT_EQ(query.FieldByName("a").AsString().size(), 700000u);
            EXPECT_EQ(query.FieldByName("b").AsString().size(), 600000u);
            query.Last();
            EXPECT_EQ(query.RecordCount(), 5001);
        } catch (const EValueTooLarge &e) {
            EXPECT_EQ(e.Record(), c.record == 5001 ? 1 : c.record);
            EXPECT_EQ(e.FieldName(), c.field);
            EXPECT_EQ(e.LimitBytes(), c.limit);
        }
        query.Close();
        // Ascending, the row comes last: its record number is 5,001.
        query.SetSql("SELECT * FROM v ORDER BY id");
        try {
            query.Open();
            query.Last();
            EXPECT_EQ(c.record, -1);
            EXPECT_EQ(query.FieldByName("b").AsString().size(), 600000u);
        } catch (const EValueTooLarge &e) {
            EXPECT_EQ(e.Record(), c.record);
            EXPECT_EQ(e.FieldName(), c.field);
        }
        query.Close();
    }
}

// Open reads a result whole while its texts fit the bound in bytes: twenty texts of 60,000
// characters each fit 2 MB in ASCII (1.2 MB) but not in two-byte letters (2.4 MB), which are
// left past Open with the statement held for them.
TEST_F(SqlDataSetBoundsTest, TheBoundOfOpenCountsTheBytesOfTexts) {
    TFetchStopScope net(StopAt(kSafetyNet));
    query.SetReadAtOpen(1000, int64_t{2} << 20);
    for (const char *letter : {"x", "\xC3\xA9"}) {
        const bool ascii = letter[1] == '\0';
        SCOPED_TRACE(ascii ? "ASCII" : "two-byte letters");
        query.Close();
        query.SetSql(std::string("SELECT n, replace(hex(zeroblob(30000)), '0', '") + letter +
                     "') AS t FROM numbers WHERE n <= 20");
        query.Open();
        EXPECT_EQ(query.HoldsStatement(), !ascii);
        EXPECT_EQ(query.RecordCount(), 20);
        EXPECT_FALSE(query.HoldsStatement());
        EXPECT_EQ(query.FieldByName("t").AsString().size(), ascii ? 60000u : 120000u);
    }
}

// The connection keeps its own settings once a read is done: the length limit holds only
// while the dataset steps its statement, a lower limit of the program's holds during the
// read, and a progress handler the program set goes on being called and stays set.
TEST_F(SqlDataSetBoundsTest, TheConnectionKeepsItsLimitsOutsideARead) {
    TFetchStopScope net(StopAt(kSafetyNet));
    query.SetTableName("numbers");
    query.Open();
    QSqlQuery plain(query.Database());
    ASSERT_TRUE(plain.exec(QString("SELECT length(zeroblob(%1))").arg(kMaxCellBytes + 1)));
    ASSERT_TRUE(plain.next());
    EXPECT_EQ(plain.value(0).toLongLong(), kMaxCellBytes + 1);
    plain.finish();
    query.Close();

    sqlite3 *handle = *static_cast<sqlite3 *const *>(query.Database().driver()->handle().constData());
    const int previous = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 1000000);
    int calls = 0;
    SetSqliteProgressHandler(
        query.Database(), 100, [](void *count) { return ++*static_cast<int *>(count), 0; }, &calls);
    query.SetSql("SELECT zeroblob(2000000) AS body");
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EValueTooLarge &e) {
        EXPECT_EQ(e.LimitBytes(), 1000000);
    }
    query.SetTableName("numbers");
    query.Open();
    EXPECT_GT(calls, 0);
    EXPECT_EQ(sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, -1), 1000000);
    const int callsAfterRead = calls;
    ASSERT_TRUE(plain.exec("SELECT count(*) FROM numbers"));
    EXPECT_GT(calls, callsAfterRead);
    SetSqliteProgressHandler(query.Database(), 0, nullptr, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, previous);
}

}  // namespace
}  // namespace rtl
