/*
 * Keeps the inspector's rows in a vector, each holding its value as the text InspDisplayText made
 * of it. Value reads that text back through InspTextValue, so the variant a row was built from is
 * not kept. Enumerations are compared by their names and codes, and alias texts are read into a
 * map.
 */
#include "designer/inspector/insp_rows.h"

#include <algorithm>
#include <utility>

namespace vl {

namespace {

bool SameVariant(const rtl::Variant &a, const rtl::Variant &b) {
    if (a.VType() != b.VType()) return false;
    if (!a.IsArray()) return rtl::VarToStr(a) == rtl::VarToStr(b);
    // The records of one kind of object share one array of values.
    if (&a.AsArray() == &b.AsArray()) return true;
    // Arrays match when their lengths and items match, with items compared by this same rule.
    return std::equal(a.AsArray().begin(), a.AsArray().end(), b.AsArray().begin(), b.AsArray().end(),
                      SameVariant);
}

}  // namespace

TvlInspRow MakeInspRow(const std::string &name, const rtl::Variant &value, TvlRowEditor editor,
                       TvlInspEnum enumeration, TvlPropFlags flags) {
    TvlInspRow row;
    row.Name = name;
    row.PropFlags = flags;
    row.Editor = std::move(editor);
    row.Enum = std::move(enumeration);
    row.ValueText = InspDisplayText(value, flags, row.Enum);
    return row;
}

bool SameInspEnum(const TvlInspEnum &a, const TvlInspEnum &b) {
    return a.Names == b.Names && SameVariant(a.Codes, b.Codes);
}

void TvlInspRows::Add(const std::string &name, const rtl::Variant &value, TvlRowEditor editor,
                      TvlInspEnum enumeration, TvlPropFlags flags) {
    rows_.push_back(MakeInspRow(name, value, std::move(editor), std::move(enumeration), flags));
}

int TvlInspRows::IndexOf(const std::string &name) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Name == name) return static_cast<int>(i);
    return -1;
}

rtl::Variant TvlInspRows::Value(int index) const {
    const TvlInspRow &row = Row(index);
    return InspTextValue(row.ValueText, row.PropFlags, row.Enum);
}

void TvlInspRows::StoreText(int index, const std::string &text) {
    TvlInspRow &row = Row(index);
    // Only the row named Name drops an empty text; other rows store any text, empty included.
    if (text.empty() && row.Name == "Name") return;
    row.ValueText = text;
}

std::map<std::string, std::string> ReadPropertyAliases(const std::function<std::string(int id)> &text) {
    std::map<std::string, std::string> aliases;
    for (int id = kFirstPropertyAliasTextId;; ++id) {
        const std::string entry = text(id);
        if (entry.empty()) break;
        const std::size_t equals = entry.find('=');
        // Text after the first '=' is the alias, so "a=b=c" aliases a to b=c; a later entry for
        // the same name replaces an earlier one.
        if (equals == std::string::npos || equals + 1 == entry.size()) continue;
        aliases[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    return aliases;
}

}  // namespace vl
