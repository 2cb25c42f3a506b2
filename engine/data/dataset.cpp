/*
 * Keeps the walk's record number and fires the application's event after each move.
 */
#include "engine/data/dataset.h"

namespace vl {

void TvlDataset::First() {
    recNo_ = 0;
    if (OnFirst) OnFirst(this);
}

void TvlDataset::Next() {
    ++recNo_;
    // With a count of 3, Next from record 2 reaches 3: OnNext does not fire and Eof is true.
    if (rangeEnd_ == TRangeEnd::reCount && recNo_ >= rangeEndCount_) return;
    if (OnNext) OnNext(this);
}

void TvlDataset::Prior() {
    --recNo_;
    if (OnPrior) OnPrior(this);
}

bool TvlDataset::Eof() {
    bool eof = rangeEnd_ == TRangeEnd::reCount && recNo_ >= rangeEndCount_;
    if (OnCheckEOF) OnCheckEOF(this, eof);
    return eof;
}

}  // namespace vl
