#include "platform/data/sqlite_step_guard.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include <sqlite3.h>
#include <QSqlDriver>
#include <QVariant>

namespace rtl {

namespace {

// SQLite calls the progress handler after this many virtual-machine instructions: some tens
// of microseconds of work, so the poll's clock is read often enough and costs nothing.
constexpr int kInstructionsBetweenCalls = 1000;

// A progress handler the program set on a connection.
struct ProgramHandler {
    int instructions = 0;
    int (*handler)(void *) = nullptr;
    void *argument = nullptr;
};

// What a stepping read's handler asks: its poll, then the program's own handler.
struct Stepping {
    sqlite3 *handle;
    TFetchPoll *poll;
};

std::vector<Stepping> &SteppingHandles() {
    static std::vector<Stepping> handles;
    return handles;
}

// The read stepping on the connection; the end of SteppingHandles() when none is.
std::vector<Stepping>::iterator FindStepping(const sqlite3 *handle) {
    std::vector<Stepping> &stepping = SteppingHandles();
    return std::find_if(stepping.begin(), stepping.end(),
                        [handle](const Stepping &s) { return s.handle == handle; });
}

bool IsStepping(const sqlite3 *handle) {
    return FindStepping(handle) != SteppingHandles().end();
}

std::map<sqlite3 *, ProgramHandler> &ProgramHandlers() {
    static std::map<sqlite3 *, ProgramHandler> handlers;
    return handlers;
}

sqlite3 *SqliteHandle(const QSqlDatabase &database) {
    const QSqlDriver *driver = database.driver();
    if (!driver) return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int AskPoll(void *handle) {
    auto *db = static_cast<sqlite3 *>(handle);
    const auto stepping = FindStepping(db);
    if (stepping != SteppingHandles().end() && stepping->poll->Working()) return 1;
    const auto program = ProgramHandlers().find(db);
    if (program != ProgramHandlers().end() && program->second.handler)
        return program->second.handler(program->second.argument);
    return 0;
}

void RestoreProgramHandler(sqlite3 *handle) {
    const auto program = ProgramHandlers().find(handle);
    if (program == ProgramHandlers().end())
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    else
        sqlite3_progress_handler(handle, program->second.instructions, program->second.handler,
                                 program->second.argument);
}

}  // namespace

TSqliteStepGuard::TSqliteStepGuard(const QSqlDatabase &database, TFetchPoll &poll, int64_t limitBytes) {
    sqlite3 *handle = SqliteHandle(database);
    if (!handle) return;
    if (IsStepping(handle)) throw EDatabaseError("The database connection is busy reading records");
    SteppingHandles().push_back(Stepping{handle, &poll});
    handle_ = handle;
    previousLength_ = sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, -1);
    limit_ = std::min<int64_t>({limitBytes, previousLength_, std::numeric_limits<int>::max()});
    sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, static_cast<int>(limit_));
    const auto program = ProgramHandlers().find(handle_);
    const int instructions = program == ProgramHandlers().end()
                                 ? kInstructionsBetweenCalls
                                 : std::min(kInstructionsBetweenCalls, program->second.instructions);
    sqlite3_progress_handler(handle_, instructions, AskPoll, handle_);
}

TSqliteStepGuard::~TSqliteStepGuard() {
    if (!handle_) return;
    RestoreProgramHandler(handle_);
    sqlite3_limit(handle_, SQLITE_LIMIT_LENGTH, previousLength_);
    SteppingHandles().erase(FindStepping(handle_));
}

bool TSqliteStepGuard::ValueTooLarge(const QSqlError &error) const {
    return handle_ && error.isValid() && error.nativeErrorCode().toInt() == SQLITE_TOOBIG;
}

void SetSqliteProgressHandler(const QSqlDatabase &database, int instructions, int (*handler)(void *),
                              void *argument) {
    sqlite3 *handle = SqliteHandle(database);
    if (!handle) return;
    if (handler && instructions > 0)
        ProgramHandlers()[handle] = ProgramHandler{instructions, handler, argument};
    else
        ProgramHandlers().erase(handle);
    // During a read the read's handler stays and calls the program's; it comes back after.
    if (!IsStepping(handle)) RestoreProgramHandler(handle);
}

}  // namespace rtl
