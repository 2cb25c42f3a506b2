#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include "platform/data/fetch_stop.h"

struct sqlite3;

// The bounds a read puts on a SQLite connection while its statement steps: the connection
// refuses a text or blob over kMaxCellBytes (SQLite's own length limit, so the value is never
// built), and SQLite's progress handler asks the read's poll now and then, so that a step that
// runs long (a sort over an endless view) can be stopped. The connection's own settings come
// back when the guard ends. On another driver the guard does nothing.
namespace rtl {

class TSqliteStepGuard {
public:
    // Raises EDatabaseError when the connection is already stepping under a guard: the check
    // the poll asks may process window events, and a handler that reads from the same
    // connection then must not step it a second time.
    TSqliteStepGuard(const QSqlDatabase &database, TFetchPoll &poll);
    ~TSqliteStepGuard();
    TSqliteStepGuard(const TSqliteStepGuard &) = delete;
    TSqliteStepGuard &operator=(const TSqliteStepGuard &) = delete;

    // The connection refused a value over its length limit (a SQLite connection only).
    bool ValueTooLarge(const QSqlError &error) const;

private:
    sqlite3 *handle_ = nullptr;
    int previousLength_ = 0;
};

}  // namespace rtl
