/*
 * Drives a platform dataset through a band's walk. Start opens it and, when the range begins or
 * ends on the current record, saves that record's bookmark and number. First and Next move the
 * dataset and stop on the saved record; Finish goes back to it, closes the dataset and ends the
 * read. The flags endReached_ and openStopped_ carry a stopped read or a reached end from one call
 * to the next, so Start must come before First and Next.
 */
#include "engine/data/db_dataset.h"

#include "platform/data/fetch_stop.h"

namespace vl {

TvlDBDataSet::~TvlDBDataSet() {
    // Clearing the dataset also clears the source and drops both free notifications, so the second
    // call finds nothing left to release.
    SetDataSet(nullptr);
    SetDataSource(nullptr);
}

void TvlDBDataSet::Watch(rtl::TComponent *oldComponent, rtl::TComponent *newComponent) {
    // A component still held in either field keeps its notification, so setting the same dataset
    // again does not lose it; the new component is always asked to notify.
    if (oldComponent && oldComponent != dataSet_ && oldComponent != dataSource_)
        oldComponent->RemoveFreeNotification(this);
    if (newComponent) newComponent->FreeNotification(this);
}

void TvlDBDataSet::SetDataSet(rtl::TDataSet *dataSet) {
    rtl::TComponent *oldSet = dataSet_, *oldSource = dataSource_;
    dataSet_ = dataSet;
    dataSource_ = nullptr;
    Watch(oldSet, dataSet_);
    Watch(oldSource, nullptr);
}

void TvlDBDataSet::SetDataSource(rtl::TDataSource *dataSource) {
    rtl::TComponent *oldSet = dataSet_, *oldSource = dataSource_;
    dataSource_ = dataSource;
    // Only a non-null source clears the dataset; clearing the source keeps any dataset already
    // held.
    if (dataSource_) dataSet_ = nullptr;
    Watch(oldSource, dataSource_);
    Watch(oldSet, nullptr);
}

void TvlDBDataSet::Notification(rtl::TComponent *component, rtl::TOperation operation) {
    TvlDataset::Notification(component, operation);
    if (operation != rtl::TOperation::Remove) return;
    if (component == dataSet_) {
        dataSet_ = nullptr;
        // The saved bookmark belonged to the freed dataset, so it is dropped too.
        bookmark_ = rtl::TBookmark();
    }
    if (component == dataSource_) dataSource_ = nullptr;
}

rtl::TDataSet *TvlDBDataSet::FindDataSet() const {
    if (dataSource_ && dataSource_->DataSet()) return dataSource_->DataSet();
    return dataSet_;
}

rtl::TDataSet &TvlDBDataSet::GetDataSet() const {
    if (rtl::TDataSet *dataSet = FindDataSet()) return *dataSet;
    throw EDSError("Unable to open dataset " + Name());
}

void TvlDBDataSet::Open() {
    // With OpenDataSource off, no dataset is needed here; OnOpen fires either way.
    if (openDataSource_) GetDataSet().Open();
    if (OnOpen) OnOpen(this);
}

void TvlDBDataSet::Close() {
    if (OnClose) OnClose(this);
    // Closing runs when a band is freed, also after an error; a dataset that is gone by then
    // has nothing left to close.
    if (rtl::TDataSet *dataSet = FindDataSet(); dataSet && closeDataSource_) dataSet->Close();
}

void TvlDBDataSet::Start() {
    openStopped_ = false;
    bookmark_ = rtl::TBookmark();
    savedRecNo_ = 0;
    endReached_ = false;
    try {
        Open();
        // A walk from the current record that reads afresh starts on the first record of the
        // rows read, and returns there.
        if (RangeBegin() == TRangeBegin::rbCurrent && ReadsAfresh(GetDataSet())) GetDataSet().First();
    } catch (const rtl::EFetchCancelled &) {
        // A stop while opening skips saving the bookmark, and First and Next then end the walk at
        // once; other errors propagate.
        openStopped_ = true;
        return;
    }
    if (RangeBegin() == TRangeBegin::rbCurrent || RangeEnd() == TRangeEnd::reCurrent) {
        bookmark_ = GetDataSet().GetBookmark();
        savedRecNo_ = GetDataSet().RecNo();
    }
    endReached_ = false;
}

void TvlDBDataSet::Finish() {
    if (rtl::TDataSet *dataSet = FindDataSet(); dataSet && bookmark_.Valid()) {
        // A bookmark that no longer names a record is freed without moving the dataset.
        if (dataSet->BookmarkValid(bookmark_)) dataSet->GotoBookmark(bookmark_);
        dataSet->FreeBookmark(bookmark_);
    }
    bookmark_ = rtl::TBookmark();
    Close();
    if (rtl::TDataSet *dataSet = FindDataSet()) dataSet->EndRead();
}

void TvlDBDataSet::First() {
    rtl::TDataSet &dataSet = GetDataSet();
    if (openStopped_) {
        endReached_ = true;
        TvlDataset::First();
        return;
    }
    endReached_ = false;
    // An empty dataset has no current record to return to; its first record is its end. A stop
    // during a read afresh ends the walk before it begins.
    if (RangeBegin() == TRangeBegin::rbCurrent && dataSet.BookmarkValid(bookmark_)) {
        dataSet.GotoBookmark(bookmark_);
    } else {
        try {
            if (ReadsAfresh(dataSet))
                dataSet.First();
            else
                dataSet.FirstKept();
            // Without a usable bookmark, the walk scans from the first row to the saved record
            // number; with no record at Start, it stays on the first row.
            if (RangeBegin() == TRangeBegin::rbCurrent && bookmark_.Valid())
                while (!dataSet.Eof() && !OnSavedRecord(dataSet)) dataSet.Next();
        } catch (const rtl::EFetchCancelled &) {
            endReached_ = true;
        }
    }
    TvlDataset::First();
}

bool TvlDBDataSet::OnSavedRecord(const rtl::TDataSet &dataSet) const {
    if (!bookmark_.Valid()) return false;
    if (dataSet.BookmarkValid(bookmark_)) {
        const rtl::TBookmark current = dataSet.GetBookmark();
        return current.Valid() && dataSet.CompareBookmarks(current, bookmark_) == 0;
    }
    // With savedRecNo_ at 5 after a fresh read, the walk stops on record 5 or on any later one.
    return dataSet.RecNo() >= savedRecNo_;
}

bool TvlDBDataSet::ReadsAfresh(const rtl::TDataSet &dataSet) const {
    return RangeEnd() != TRangeEnd::reCurrent && dataSet.ReadCutShort();
}

void TvlDBDataSet::Next() {
    rtl::TDataSet &dataSet = GetDataSet();
    endReached_ = openStopped_;
    if (openStopped_) return;
    if (RangeEnd() == TRangeEnd::reCurrent) {
        // This is checked before moving, so on the saved record the walk ends there without
        // stepping past it.
        endReached_ = OnSavedRecord(dataSet);
        if (endReached_) return;
    }
    try {
        dataSet.Next();
    } catch (const rtl::EFetchCancelled &) {
        // The dataset keeps its record, and the walk's record number is not advanced.
        return;
    }
    TvlDataset::Next();
}

void TvlDBDataSet::Prior() {
    GetDataSet().Prior();
    TvlDataset::Prior();
}

bool TvlDBDataSet::Eof() {
    return TvlDataset::Eof() || GetDataSet().Eof() || endReached_;
}

}  // namespace vl
