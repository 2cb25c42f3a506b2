#include "platform/data/dataset.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

#include "platform/data/fetch_stop.h"
#include "platform/name_table.h"
#include "platform/strings.h"

namespace rtl {

namespace {

// Openings are numbered for the whole program, not per dataset: two datasets each at their
// second opening would otherwise give equal bookmarks for the same row, and one would go to a
// record of the other's. The number only grows, so a later opening of a dataset still sorts
// after its earlier ones.
std::atomic<uint64_t> lastOpening{0};

}  // namespace

TDataSet::TDataSet(TComponent *owner) : TComponent(owner) {}

TDataSet::~TDataSet() = default;

EDatabaseError TDataSet::Error(const std::string &message) const {
    return EDatabaseError(Name().empty() ? message : Name() + ": " + message);
}

void TDataSet::CheckActive() const {
    if (!active_) throw Error("Cannot perform this operation on a closed dataset");
}

void TDataSet::Open() {
    if (active_) return;
    std::vector<TFieldDef> defs;
    try {
        defs = DoOpen();
    } catch (const EDatabaseError &) {
        DoClose();
        throw;
    } catch (const std::exception &e) {
        DoClose();
        throw Error(e.what());
    }
    const bool sameFields =
        defs.size() == fields_.size() &&
        std::equal(defs.begin(), defs.end(), fields_.begin(), [](const TFieldDef &def, const auto &field) {
            return def.Name == field->FieldName() && def.DataType == field->DataType();
        });
    if (!sameFields) {
        fields_.clear();
        for (std::size_t i = 0; i < defs.size(); ++i) {
            const int index = static_cast<int>(i);
            if (IsBlobType(defs[i].DataType))
                fields_.push_back(std::make_unique<TBlobField>(*this, index, std::move(defs[i])));
            else
                fields_.push_back(std::make_unique<TField>(*this, index, std::move(defs[i])));
        }
    }
    active_ = true;
    opening_ = ++lastOpening;
    NoteNameTableChange();
    First();
}

void TDataSet::Close() {
    if (!active_) return;
    active_ = false;
    row_ = -1;
    bof_ = eof_ = true;
    DoClose();
    NoteNameTableChange();
}

bool TDataSet::HasRow(int row) {
    if (row < DoRecordCount()) return true;
    // A read that failed half-way (a value too large, a lost connection) leaves no result to
    // go on with; the next Open reads afresh instead of taking the rows so far for all of
    // them. A read stopped by the fetch check failed nothing: the cursor stays where it was,
    // and a later read goes on from the rows read.
    try {
        return DoReadRow(row);
    } catch (const EFetchCancelled &) {
        throw;
    } catch (const EDatabaseError &) {
        Close();
        throw;
    } catch (const std::exception &e) {
        Close();
        throw Error(e.what());
    }
}

void TDataSet::First() {
    CheckActive();
    if (DoReadCutShort()) {
        // Open goes to the first record itself.
        Close();
        Open();
        return;
    }
    FirstKept();
}

void TDataSet::FirstKept() {
    CheckActive();
    row_ = HasRow(0) ? 0 : -1;
    bof_ = true;
    eof_ = row_ < 0;
}

void TDataSet::Last() {
    CheckActive();
    HasRow(std::numeric_limits<int>::max());
    row_ = DoRecordCount() - 1;
    eof_ = true;
    bof_ = row_ < 0;
}

void TDataSet::Next() {
    CheckActive();
    if (HasRow(row_ + 1)) {
        ++row_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void TDataSet::Prior() {
    CheckActive();
    if (row_ > 0) {
        --row_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

bool TDataSet::IsEmpty() {
    CheckActive();
    return !HasRow(0);
}

int TDataSet::RecordCount() {
    CheckActive();
    HasRow(std::numeric_limits<int>::max());
    return DoRecordCount();
}

int TDataSet::RecNo() const {
    return active_ ? row_ + 1 : 0;
}

TBookmark TDataSet::GetBookmark() const {
    if (!active_ || row_ < 0) return TBookmark();
    return TBookmark(row_, opening_);
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const {
    return active_ && bookmark.Valid() && bookmark.opening_ == opening_ && bookmark.row_ < DoRecordCount();
}

void TDataSet::GotoBookmark(const TBookmark &bookmark) {
    CheckActive();
    if (!BookmarkValid(bookmark)) throw Error("Record not found");
    row_ = bookmark.row_;
    bof_ = eof_ = false;
}

int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const {
    // Openings count from 1, so an invalid bookmark, taken as opening 0, sorts first.
    const auto key = [](const TBookmark &bookmark) {
        return bookmark.Valid() ? std::pair(bookmark.opening_, bookmark.row_) : std::pair(uint64_t{0}, -1);
    };
    const auto left = key(a), right = key(b);
    return left < right ? -1 : left > right ? 1 : 0;
}

TField *TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return fields_[static_cast<std::size_t>(index)].get();
}

TField *TDataSet::FindField(const std::string &name) const {
    for (const auto &field : fields_)
        if (AnsiSameText(field->FieldName(), name)) return field.get();
    return nullptr;
}

TField &TDataSet::FieldByName(const std::string &name) const {
    TField *field = FindField(name);
    if (!field) throw Error("Field '" + name + "' not found");
    return *field;
}

std::vector<std::string> TDataSet::GetFieldNames() {
    std::vector<std::string> names;
    if (active_) {
        for (const auto &field : fields_) names.push_back(field->FieldName());
        return names;
    }
    for (const TFieldDef &def : DoReadFieldDefs()) names.push_back(def.Name);
    return names;
}

std::vector<TFieldDef> TDataSet::DoReadFieldDefs() {
    std::vector<TFieldDef> defs;
    try {
        defs = DoOpen();
    } catch (...) {
        DoClose();
        throw;
    }
    DoClose();
    return defs;
}

Variant TDataSet::CurrentValue(int fieldIndex) const {
    CheckActive();
    if (row_ < 0 || fieldIndex < 0 || fieldIndex >= FieldCount()) return Variant::MakeNull();
    return DoGetValue(row_, fieldIndex);
}

void TDataSource::SetDataSet(TDataSet *dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->FreeNotification(this);
}

void TDataSource::Notification(TComponent *component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::Remove && component == dataSet_) dataSet_ = nullptr;
}

}  // namespace rtl
