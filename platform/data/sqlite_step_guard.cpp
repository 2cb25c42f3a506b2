#include "platform/data/sqlite_step_guard.h"

#include <algorithm>
#include <vector>

#include <sqlite3.h>
#include <QSqlDriver>
#include <QVariant>

namespace rtl {

namespace {

// SQLite calls the progress handler after this many virtual-machine instructions: some tens
// of microseconds of work, so the poll's clock is read often enough and costs nothing.
constexpr int kInstructionsBetweenCalls = 1000;

std::vector<sqlite3 *> &SteppingHandles() {
    static std::vector<sqlite3 *> handles;
    return handles;
}

sqlite3 *SqliteHandle(const QSqlDatabase &database) {
    const QSqlDriver *driver = database.driver();
    if (!driver) return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int AskPoll(void *poll) {
    return static_cast<TFetchPoll *>(poll)->Working() ? 1 : 0;
}

}  // namespace

TSqliteStepGuard::TSqliteStepGuard(const QSqlDatabase &database, TFetchPoll &poll) {
    sqlite3 *handle = SqliteHandle(database);
    if (!handle) return;
    std::vector<sqlite3 *> &stepping = SteppingHandles();
    if (std::find(stepping.begin(), stepping.end(), handle) != stepping.end())
        throw EDatabaseError("The database connection is busy reading records");
    stepping.push_back(handle);
    handle_ = handle;
    previousLength_ = sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxCellBytes));
    sqlite3_progress_handler(handle_, kInstructionsBetweenCalls, AskPoll, &poll);
}

TSqliteStepGuard::~TSqliteStepGuard() {
    if (!handle_) return;
    sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
    sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, previousLength_);
    std::vector<sqlite3 *> &stepping = SteppingHandles();
    stepping.erase(std::find(stepping.begin(), stepping.end(), handle_));
}

bool TSqliteStepGuard::ValueTooLarge(const QSqlError &error) const {
    return handle_ && error.isValid() && error.nativeErrorCode().toInt() == SQLITE_TOOBIG;
}

}  // namespace rtl
