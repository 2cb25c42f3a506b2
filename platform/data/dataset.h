#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/data/field.h"

// The data-access layer reports run over: a dataset is a named component with a record
// cursor over rows 0..RecordCount-1 and one field object per column. The cursor logic lives
// here; a subclass only reads the rows and hands out cell values. A subclass may read its
// rows as the cursor comes to them (a query whose rows never end), so only RecordCount and
// Last need every row.
namespace rtl {

// A remembered record: its row in one opening of one dataset (no other dataset takes it for
// one of its own). It stays valid until the dataset is closed (or reads its rows afresh) or the
// bookmark freed.
class TBookmark {
public:
    TBookmark() = default;
    bool Valid() const { return row_ >= 0; }

private:
    friend class TDataSet;
    TBookmark(int row, uint64_t opening) : row_(row), opening_(opening) {}
    int row_ = -1;
    uint64_t opening_ = 0;
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent *owner = nullptr);
    ~TDataSet() override;

    // Open loads the rows and makes the fields, on the first record. Errors of the
    // subclass reach the caller as EDatabaseError and leave the dataset closed. The field
    // objects outlive Close and are kept by the next Open when the columns are the same,
    // so a field found once can open its dataset again; reading it while closed raises.
    void Open();
    void Close();
    bool Active() const { return active_; }
    void SetActive(bool active) { active ? Open() : Close(); }

    // Navigation as the runtime library's datasets behave: First sets Bof, Last sets Eof,
    // Next on the last record sets Eof and stays there, Prior on the first sets Bof. On an
    // empty dataset Bof and Eof are both true. All raise EDatabaseError when closed. First
    // begins a walk, so on a read cut short (ReadCutShort) it reads the rows afresh: Close and
    // Open, which also makes the bookmarks outdated. FirstKept goes to the first of the rows
    // kept, read afresh or not, for a walk that stays within them.
    void First();
    void FirstKept();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty();
    // Reads every row first.
    int RecordCount();
    int RecNo() const;  // 1 for the first record; 0 when there is none

    TBookmark GetBookmark() const;  // an invalid bookmark on an empty or closed dataset
    // Raises EDatabaseError "Record not found" for an invalid or outdated bookmark.
    void GotoBookmark(const TBookmark &bookmark);
    void FreeBookmark(TBookmark &bookmark) { bookmark = TBookmark(); }
    bool BookmarkValid(const TBookmark &bookmark) const;
    // -1, 0 or 1: 0 only for the same record of the same opening of the same dataset. Bookmarks
    // sort by opening (numbered in the order they happen, over all datasets), then by record
    // order within it; invalid ones sort first. Row numbers of two openings name records of two
    // reads, which need not be the same record, so they are never equal; the earlier opening
    // first keeps the order total, so bookmarks can be sorted and kept in ordered containers.
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField *Fields(int index) const;  // EListError outside the list
    // Null when the dataset has no field of that name (compared without regard to case, in
    // the engine's code page).
    TField *FindField(const std::string &name) const;
    // Raises EDatabaseError "Field '<name>' not found".
    TField &FieldByName(const std::string &name) const;
    // The column names; on a closed dataset they are read without leaving it open.
    std::vector<std::string> GetFieldNames();

    // Lets go of what the dataset holds open at its source while rows are left to read (a
    // statement and the read lock it keeps), so that others may write; the rows read stay, and
    // a read past them starts afresh at the source, passing over them. Nothing on a closed
    // dataset or one whose rows are all read.
    void EndRead() {
        if (active_) DoEndRead();
    }
    // The source was let go of (EndRead, a stop) before the rows ended. The rows kept are the
    // start of a state the source may since have changed, so a walk over them and the rows read
    // past them by count could mix two states; First therefore reads afresh.
    bool ReadCutShort() const { return active_ && DoReadCutShort(); }

    // The cell of the current record; used by the fields.
    Variant CurrentValue(int fieldIndex) const;

protected:
    // Starts reading the rows and returns the columns.
    virtual std::vector<TFieldDef> DoOpen() = 0;
    virtual void DoClose() = 0;
    // The columns without opening; the default opens and closes again.
    virtual std::vector<TFieldDef> DoReadFieldDefs();
    // The rows read so far.
    virtual int DoRecordCount() const = 0;
    // Reads on until row `row` is read or the rows end; false when there is no such row. The
    // default has read every row on open. An error closes the dataset and reaches the caller,
    // except a read stopped by the fetch check (EFetchCancelled), which keeps the rows read.
    virtual bool DoReadRow(int row) { return row < DoRecordCount(); }
    virtual void DoEndRead() {}
    // Rows are left to read and the source no longer holds them (see ReadCutShort).
    virtual bool DoReadCutShort() const { return false; }
    // The cell typed after its field: Null, or the Variant type the field type reads as.
    virtual Variant DoGetValue(int row, int column) const = 0;

    // "Name: message" as the runtime library reports a dataset's errors.
    EDatabaseError Error(const std::string &message) const;

private:
    void CheckActive() const;
    // Whether row `row` exists, reading on to it.
    bool HasRow(int row);

    bool active_ = false;
    bool bof_ = true;
    bool eof_ = true;
    int row_ = -1;
    uint64_t opening_ = 0;
    std::vector<std::unique_ptr<TField>> fields_;
};

// Connects data-aware users to a dataset; the reference is dropped when the dataset is freed.
class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent *owner = nullptr) : TComponent(owner) {}
    ~TDataSource() override { SetDataSet(nullptr); }

    TDataSet *DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet *dataSet);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TDataSet *dataSet_ = nullptr;
};

}  // namespace rtl
