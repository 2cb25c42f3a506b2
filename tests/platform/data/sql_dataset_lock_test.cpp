#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/fetch_stop.h"
#include "platform/data/sql_dataset.h"
#include "tests/support/sqlite_file.h"
#include "tests/support/test_sql_dataset.h"

// Two connections to one SQLite file: the dataset's, and another program's that writes with
// no busy timeout, so a read lock the dataset kept makes its write fail at once. A dataset
// holds its statement, and the lock with it, only while rows are left past those it read at
// Open.
namespace rtl {
namespace {

class SqlDataSetLockTest : public ::testing::Test {
protected:
    static constexpr const char *kReader = "sql_lock_reader";
    static constexpr const char *kWriter = "sql_lock_writer";
    static constexpr int kRows = 16384;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(vl_test::CreateItems(reader.Database(), kRows));
        query.SetName("Items");
        query.SetConnectionName(kReader);
        query.SetSql("SELECT id, name FROM items ORDER BY id");
    }
    void TearDown() override { query.Close(); }

    // The other program's write: empty when it got through, else its error.
    std::string OtherWrite() const { return vl_test::WriteFirstItem(writer.Database()); }

    QTemporaryDir dir;
    vl_test::SqliteConnection reader{kReader, dir.filePath("shared.db")};
    vl_test::SqliteConnection writer{kWriter, dir.filePath("shared.db"), "QSQLITE_BUSY_TIMEOUT=0"};
    vl_test::TestSqlDataSet query;
};

// Read whole at Open, the dataset lets others write while it stays open, wherever its
// cursor is; the writes do not reach the rows read.
TEST_F(SqlDataSetLockTest, AResultReadAtOpenLetsOtherWritersThrough) {
    query.Open();
    for (int i = 0; i < 10; ++i) query.Next();
    EXPECT_FALSE(query.HoldsStatement());
    EXPECT_EQ(OtherWrite(), "");
    {
        // A write on the dataset's own connection cannot tear the rows read either.
        QSqlQuery own(reader.Database());
        ASSERT_TRUE(own.exec("DELETE FROM items WHERE id > 100"));
    }
    EXPECT_EQ(query.RecordCount(), kRows);
    query.Last();
    EXPECT_EQ(query.FieldByName("id").AsInteger(), kRows);
}

// A result that fits the bound of Open, up to its last row, is read whole and its statement
// let go at once; one row more is not, and keeps it until the rows end.
TEST_F(SqlDataSetLockTest, AResultUpToTheBoundIsLetGoAtOpen) {
    constexpr int kBound = 100;
    query.SetReadAtOpen(kBound, TSqlDataSet::kReadAtOpenBytes);
    for (const int rows : {kBound - 1, kBound, kBound + 1, 3 * kBound}) {
        SCOPED_TRACE(rows);
        query.Close();
        query.SetSql("SELECT id, name FROM items WHERE id <= " + std::to_string(rows) + " ORDER BY id");
        query.Open();
        EXPECT_EQ(query.HoldsStatement(), rows > kBound);
        EXPECT_EQ(OtherWrite() == "", rows <= kBound);
        EXPECT_EQ(query.RecordCount(), rows);
        EXPECT_FALSE(query.HoldsStatement());
    }
}

// Past the bound of Open, the statement is held while rows are left; whatever ends the read
// lets go of it: the rows' end, EndRead, a stop, Close. After EndRead or a stop the rows kept
// are cut short, and a walk from First reads the result afresh.
TEST_F(SqlDataSetLockTest, AStatementHeldPastOpenIsLetGoWhenTheReadEnds) {
    struct Case {
        const char *what;
        std::function<void(TSqlDataSet &)> end;
        bool goesOn;
        bool cutShort;
    };
    const std::vector<Case> cases = {
        {"the rows end", [](TSqlDataSet &q) { q.Last(); }, true, false},
        {"EndRead", [](TSqlDataSet &q) { q.EndRead(); }, true, true},
        {"a stop",
         [](TSqlDataSet &q) {
             TFetchStopScope stop([] { return true; });
             EXPECT_THROW(q.Last(), EFetchCancelled);
         },
         true, true},
        {"Close", [](TSqlDataSet &q) { q.Close(); }, false, false},
    };
    query.SetReadAtOpen(100, TSqlDataSet::kReadAtOpenBytes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        query.Close();
        query.Open();
        for (int i = 0; i < 150; ++i) query.Next();
        EXPECT_TRUE(query.HoldsStatement());
        EXPECT_NE(OtherWrite(), "");
        const int recNo = query.RecNo();
        c.end(query);
        EXPECT_FALSE(query.HoldsStatement());
        EXPECT_EQ(query.ReadCutShort(), c.cutShort);
        EXPECT_EQ(OtherWrite(), "");
        if (!c.goesOn) continue;
        ASSERT_TRUE(query.Active());
        query.First();
        for (int i = 1; i < recNo; ++i) query.Next();
        EXPECT_EQ(query.FieldByName("id").AsInteger(), recNo);
        int rows = recNo;
        for (query.Next(); !query.Eof(); query.Next()) ASSERT_EQ(query.FieldByName("id").AsInteger(), ++rows);
        EXPECT_EQ(rows, kRows);
        EXPECT_FALSE(query.HoldsStatement());
    }
}

// Rows kept whole are one state of the table however it changes; rows cut short are not, so
// First reads the result afresh: a walk gives the rows as they were, or as they are, never
// the rows kept followed by the rest counted off a changed table. A bookmark of the rows
// dropped is outdated. Another program deletes the first ten items while the dataset is open.
TEST_F(SqlDataSetLockTest, AWalkFromFirstGivesOneStateOfTheTable) {
    struct Case {
        const char *what;
        int readAtOpen;
        std::function<void(TSqlDataSet &)> leave;
        int firstId;  // of the walk after the delete
    };
    const std::vector<Case> cases = {
        {"read whole at Open", kRows, [](TSqlDataSet &) {}, 1},
        {"read to the end", 100, [](TSqlDataSet &q) { q.Last(); }, 1},
        {"EndRead", 100, [](TSqlDataSet &q) { q.EndRead(); }, 11},
        {"a stop", 100,
         [](TSqlDataSet &q) {
             TFetchStopScope stop([] { return true; });
             EXPECT_THROW(q.Last(), EFetchCancelled);
         },
         11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        query.Close();
        query.SetReadAtOpen(c.readAtOpen, TSqlDataSet::kReadAtOpenBytes);
        query.Open();
        for (int i = 0; i < 150; ++i) query.Next();
        const TBookmark mark = query.GetBookmark();
        c.leave(query);
        {
            QSqlQuery other(writer.Database());
            ASSERT_TRUE(other.exec("DELETE FROM items WHERE id <= 10")) << c.what;
        }
        query.First();
        EXPECT_EQ(query.BookmarkValid(mark), c.firstId == 1);
        int id = c.firstId;
        for (; !query.Eof(); query.Next()) ASSERT_EQ(query.FieldByName("id").AsInteger(), id++);
        EXPECT_EQ(id, kRows + 1);
        QSqlQuery other(writer.Database());
        ASSERT_TRUE(
            other.exec("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 10) "
                       "INSERT INTO items SELECT n, 'item ' || n FROM r"));
    }
}

}  // namespace
}  // namespace rtl
