#include "platform/data/sqlite_step_guard.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <QSqlDriver>
#include <QVariant>

namespace rtl {

namespace {

// SQLite calls the progress handler after this many virtual-machine instructions: some tens
// of microseconds of work, so the poll's clock is read often enough and costs nothing.
constexpr int kInstructionsBetweenCalls = 1000;

// A progress handler the program set on a connection; `handler` is null once it is removed.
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

// Kept by the connection's address from the first handler set on it until it closes: an
// address the allocator gives to the next connection must not bring back the old handler, with
// an argument that may be gone. The map is never destroyed: a connection may close as the
// program ends (Qt closes those still registered then), after every object of this file made
// during the run would be gone, and its close still forgets its entry here.
std::map<sqlite3 *, ProgramHandler> &ProgramHandlers() {
    static auto &handlers = *new std::map<sqlite3 *, ProgramHandler>;
    return handlers;
}

// SQLite tells no one that a connection closes, but it destroys the connection's functions
// then; the destructor of this function, made for that only, forgets the handler.
constexpr const char *kCloseWatchName = "vl_progress_handler_close_watch";

void NoValue(sqlite3_context *context, int, sqlite3_value **) {
    sqlite3_result_null(context);
}

void ForgetProgramHandler(void *handle) {
    ProgramHandlers().erase(static_cast<sqlite3 *>(handle));
}

// The handler entry of the connection, made with its close watch the first time.
ProgramHandler &ProgramHandlerOf(sqlite3 *handle) {
    const auto found = ProgramHandlers().find(handle);
    if (found != ProgramHandlers().end()) return found->second;
    if (sqlite3_create_function_v2(handle, kCloseWatchName, 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, handle,
                                   NoValue, nullptr, nullptr, ForgetProgramHandler) != SQLITE_OK)
        throw EDatabaseError(std::string("Cannot set the progress handler: ") + sqlite3_errmsg(handle));
    return ProgramHandlers()[handle];
}

// The program's handler of the connection; null when none is set.
const ProgramHandler *FindProgramHandler(sqlite3 *handle) {
    const auto found = ProgramHandlers().find(handle);
    return found != ProgramHandlers().end() && found->second.handler ? &found->second : nullptr;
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
    if (const ProgramHandler *program = FindProgramHandler(db)) return program->handler(program->argument);
    return 0;
}

void RestoreProgramHandler(sqlite3 *handle) {
    if (const ProgramHandler *program = FindProgramHandler(handle))
        sqlite3_progress_handler(handle, program->instructions, program->handler, program->argument);
    else
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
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
    const ProgramHandler *program = FindProgramHandler(handle_);
    const int instructions =
        program ? std::min(kInstructionsBetweenCalls, program->instructions) : kInstructionsBetweenCalls;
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
        ProgramHandlerOf(handle) = ProgramHandler{instructions, handler, argument};
    else if (const auto found = ProgramHandlers().find(handle); found != ProgramHandlers().end())
        found->second = ProgramHandler{};  // the close watch stays and forgets the entry
    // During a read the read's handler stays and calls the program's; it comes back after.
    if (!IsStepping(handle)) RestoreProgramHandler(handle);
}

}  // namespace rtl
