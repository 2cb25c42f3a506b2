#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/stream.h"
#include "platform/variant.h"

// Fields of a dataset: one column of the current record, read as a Variant or converted.
namespace rtl {

class TDataSet;

// A dataset or field operation that cannot be done: a missing field, a closed dataset, a
// statement the database refused. The message names the dataset when it has a name.
class EDatabaseError : public Exception {
    using Exception::Exception;
};

// The runtime library's field types, in its order: the blob kinds are the contiguous run
// from ftBlob to ftTypedBinary, which IsBlobType relies on.
enum class TFieldType : uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
};

bool IsBlobType(TFieldType type);

struct TFieldDef {
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
};

class TField {
public:
    TField(TDataSet &dataSet, int index, TFieldDef def);
    virtual ~TField() = default;
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    const std::string &FieldName() const { return def_.Name; }
    const std::string &Name() const { return def_.Name; }
    TFieldType DataType() const { return def_.DataType; }
    TDataSet *DataSet() const { return dataSet_; }
    int Index() const { return index_; }

    // The value of the current record: Null when the field is null or the dataset has no
    // record. Raises EDatabaseError on a closed dataset.
    Variant Value() const;
    bool IsNull() const { return Value().IsNull(); }
    // Null reads as "", 0, 0.0, False and 0 as the runtime library's fields do.
    std::string AsString() const;
    int32_t AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;

    // The text a report shows: the OnGetText handler's when assigned, otherwise AsString.
    std::string DisplayText() const;
    // Sets the text to show for the current record; displayText is true for display use.
    std::function<void(const TField &field, std::string &text, bool displayText)> OnGetText;

private:
    TDataSet *dataSet_;
    int index_;
    TFieldDef def_;
};

// A field holding bytes (blobs, memos, pictures); AsString gives the bytes unchanged.
class TBlobField : public TField {
public:
    using TField::TField;

    std::vector<uint8_t> Bytes() const;
    int64_t BlobSize() const;
    // Writes the bytes at the stream's position.
    void SaveToStream(TStream &stream) const;
};

}  // namespace rtl
