#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "designer/inspector/insp_values.h"
#include "engine/object.h"

// The rows of the object inspector as the designer hands them over: one per property, in the
// order they were added, with no limit on their number.
namespace vl {

struct TvlInspRow {
    std::string Name;
    std::string ValueText;  // the value as shown and edited
    TvlPropFlags PropFlags = 0;
    TvlRowEditor Editor;  // none: the row has no editor
    TvlInspEnum Enum;

    bool HasEditor() const { return static_cast<bool>(Editor); }
    // The edit field only shows the text of a row whose editor does the editing.
    bool ReadOnly() const { return (PropFlags & pfHasEditor) && !(PropFlags & pfString); }
    // The row has a drop-down list.
    bool HasList() const { return (PropFlags & (pfBoolean | pfColor | pfEnum)) != 0; }
};

// A row whose text is the value by the display rules.
TvlInspRow MakeInspRow(const std::string &name, const rtl::Variant &value, TvlRowEditor editor,
                       TvlInspEnum enumeration, TvlPropFlags flags);

// Two enumerations list the same names with the same values.
bool SameInspEnum(const TvlInspEnum &a, const TvlInspEnum &b);

class TvlInspRows {
public:
    void Clear() { rows_.clear(); }
    // Appends a row whose text is the value by the display rules.
    void Add(const std::string &name, const rtl::Variant &value, TvlRowEditor editor, TvlInspEnum enumeration,
             TvlPropFlags flags);
    // Puts another row in the place of row `index`.
    void Replace(int index, TvlInspRow row) { Row(index) = std::move(row); }
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    TvlInspRow &Row(int index) { return rows_.at(static_cast<std::size_t>(index)); }
    const TvlInspRow &Row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    // The first row of that name, -1 when none.
    int IndexOf(const std::string &name) const;
    // The row's text read by the parse rules; raises EConvertError when it cannot be read.
    rtl::Variant Value(int index) const;
    // Stores a committed text; an empty name is never stored (the object keeps its old one).
    void StoreText(int index, const std::string &text);

private:
    std::vector<TvlInspRow> rows_;
};

// The property aliases, read from the texts numbered from 58001 upward until the first number
// without a text. Each text is "name=alias"; a text without "=" or ending in "=" names no
// alias. `text` answers the text of a number, "" when there is none.
std::map<std::string, std::string> ReadPropertyAliases(const std::function<std::string(int id)> &text);
inline constexpr int kFirstPropertyAliasTextId = 58001;

}  // namespace vl
