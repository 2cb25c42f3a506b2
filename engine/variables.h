#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/variant.h"

// A list of named values: script globals and constants (sorted), the data dictionary's
// lists and a band's aggregate values (in the order of addition). Names compare without
// regard to case over the code page's letters, so "Total" and "TOTAL" are one entry; the
// first spelling stays. Indexes are 0-based.
namespace vl {

class TvlVariables {
public:
    // Copies are exact, sorting included; Assign is the list operation that keeps the
    // target's own order rule.
    TvlVariables() = default;
    TvlVariables(const TvlVariables &) = default;
    TvlVariables &operator=(const TvlVariables &other);

    // Adds the name (at its sorted place when sorted) or replaces its value.
    void SetValue(const std::string &name, const rtl::Variant &value);
    // SetValue of each pair in turn, in one pass over the list: a reader filling a list of
    // tens of thousands of names would otherwise search the list once for every name.
    void SetValues(std::vector<std::pair<std::string, rtl::Variant>> pairs);
    // Null when the name is absent.
    rtl::Variant GetValue(const std::string &name) const;
    // -1 when absent.
    int IndexOfName(const std::string &name) const;
    int Count() const { return static_cast<int>(entries_.size()); }

    // Outside 0 .. Count-1: NameAt gives "", ValueAt the integer 0, and the changes below
    // do nothing.
    std::string NameAt(int index) const;
    rtl::Variant ValueAt(int index) const;
    void SetValueAt(int index, const rtl::Variant &value);
    // Raises rtl::EListError when another entry already has the name. In a sorted list the
    // entry moves to the new name's place.
    void RenameAt(int index, const std::string &name);
    void DeleteAt(int index);
    // SetValue(name, 0), then moves that entry to `index` (an existing entry of that name is
    // thereby reset and moved). A sorted list keeps the entry at its sorted place.
    void InsertAt(int index, const std::string &name);

    void Clear();
    // Clear, then SetValue of every entry of the source in its order.
    void Assign(const TvlVariables &source);

    bool Sorted() const { return sorted_; }
    // Switching on re-sorts the entries.
    void SetSorted(bool sorted);

private:
    struct Entry {
        std::string name;
        rtl::Variant value;
    };

    // Binary search in a sorted list: true when found; `index` is the entry or the place
    // where the name belongs.
    bool FindSorted(const std::string &name, int &index) const;
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    void MoveEntry(int from, int to);

    std::vector<Entry> entries_;
    bool sorted_ = false;
};

}  // namespace vl
