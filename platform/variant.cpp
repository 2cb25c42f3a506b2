/*
 * Implements the Variant value type and its conversions to strings, numbers, dates and Booleans. A
 * Variant is a type tag with a separate field for each payload: the small integer types share
 * int_, Double and Date share double_, and arrays sit behind a shared_ptr. Copies share their
 * items until AsArray duplicates the vector before a write. The factories build through an
 * ordinary constructor and then set a different tag. The VarTo functions switch on the tag, parse
 * strings with the FormatSettings passed in, and send types they cannot handle to CannotConvert,
 * which raises EVariantError naming both types through TypeName.
 */
#include "platform/variant.h"

#include <cmath>
#include <limits>

#include "platform/exceptions.h"
#include "platform/rtl_datetime.h"
#include "platform/rtl_number.h"
#include "platform/variant_detail.h"

namespace rtl {

Variant::Variant(bool value) : type_(Type::Boolean), bool_(value) {}
Variant::Variant(int value) : type_(Type::Integer), int_(value) {}
Variant::Variant(double value) : type_(Type::Double), double_(value) {}
// A null pointer gives an empty String, so std::string is never built from null.
Variant::Variant(const char *value) : type_(Type::String), string_(value ? value : "") {}
Variant::Variant(std::string value) : type_(Type::String), string_(std::move(value)) {}

Variant Variant::MakeNull() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}

Variant Variant::FromByte(uint8_t value) {
    // Built through the int constructor so int_ holds the value, then given the Byte tag;
    // AsInteger reads it the same way as for Integer.
    Variant v(static_cast<int>(value));
    v.type_ = Type::Byte;
    return v;
}

Variant Variant::FromSmallint(int16_t value) {
    Variant v(static_cast<int>(value));
    v.type_ = Type::Smallint;
    return v;
}

Variant Variant::FromDate(TDateTime value) {
    Variant v(value);
    v.type_ = Type::Date;
    return v;
}

Variant Variant::FromArray(std::vector<Variant> items) {
    Variant v;
    v.type_ = Type::Array;
    v.array_ = std::make_shared<std::vector<Variant>>(std::move(items));
    return v;
}

bool Variant::IsNumeric() const {
    switch (type_) {
        case Type::Byte:
        case Type::Smallint:
        case Type::Integer:
        case Type::Double:
        case Type::Date:
            return true;
        default:
            return false;
    }
}

bool Variant::IsOrdinal() const {
    switch (type_) {
        case Type::Byte:
        case Type::Smallint:
        case Type::Integer:
        case Type::Boolean:
            return true;
        default:
            return false;
    }
}

std::vector<Variant> &Variant::AsArray() {
    // A variant with no vector gets an empty one here, so callers always receive a valid
    // reference.
    if (!array_) array_ = std::make_shared<std::vector<Variant>>();
    // Copies share their items until one of them changes.
    if (array_.use_count() > 1) array_ = std::make_shared<std::vector<Variant>>(*array_);
    return *array_;
}

const Variant &Variant::Item(int index) const {
    if (type_ != Type::Array) throw EVariantError("Variant is not an array");
    // ArrayHighBound is size - 1, so 3 items accept indices 0, 1 and 2 only.
    if (index < 0 || index > ArrayHighBound())
        throw EVariantError("Variant or safe array index out of bounds");
    return (*array_)[index];
}

void Variant::SetItem(int index, Variant value) {
    if (type_ != Type::Array) throw EVariantError("Variant is not an array");
    if (index < 0 || index > ArrayHighBound())
        throw EVariantError("Variant or safe array index out of bounds");
    // Going through AsArray duplicates a vector shared with a copy first, so the copy keeps its
    // old item.
    AsArray()[index] = std::move(value);
}

int Variant::ArrayHighBound() const {
    if (type_ != Type::Array) throw EVariantError("Variant is not an array");
    // A null array_ counts as empty and gives -1, so every index fails in Item and SetItem.
    return array_ ? static_cast<int>(array_->size()) - 1 : -1;
}

namespace detail {

const char *TypeName(Variant::Type type) {
    switch (type) {
        case Variant::Type::Empty:
            return "Empty";
        case Variant::Type::Null:
            return "Null";
        case Variant::Type::Smallint:
            return "Smallint";
        case Variant::Type::Integer:
            return "Integer";
        case Variant::Type::Double:
            return "Double";
        case Variant::Type::Date:
            return "Date";
        case Variant::Type::Boolean:
            return "Boolean";
        case Variant::Type::Byte:
            return "Byte";
        case Variant::Type::String:
            return "String";
        case Variant::Type::Array:
            return "Array Variant";
    }
    return "Unknown";
}

[[noreturn]] void CannotConvert(Variant::Type from, Variant::Type to) {
    throw EVariantError(std::string("Could not convert variant of type (") + TypeName(from) +
                        ") into type (" + TypeName(to) + ")");
}

}  // namespace detail

using detail::CannotConvert;

std::string VarToStr(const Variant &v, const FormatSettings &fs) {
    switch (v.VType()) {
        case Variant::Type::Empty:
        case Variant::Type::Null:
            return "";
        case Variant::Type::Byte:
        case Variant::Type::Smallint:
        case Variant::Type::Integer:
            return std::to_string(v.AsInteger());
        case Variant::Type::Double:
            return FloatToStr(v.AsDouble(), fs);
        case Variant::Type::Date: {
            // A date alone shows no time and a time alone (day 0) shows no date.
            const TDateTime value = v.AsDouble();
            int hour, minute, second, msec;
            DecodeTime(value, hour, minute, second, msec);
            const bool hasTime = hour != 0 || minute != 0 || second != 0;
            // Milliseconds alone do not count as a time. E.g. 0.5 has hour 12 and truncates to 0,
            // so only the time shows; 45000.5 gives "ddddd tt" and 45000.0 gives "ddddd".
            if (std::trunc(value) == 0 && hasTime) return FormatDateTime("tt", value, fs);
            return FormatDateTime(hasTime ? "ddddd tt" : "ddddd", value, fs);
        }
        case Variant::Type::Boolean:
            return v.AsBoolean() ? "True" : "False";
        case Variant::Type::String:
            return v.AsString();
        case Variant::Type::Array:
            break;
    }
    // Array ends up here; CannotConvert never returns, so no return statement is needed after it.
    CannotConvert(v.VType(), Variant::Type::String);
}

double VarToDouble(const Variant &v, const FormatSettings &fs) {
    switch (v.VType()) {
        case Variant::Type::Empty:
            // Empty reads as 0, while Null falls to default and raises.
            return 0;
        case Variant::Type::Byte:
        case Variant::Type::Smallint:
        case Variant::Type::Integer:
            return v.AsInteger();
        case Variant::Type::Double:
        case Variant::Type::Date:
            return v.AsDouble();
        case Variant::Type::Boolean:
            return v.AsBoolean() ? -1 : 0;
        case Variant::Type::String: {
            double value = 0;
            if (TryStrToFloat(v.AsString(), value, fs)) return value;
            break;
        }
        default:
            break;
    }
    CannotConvert(v.VType(), Variant::Type::Double);
}

int32_t VarToInt(const Variant &v, const FormatSettings &fs) {
    switch (v.VType()) {
        case Variant::Type::Byte:
        case Variant::Type::Smallint:
        case Variant::Type::Integer:
            return v.AsInteger();
        case Variant::Type::Boolean:
            return v.AsBoolean() ? -1 : 0;
        case Variant::Type::String: {
            int32_t value = 0;
            // TryStrToInt takes no settings, so "2.5" fails here and is tried again below through
            // VarToDouble, which then rounds it to 2.
            if (TryStrToInt(v.AsString(), value)) return value;
            break;
        }
        default:
            break;
    }
    const double value = VarToDouble(v, fs);
    // Written as !(x < bound) so that NaN also raises; the bound sits just past 2^31 so a value
    // like -2147483648.4 still reaches Round.
    if (!(std::fabs(value) < 2147483648.5))
        throw EVariantError(std::string("Arithmetic overflow converting variant of type (") +
                            detail::TypeName(v.VType()) + ") into type (Integer)");
    const int64_t rounded = Round(value);
    // Rounding can still land one step outside int32, e.g. 2147483647.6 rounds to 2147483648, so
    // the range is checked a second time.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw EVariantError(std::string("Arithmetic overflow converting variant of type (") +
                            detail::TypeName(v.VType()) + ") into type (Integer)");
    return static_cast<int32_t>(rounded);
}

TDateTime VarToDate(const Variant &v, const FormatSettings &fs) {
    if (v.IsString()) {
        TDateTime value = 0;
        if (TryStrToDateTime(v.AsString(), value, fs)) return value;
        // A string that is not a date raises here and is not read as a number by VarToDouble.
        CannotConvert(v.VType(), Variant::Type::Date);
    }
    // Null and Array are rejected here so that the message names Date and not Double.
    if (v.IsNull() || v.IsArray()) CannotConvert(v.VType(), Variant::Type::Date);
    return VarToDouble(v, fs);
}

bool VarToBool(const Variant &v, const FormatSettings &fs) {
    switch (v.VType()) {
        case Variant::Type::Empty:
            return false;
        case Variant::Type::Boolean:
            return v.AsBoolean();
        case Variant::Type::String: {
            const std::string &s = v.AsString();
            // The words match case-insensitively in ASCII, so "TRUE" and "false" both work.
            if (detail::SameTextAscii(s, "True")) return true;
            if (detail::SameTextAscii(s, "False")) return false;
            double value = 0;
            // Any other numeric text is true when nonzero, e.g. "0.0" gives false and "-1" gives
            // true.
            if (TryStrToFloat(s, value, fs)) return value != 0;
            break;
        }
        case Variant::Type::Null:
        case Variant::Type::Array:
            break;
        default:
            return VarToDouble(v, fs) != 0;
    }
    CannotConvert(v.VType(), Variant::Type::Boolean);
}

}  // namespace rtl
