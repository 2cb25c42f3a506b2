#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/data/field.h"

// How a long read of records is stopped. A database may hand out rows for ever (a view over
// an endless recursive query) or take long over one row (a sort over such a view), so a read
// asks now and then whether to go on. The program decides what "stop" means: a report run
// installs a check that lets its progress window's Cancel through and answers with the run's
// stop flag. Outside such a scope nothing is asked and a read runs to its end.
namespace rtl {

// True asks the read under way to stop.
using TFetchStopCheck = std::function<bool()>;

// Installs a check for its own life; the one installed before comes back at its end.
class TFetchStopScope {
public:
    explicit TFetchStopScope(TFetchStopCheck check);
    ~TFetchStopScope();
    TFetchStopScope(const TFetchStopScope &) = delete;
    TFetchStopScope &operator=(const TFetchStopScope &) = delete;

private:
    TFetchStopCheck previous_;
};

// A read stopped by the installed check. A stop while the dataset opens leaves it closed; a
// stop in a later read leaves it open on its record with the rows read, its source let go of
// (TDataSet::ReadCutShort).
class EFetchCancelled : public EDatabaseError {
public:
    EFetchCancelled(const std::string &dataSetName, int recordsRead);
    const std::string &DataSetName() const { return dataSetName_; }
    int RecordsRead() const { return recordsRead_; }

private:
    std::string dataSetName_;
    int recordsRead_;
};

// A value or a record larger than a report can hold: a text or blob over the cell bound
// (kMaxCellBytes), or a record that the database refuses to build under the row bound
// (kMaxRowBytes; a sort builds each row whole). Refused before it is kept; a refusal by the
// database costs no more memory than its bound.
class EValueTooLarge : public EDatabaseError {
public:
    // `fieldName` names the value's column; empty when the record as a whole was refused.
    // `record` counts from 1; 0 when the database refused a record before handing out the
    // first row (a sort), so which one is not known. `limitBytes` is the bound passed.
    EValueTooLarge(const std::string &dataSetName, const std::string &fieldName, int record,
                   int64_t limitBytes);
    const std::string &DataSetName() const { return dataSetName_; }
    const std::string &FieldName() const { return fieldName_; }
    int Record() const { return record_; }
    int64_t LimitBytes() const { return limitBytes_; }

private:
    std::string dataSetName_;
    std::string fieldName_;
    int record_;
    int64_t limitBytes_;
};

// The largest text or blob one cell may hold. A picture within the graphic bound
// (100 megapixels) compresses well below it; a text of that length is tens of thousands of
// pages. A cell is copied several times on its way (SQLite, the driver's QByteArray or its
// UTF-16 text, the code-page text), so one at the limit costs for a moment some 320 MB as a
// blob and 610 MB as a text (bench/engine/sql_fetch_bench.cpp); one over it costs nothing.
inline constexpr int64_t kMaxCellBytes = int64_t{64} << 20;

// The largest record the database may build as a whole (a sorted row: two values at
// kMaxCellBytes fit): past a read of the cell bound that the database refused, the read goes
// on under this bound and checks every value itself, so a value between the two bounds costs
// for a moment its own size before it is refused (bench/engine/sql_fetch_bench.cpp).
inline constexpr int64_t kMaxRowBytes = int64_t{128} << 20;

// Paces the checks of one read: the installed check is asked every kRowsBetweenChecks rows
// and whenever kTimeBetweenChecks has passed, so a Cancel gets through within a fraction of a
// second whether rows come fast or one row takes long.
class TFetchPoll {
public:
    static constexpr int kRowsBetweenChecks = 1024;
    static constexpr std::chrono::milliseconds kTimeBetweenChecks{50};

    // Starts the pacing afresh; the stop seen by an earlier read is forgotten.
    void Restart();
    // Called for every row read.
    bool RowRead();
    // Called while one row takes long (from inside the database's step).
    bool Working();
    // A check has asked to stop during this read.
    bool Stopped() const { return stopped_; }
    // An error the check raised stops the read too; it is kept, since it may have been raised
    // inside the database's step, which it must not unwind, and raised here after the step.
    void RethrowCheckError() const;

private:
    bool Ask();

    int rowsSinceCheck_ = 0;
    std::chrono::steady_clock::time_point lastCheck_ = std::chrono::steady_clock::now();
    bool stopped_ = false;
    std::exception_ptr checkError_;
};

}  // namespace rtl
