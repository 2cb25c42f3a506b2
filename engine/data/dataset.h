#pragma once

#include <functional>

#include "platform/component.h"

// Data sources of data bands: a record cursor with a range and events, so a band can run
// over a number of virtual records or over the records of a platform dataset.
namespace vl {

enum class TRangeBegin { rbFirst, rbCurrent };
enum class TRangeEnd { reLast, reCurrent, reCount };

class TvlDataset;
using TvlNotifyEvent = std::function<void(TvlDataset *sender)>;
using TCheckEOFEvent = std::function<void(TvlDataset *sender, bool &eof)>;

// The walk a band makes: Start once when the band is set up, then First and, while Eof is
// false, the record's bands and Next; Finish when the band is freed.
class TvlDataset : public rtl::TComponent {
public:
    explicit TvlDataset(rtl::TComponent *owner = nullptr) : rtl::TComponent(owner) {}

    TRangeBegin RangeBegin() const { return rangeBegin_; }
    void SetRangeBegin(TRangeBegin value) { rangeBegin_ = value; }
    TRangeEnd RangeEnd() const { return rangeEnd_; }
    void SetRangeEnd(TRangeEnd value) { rangeEnd_ = value; }
    int RangeEndCount() const { return rangeEndCount_; }
    void SetRangeEndCount(int value) { rangeEndCount_ = value; }

    // The record number of the walk, 0 for the first record.
    int RecNo() const { return recNo_; }

    virtual void Start() {}
    virtual void Finish() {}
    virtual void First();
    // With reCount, OnNext does not fire on the step that reaches the count: there is no
    // record there to prepare.
    virtual void Next();
    virtual void Prior();
    // With reCount true once the count is reached; OnCheckEOF may change the answer.
    virtual bool Eof();

    TvlNotifyEvent OnFirst;
    TvlNotifyEvent OnNext;
    TvlNotifyEvent OnPrior;
    TCheckEOFEvent OnCheckEOF;

private:
    TRangeBegin rangeBegin_ = TRangeBegin::rbFirst;
    TRangeEnd rangeEnd_ = TRangeEnd::reLast;
    int rangeEndCount_ = 0;
    int recNo_ = 0;
};

// A data source the application drives through the events, or a plain record counter the
// engine makes for a band whose data source is a number.
class TvlUserDataset : public TvlDataset {
public:
    using TvlDataset::TvlDataset;
};

}  // namespace vl
