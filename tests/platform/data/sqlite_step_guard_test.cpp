#include "platform/data/sqlite_step_guard.h"

#include <gtest/gtest.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "platform/data/fetch_stop.h"
#include "platform/data/sql_dataset.h"
#include "tests/support/sqlite_file.h"

namespace rtl {
namespace {

constexpr const char *kGuardConnection = "sqlite_step_guard_test";

sqlite3 *HandleOf(const QSqlDatabase &db) {
    return *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
}

int CountCall(void *calls) {
    ++*static_cast<int *>(calls);
    return 0;
}

// Reads a few thousand rows through a dataset and a plain query on the connection: each
// steps long enough for a progress handler set on it to be called.
void ReadOn(const QSqlDatabase &db) {
    TSqlDataSet query;
    query.SetConnectionName(kGuardConnection);
    query.SetSql(
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 5000) SELECT n FROM r");
    query.Open();
    EXPECT_EQ(query.RecordCount(), 5000);
    query.Close();
    QSqlQuery plain(db);
    EXPECT_TRUE(
        plain.exec("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 5000) "
                   "SELECT count(*) FROM r"));
}

// A handler set, removed and set again on a connection is called by its reads; once the
// connection closes, it is forgotten. The next connection is opened until SQLite gives it the
// address of the closed one, where the old handler, with its argument, must not come back.
TEST(SqliteStepGuardTest, AProgressHandlerIsForgottenWhenItsConnectionCloses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int calls = 0;
    uintptr_t closedAddress = 0;
    {
        vl_test::SqliteConnection first(kGuardConnection, dir.filePath("first.db"));
        SetSqliteProgressHandler(first.Database(), 10, CountCall, &calls);
        SetSqliteProgressHandler(first.Database(), 0, nullptr, nullptr);
        ReadOn(first.Database());
        EXPECT_EQ(calls, 0);
        SetSqliteProgressHandler(first.Database(), 10, CountCall, &calls);
        ReadOn(first.Database());
        EXPECT_GT(calls, 0);
        closedAddress = reinterpret_cast<uintptr_t>(HandleOf(first.Database()));
    }
    const int callsWhenClosed = calls;
    bool reused = false;
    for (int attempt = 0; attempt < 20 && !reused; ++attempt) {
        vl_test::SqliteConnection next(kGuardConnection, dir.filePath("next.db"));
        reused = reinterpret_cast<uintptr_t>(HandleOf(next.Database())) == closedAddress;
        ReadOn(next.Database());
        EXPECT_EQ(calls, callsWhenClosed);
    }
    if (!reused) GTEST_SKIP() << "SQLite gave no later connection the closed one's address";
}

// A program may keep its connections until it ends, reaching them by name; Qt closes them as
// the program ends, after this file's own objects made during the run are gone. A connection
// with a handler set then closes, and forgetting the handler must not touch what is gone: the
// program ends cleanly. The program here is a copy of the test run that sets a handler on its
// connection and ends with the connection open.
TEST(SqliteStepGuardTest, AConnectionWithAHandlerMayCloseAsTheProgramEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The copy ends without cleaning up, so its database is kept in memory.
    const auto setAndEnd = [] {
        static int calls = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kGuardConnection);
            db.setDatabaseName(":memory:");
            if (!db.open()) std::exit(2);
            SetSqliteProgressHandler(db, 10, CountCall, &calls);
            ReadOn(db);
        }
        std::exit(calls > 0 ? 0 : 3);
    };
    EXPECT_EXIT(setAndEnd(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rtl
