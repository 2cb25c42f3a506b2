#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/format_settings.h"

// A value of one of the runtime library's variant types, with its arithmetic, comparisons
// and conversions. Strings are 8-bit text in the engine's code page. Arrays hold variants
// and are indexed from 0. Operations on types that do not go together raise EVariantError;
// a text that is not a number where a number is needed raises EVariantError too.
namespace rtl {

using TDateTime = double;  // days since 30 December 1899, the fraction is the time of day

class Variant {
public:
    enum class Type : uint8_t { Empty, Null, Smallint, Integer, Double, Date, Boolean, Byte, String, Array };

    Variant() = default;  // Empty
    Variant(bool value);
    Variant(int value);
    Variant(double value);
    Variant(const char *value);
    Variant(std::string value);

    static Variant MakeNull();
    static Variant FromByte(uint8_t value);
    static Variant FromSmallint(int16_t value);
    static Variant FromDate(TDateTime value);
    static Variant FromArray(std::vector<Variant> items);

    Type VType() const { return type_; }
    bool IsEmpty() const { return type_ == Type::Empty; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    // Byte, Smallint, Integer, Double and Date.
    bool IsNumeric() const;
    // Byte, Smallint, Integer and Boolean.
    bool IsOrdinal() const;

    // The stored value without conversion; the type must match (Date reads as double).
    bool AsBoolean() const { return bool_; }
    int32_t AsInteger() const { return int_; }
    double AsDouble() const { return double_; }
    const std::string &AsString() const { return string_; }
    const std::vector<Variant> &AsArray() const { return *array_; }
    std::vector<Variant> &AsArray();  // copies a shared array before it is changed

    // Element access of an array variant; raises EVariantError when out of range or not an array.
    const Variant &Item(int index) const;
    void SetItem(int index, Variant value);
    int ArrayHighBound() const;  // -1 for an empty array

private:
    Type type_ = Type::Empty;
    bool bool_ = false;
    int32_t int_ = 0;  // Byte, Smallint and Integer
    double double_ = 0;  // Double and Date
    std::string string_;
    std::shared_ptr<std::vector<Variant>> array_;
};

// Arithmetic. '+' concatenates two strings; a string and a number add when the string is
// a number. Integer results that overflow become Double, as the runtime library does.
Variant operator+(const Variant &a, const Variant &b);
Variant operator-(const Variant &a, const Variant &b);
Variant operator*(const Variant &a, const Variant &b);
Variant operator/(const Variant &a, const Variant &b);  // always a Double
Variant operator-(const Variant &a);
Variant VarIntDiv(const Variant &a, const Variant &b);  // div
Variant VarMod(const Variant &a, const Variant &b);     // mod
// and / or / xor / not: logical on Booleans, bitwise on integers.
Variant VarAnd(const Variant &a, const Variant &b);
Variant VarOr(const Variant &a, const Variant &b);
Variant VarXor(const Variant &a, const Variant &b);
Variant VarNot(const Variant &a);

// Comparison: -1, 0 or 1. Null and Empty compare as the runtime library does; a string
// and a number compare as numbers when the string is a number, otherwise raise.
int VarCompare(const Variant &a, const Variant &b);
bool operator==(const Variant &a, const Variant &b);
bool operator!=(const Variant &a, const Variant &b);
bool operator<(const Variant &a, const Variant &b);
bool operator>(const Variant &a, const Variant &b);
bool operator<=(const Variant &a, const Variant &b);
bool operator>=(const Variant &a, const Variant &b);

// Conversions. VarToStr gives "" for Null and Empty, 15 significant digits for Double,
// the short date and long time format for Date, "True"/"False" for Boolean.
std::string VarToStr(const Variant &v, const FormatSettings &fs = DefaultFormatSettings());
double VarToDouble(const Variant &v, const FormatSettings &fs = DefaultFormatSettings());
int32_t VarToInt(const Variant &v, const FormatSettings &fs = DefaultFormatSettings());  // halves to even
TDateTime VarToDate(const Variant &v, const FormatSettings &fs = DefaultFormatSettings());
bool VarToBool(const Variant &v, const FormatSettings &fs = DefaultFormatSettings());

}  // namespace rtl
