/*
 * Fields read their cells through their dataset's CurrentValue at its current record, so a field
 * returns the row the cursor is on and raises when the dataset is closed. The As conversions turn
 * Null into 0, 0.0, false or an empty string, and AsString formats each date type by its own part.
 * TBlobField reads the same cell as a string of raw bytes.
 */
#include "platform/data/field.h"

#include "platform/data/dataset.h"
#include "platform/rtl_datetime.h"

namespace rtl {

bool IsBlobType(TFieldType type) {
    // Relies on the blob types lying in one unbroken run of the enum, from ftBlob to
    // ftTypedBinary; a type outside that run is not made a TBlobField.
    return type >= TFieldType::ftBlob && type <= TFieldType::ftTypedBinary;
}

TField::TField(TDataSet &dataSet, int index, TFieldDef def)
    : dataSet_(&dataSet), index_(index), def_(std::move(def)) {}

Variant TField::Value() const {
    return dataSet_->CurrentValue(index_);
}

std::string TField::AsString() const {
    const Variant value = Value();
    if (value.IsNull() || value.IsEmpty()) return "";
    // Strings are returned as held, before the type switch, so a date column stored as text is not
    // reformatted.
    if (value.IsString()) return value.AsString();
    // Date fields show only their part of the value, as the runtime library's do.
    switch (def_.DataType) {
        case TFieldType::ftDate:
            return DateToStr(VarToDate(value));
        case TFieldType::ftTime:
            return TimeToStr(VarToDate(value));
        case TFieldType::ftDateTime:
            return DateTimeToStr(VarToDate(value));
        default:
            return VarToStr(value);
    }
}

int32_t TField::AsInteger() const {
    const Variant value = Value();
    return value.IsNull() ? 0 : VarToInt(value);
}

double TField::AsFloat() const {
    const Variant value = Value();
    return value.IsNull() ? 0.0 : VarToDouble(value);
}

bool TField::AsBoolean() const {
    const Variant value = Value();
    return value.IsNull() ? false : VarToBool(value);
}

TDateTime TField::AsDateTime() const {
    const Variant value = Value();
    return value.IsNull() ? 0.0 : VarToDate(value);
}

std::string TField::DisplayText() const {
    std::string text = AsString();
    // The handler gets the formatted text by reference, and what it leaves there is what is
    // returned.
    if (OnGetText) OnGetText(*this, text, true);
    return text;
}

std::vector<uint8_t> TBlobField::Bytes() const {
    const Variant value = Value();
    // Any value that is not a string, Null included, gives no bytes.
    if (!value.IsString()) return {};
    const std::string &bytes = value.AsString();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

int64_t TBlobField::BlobSize() const {
    const Variant value = Value();
    return value.IsString() ? static_cast<int64_t>(value.AsString().size()) : 0;
}

void TBlobField::SaveToStream(TStream &stream) const {
    const Variant value = Value();
    // A null or empty blob writes nothing to the stream.
    if (value.IsString() && !value.AsString().empty())
        stream.WriteBuffer(value.AsString().data(), value.AsString().size());
}

}  // namespace rtl
