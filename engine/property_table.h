#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "platform/variant.h"

// One class's published properties as one table. A row gives the name the inspector shows and
// scripts use, the kind of value with the designer's flags, the enumeration, how the value is
// read and written, the editor, and when the inspector lists the row. FillPropList lists the
// rows and GetProperty/SetProperty answer through them, so the inspector and the scripts work
// from the same rows.
//
// Each class answers only for its own table, after its parent class (the chaining is in
// view.h). A row may therefore be listed by one class and answered by its parent (the text
// object lists "GapX", the view answers for it): such a row has no access. A row that scripts
// reach but the inspector never lists has Listed = Unlisted.
namespace vl {

template <typename T>
struct TvlPropertyAccess {
    rtl::Variant (*Read)(T &object) = nullptr;
    void (*Write)(T &object, const rtl::Variant &value) = nullptr;
};

// The names and values of an enumeration; some depend on the object (the page's other
// bands, the printer's papers).
struct TvlEnumValues {
    std::string Names;   // ";"-separated
    rtl::Variant Codes;  // an array with each name's value; Null: the names are the values
};

template <typename T>
struct TvlPropertyRow {
    const char *Name = "";
    TvlPropFlags Flags = 0;  // pfEnum alone for an enumeration
    TvlPropertyAccess<T> Access{};
    // The editor: one of the designer's hooks, looked up when the row is used, or the
    // object's own.
    TvlEditorHook Hook = nullptr;
    void (*OwnEditor)(T &object) = nullptr;
    // The enumeration's names and values; FixedEnum for those that never change.
    TvlEnumValues (*Enum)(const T &object) = nullptr;
    bool (*Listed)(const T &object) = nullptr;  // null: always listed
};

// An enumeration whose names and values never change.
TvlEnumValues FixedEnum(const char *names, std::initializer_list<int> codes);

template <typename T>
using TvlPropertyTable = std::vector<TvlPropertyRow<T>>;

template <typename T>
bool Unlisted(const T &) {
    return false;
}

// True when the row's name, upper-cased, is the key. Keys arrive upper-cased by the locale's
// upper-casing; row names are plain ASCII.
bool RowNameIs(const char *rowName, const std::string &upperKey);

// Appends the rows the object lists now, in table order.
template <typename T>
void AddPropertyRows(T &object, const TvlPropertyTable<T> &rows) {
    for (const TvlPropertyRow<T> &row : rows) {
        if (row.Listed && !row.Listed(object)) continue;
        if (row.Enum) {
            const TvlEnumValues values = row.Enum(object);
            object.AddEnumProperty(row.Name, values.Names, values.Codes);
        } else if (row.OwnEditor) {
            auto *const edit = row.OwnEditor;
            object.AddProperty(row.Name, row.Flags,
                               TvlPropEditor([&object, edit](TvlObject *) { edit(object); }));
        } else {
            object.AddProperty(row.Name, row.Flags, row.Hook ? TvlRowEditor(row.Hook) : TvlRowEditor());
        }
    }
}

// Writes through the first row of that name that can be written; false when there is none.
template <typename T>
bool WritePropertyRow(T &object, const TvlPropertyTable<T> &rows, const std::string &upperKey,
                      const rtl::Variant &value) {
    for (const TvlPropertyRow<T> &row : rows) {
        if (row.Access.Write && RowNameIs(row.Name, upperKey)) {
            row.Access.Write(object, value);
            return true;
        }
    }
    return false;
}

// Reads through the first row of that name that can be read; Null when there is none.
template <typename T>
rtl::Variant ReadPropertyRow(T &object, const TvlPropertyTable<T> &rows, const std::string &upperKey) {
    for (const TvlPropertyRow<T> &row : rows) {
        if (row.Access.Read && RowNameIs(row.Name, upperKey)) return row.Access.Read(object);
    }
    return rtl::Variant::MakeNull();
}

// Access to a plain field. Integer fields of any width read as integers, byte fields as
// bytes, flag bits of the Flags word as Booleans.
template <typename T, auto Field>
constexpr TvlPropertyAccess<T> IntField() {
    return {[](T &object) -> rtl::Variant { return static_cast<int>(object.*Field); },
            [](T &object, const rtl::Variant &value) {
                using FieldType = std::remove_reference_t<decltype(object.*Field)>;
                object.*Field = static_cast<FieldType>(rtl::VarToInt(value));
            }};
}

template <typename T, auto Field>
constexpr TvlPropertyAccess<T> ByteField() {
    return {[](T &object) { return rtl::Variant::FromByte(object.*Field); },
            [](T &object, const rtl::Variant &value) {
                object.*Field = static_cast<uint8_t>(rtl::VarToInt(value));
            }};
}

template <typename T, auto Field>
constexpr TvlPropertyAccess<T> BoolField() {
    return {[](T &object) -> rtl::Variant { return static_cast<bool>(object.*Field); },
            [](T &object, const rtl::Variant &value) { object.*Field = rtl::VarToBool(value); }};
}

template <typename T, auto Field>
constexpr TvlPropertyAccess<T> TextField() {
    return {[](T &object) -> rtl::Variant { return object.*Field; },
            [](T &object, const rtl::Variant &value) { object.*Field = rtl::VarToStr(value); }};
}

template <typename T, uint16_t Bit>
constexpr TvlPropertyAccess<T> FlagBit() {
    return {[](T &object) -> rtl::Variant { return (object.Flags & Bit) != 0; },
            [](T &object, const rtl::Variant &value) {
                object.Flags = static_cast<uint16_t>(rtl::VarToBool(value) ? (object.Flags | Bit)
                                                                           : (object.Flags & ~Bit));
            }};
}

}  // namespace vl
