#pragma once

#include "engine/data/dataset.h"
#include "platform/data/dataset.h"

// A data source over a platform dataset, given directly or through a data source.
namespace vl {

// The errors of data sources, such as one that has no dataset to open.
class EDSError : public rtl::Exception {
    using rtl::Exception::Exception;
};

class TvlDBDataSet : public TvlDataset {
public:
    explicit TvlDBDataSet(rtl::TComponent *owner = nullptr) : TvlDataset(owner) {}
    ~TvlDBDataSet() override;

    // Setting a dataset clears the data source and setting a data source clears the dataset,
    // so the one set last is used. Both references drop when their component is freed.
    rtl::TDataSet *DataSet() const { return dataSet_; }
    void SetDataSet(rtl::TDataSet *dataSet);
    rtl::TDataSource *DataSource() const { return dataSource_; }
    void SetDataSource(rtl::TDataSource *dataSource);

    bool OpenDataSource() const { return openDataSource_; }
    void SetOpenDataSource(bool value) { openDataSource_ = value; }
    bool CloseDataSource() const { return closeDataSource_; }
    void SetCloseDataSource(bool value) { closeDataSource_ = value; }

    // The data source's dataset when it has one, else DataSet; raises EDSError
    // "Unable to open dataset <Name>" when neither gives one.
    rtl::TDataSet &GetDataSet() const;

    void Open();
    // OnClose, then the dataset is closed when CloseDataSource is set and there is one.
    void Close();

    // A read stopped by the run's stop while the dataset opens ends the walk before it
    // begins: the walk finds no record. A walk from the current record that reads afresh
    // (ReadsAfresh) does so here, and starts on the first record of the rows read.
    void Start() override;
    // Returns to the record saved at Start, then Close; a dataset left open lets go of what it
    // holds at its source (EndRead), so no statement or read lock outlives the run. Never
    // raises for a missing dataset: it runs when a band is freed, also after the error that
    // stopped the run.
    void Finish() override;
    // From the first record, rows that the walk reads afresh (ReadsAfresh) are read afresh
    // (TDataSet::First), others are walked as kept (TDataSet::FirstKept); with rbCurrent, from
    // the record saved at Start (OnSavedRecord). A stop during that read ends the walk.
    void First() override;
    // With reCurrent the walk ends on the record that was current at Start (OnSavedRecord);
    // from any record before it, the dataset still moves on so the walk can get there. A read
    // stopped by the run's stop leaves the dataset on its record, and the stop ends the walk as
    // it does between records.
    void Next() override;
    void Prior() override;
    bool Eof() override;

    TvlNotifyEvent OnOpen;
    TvlNotifyEvent OnClose;

protected:
    void Notification(rtl::TComponent *component, rtl::TOperation operation) override;

private:
    // Whether the walk reads afresh the rows kept from a read cut short
    // (TDataSet::ReadCutShort): they are the start of a state the database may no longer hold.
    // A walk to the last record or by count could go on past them into the state the database
    // holds now, so it reads them afresh and prints that state alone. A walk that ends on the
    // current record stays within them, as every record up to the current one is kept, so it
    // walks them as kept: read afresh, they could put another record where the current one was,
    // and the saved bookmark, of the earlier read, would name no record of the new one.
    bool ReadsAfresh(const rtl::TDataSet &dataSet) const;
    // Whether the dataset is on the record saved at Start: the record of its bookmark while the
    // bookmark holds, else the record at the saved record number. Another source over the same
    // dataset may have read it afresh since (one that walks to the last record, its band set up
    // with this one): the bookmark then names no record of the new read, and a walk that looked
    // for it alone would go on to the last row. Which record of the new read was the current one
    // cannot be told, so the walk keeps its place: it ends as many records in as it would have.
    // False when there was no record at Start.
    bool OnSavedRecord(const rtl::TDataSet &dataSet) const;
    // The dataset GetDataSet gives; null when there is none.
    rtl::TDataSet *FindDataSet() const;
    void Watch(rtl::TComponent *oldComponent, rtl::TComponent *newComponent);

    rtl::TDataSet *dataSet_ = nullptr;
    rtl::TDataSource *dataSource_ = nullptr;
    bool openDataSource_ = true;
    bool closeDataSource_ = false;
    rtl::TBookmark bookmark_;
    // The record number of the bookmark, 1 for the first record.
    int savedRecNo_ = 0;
    bool endReached_ = false;
    // The read at Start was stopped.
    bool openStopped_ = false;
};

}  // namespace vl
