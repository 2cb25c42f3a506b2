/*
 * Keeps one stop check for the whole program, which TFetchStopScope swaps in and restores, and
 * builds the messages of the two read errors. TFetchPoll consults that check. RowRead counts rows,
 * and Working watches the clock; both go through Ask, which records a stop, or keeps the check's
 * own exception for RethrowCheckError. Restart clears the counters and the stop flag, so a stop
 * seen in an earlier read does not carry into the next one.
 */
#include "platform/data/fetch_stop.h"

#include <utility>

namespace rtl {

namespace {

TFetchStopCheck &InstalledCheck() {
    // A function-local static, so a check exists before any scope installs one; it stays empty
    // until then, and Ask takes an empty check as going on.
    static TFetchStopCheck check;
    return check;
}

std::string Named(const std::string &dataSetName, const std::string &message) {
    return dataSetName.empty() ? message : dataSetName + ": " + message;
}

}  // namespace

TFetchStopScope::TFetchStopScope(TFetchStopCheck check)
    : previous_(std::exchange(InstalledCheck(), std::move(check))) {}

TFetchStopScope::~TFetchStopScope() {
    InstalledCheck() = std::move(previous_);
}

EFetchCancelled::EFetchCancelled(const std::string &dataSetName, int recordsRead)
    : EDatabaseError(Named(
          dataSetName, "Reading records was cancelled after " + std::to_string(recordsRead) + " records")),
      dataSetName_(dataSetName),
      recordsRead_(recordsRead) {}

namespace {

std::string TooLargeText(int record, const std::string &fieldName, int64_t limitBytes) {
    // Bounds of 1 MB or more are shown in whole megabytes, rounded down: 64 << 20 reads "64 MB",
    // and 1,500,000 bytes reads "1 MB".
    const std::string limit = limitBytes >= (int64_t{1} << 20) ? std::to_string(limitBytes >> 20) + " MB"
                                                               : std::to_string(limitBytes) + " bytes";
    if (!fieldName.empty())
        return "Record " + std::to_string(record) + " holds a value larger than " + limit + " in field '" +
               fieldName + "'";
    // Without a field name, record 0 means the database refused a record before its first row, so
    // no number is shown.
    if (record > 0) return "Record " + std::to_string(record) + " is larger than " + limit;
    return "A record is larger than " + limit;
}

}  // namespace

EValueTooLarge::EValueTooLarge(const std::string &dataSetName, const std::string &fieldName, int record,
                               int64_t limitBytes)
    : EDatabaseError(Named(dataSetName, TooLargeText(record, fieldName, limitBytes))),
      dataSetName_(dataSetName),
      fieldName_(fieldName),
      record_(record),
      limitBytes_(limitBytes) {}

void TFetchPoll::Restart() {
    rowsSinceCheck_ = 0;
    lastCheck_ = std::chrono::steady_clock::now();
    stopped_ = false;
    checkError_ = nullptr;
}

bool TFetchPoll::RowRead() {
    // Reaching 1024 rows since the last check forces a check; below that the clock decides, as in
    // Working.
    if (++rowsSinceCheck_ >= kRowsBetweenChecks) return Ask();
    return Working();
}

bool TFetchPoll::Working() {
    // Once stopped, every later call returns true without asking again, until Restart.
    if (stopped_) return true;
    if (std::chrono::steady_clock::now() - lastCheck_ < kTimeBetweenChecks) return false;
    return Ask();
}

bool TFetchPoll::Ask() {
    rowsSinceCheck_ = 0;
    lastCheck_ = std::chrono::steady_clock::now();
    try {
        if (const TFetchStopCheck &check = InstalledCheck(); check && check()) stopped_ = true;
    } catch (...) {
        // The exception is kept instead of let out, since Ask may run inside the database's step;
        // the read stops, and the caller raises it afterwards.
        checkError_ = std::current_exception();
        stopped_ = true;
    }
    return stopped_;
}

void TFetchPoll::RethrowCheckError() const {
    if (checkError_) std::rethrow_exception(checkError_);
}

}  // namespace rtl
