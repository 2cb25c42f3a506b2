#pragma once

#include <cstdint>

#include <QSqlDatabase>
#include <QSqlError>

#include "platform/data/fetch_stop.h"

struct sqlite3;

// The bounds a read puts on a SQLite connection while its statement steps: the connection
// refuses a text, blob or record over the read's length bound (SQLite's own length limit, so
// the value is never built), and SQLite's progress handler asks the read's poll now and then,
// so that a step that runs long (a sort over an endless view) can be stopped. The
// connection's own settings come back when the guard ends: its length limit, and a progress
// handler the program set through SetSqliteProgressHandler, which also goes on being called
// during the read. On another driver the guard does nothing.
namespace rtl {

class TSqliteStepGuard {
public:
    // The length bound is `limitBytes`, or the connection's own limit when that is lower.
    // Raises EDatabaseError when the connection is already stepping under a guard: the check
    // the poll asks may process window events, and a handler that reads from the same
    // connection then must not step it a second time.
    TSqliteStepGuard(const QSqlDatabase &database, TFetchPoll &poll, int64_t limitBytes);
    ~TSqliteStepGuard();
    TSqliteStepGuard(const TSqliteStepGuard &) = delete;
    TSqliteStepGuard &operator=(const TSqliteStepGuard &) = delete;

    // The connection refused a value or record over its length limit (a SQLite connection
    // only).
    bool ValueTooLarge(const QSqlError &error) const;
    // The length bound in force while the guard lives.
    int64_t Limit() const { return limit_; }

private:
    sqlite3 *handle_ = nullptr;
    int previousLength_ = 0;
    int64_t limit_ = 0;
};

// Sets the program's own progress handler on a SQLite connection (SQLite's
// sqlite3_progress_handler; a null handler removes it). SQLite tells no one which handler is
// set, so one set directly is lost to a read's guard; one set here is called during reads as
// well (at the read's pace) and is put back when they end. The handler is forgotten when its
// connection closes, so a connection opened later at the same address starts without it.
// Raises EDatabaseError when SQLite cannot watch the connection for its close (out of memory).
// Does nothing on another driver.
void SetSqliteProgressHandler(const QSqlDatabase &database, int instructions, int (*handler)(void *),
                              void *argument);

}  // namespace rtl
