/*
 * Keeps named Variant values in a vector that is either kept sorted by name and binary searched
 * (FindSorted) or kept in insertion order and scanned. Every comparison ignores case through
 * AnsiCompareText, and SetValues matches names through AnsiSameTextKey. Each operation that adds,
 * removes, renames or replaces the names calls NoteNameTableChange. Changing only a value does
 * not.
 */
#include "engine/variables.h"

#include <algorithm>
#include <unordered_map>

#include "platform/exceptions.h"
#include "platform/name_table.h"
#include "platform/strings.h"

namespace vl {

// Every change to the names a list holds is noted (rtl::NameTableVersion): look-ups that keep
// what a name stands for then resolve it again. A new value under a known name is no such
// change.

TvlVariables &TvlVariables::operator=(const TvlVariables &other) {
    // Takes `sorted_` as well, unlike Assign.
    entries_ = other.entries_;
    sorted_ = other.sorted_;
    // Noted even when both lists hold the same names.
    rtl::NoteNameTableChange();
    return *this;
}

void TvlVariables::Clear() {
    entries_.clear();
    rtl::NoteNameTableChange();
}

// Needs entries sorted by AnsiCompareText. For "a", "c", searching "b": middle 0 is lower, so low
// becomes 1; middle 1 is higher, so high becomes 0; the loop ends with index 1, the insert place.
bool TvlVariables::FindSorted(const std::string &name, int &index) const {
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = rtl::AnsiCompareText(entries_[middle].name, name);
        if (order == 0) {
            index = middle;
            return true;
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    index = low;
    return false;
}

int TvlVariables::IndexOfName(const std::string &name) const {
    if (sorted_) {
        int index = 0;
        return FindSorted(name, index) ? index : -1;
    }
    // Linear scan; the first match wins.
    for (int i = 0; i < Count(); ++i) {
        if (rtl::AnsiCompareText(entries_[i].name, name) == 0) return i;
    }
    return -1;
}

void TvlVariables::SetValue(const std::string &name, const rtl::Variant &value) {
    int index = 0;
    if (sorted_) {
        if (!FindSorted(name, index)) {
            // Inserting at the place FindSorted gave keeps the order.
            entries_.insert(entries_.begin() + index, Entry{name, value});
            rtl::NoteNameTableChange();
            return;
        }
    } else {
        index = IndexOfName(name);
        if (index < 0) {
            entries_.push_back(Entry{name, value});
            rtl::NoteNameTableChange();
            return;
        }
    }
    // Known name: the stored spelling stays, and no change is noted.
    entries_[index].value = value;
}

void TvlVariables::SetValues(std::vector<std::pair<std::string, rtl::Variant>> pairs) {
    if (sorted_) {
        // Sorted lists need their insert places, so each pair takes its own binary search.
        for (const auto &[name, value] : pairs) SetValue(name, value);
        return;
    }
    // The entries by their names' keys; where the list holds a name twice, the first is the one
    // IndexOfName finds.
    std::unordered_map<std::string, int> indexOfKey;
    indexOfKey.reserve(entries_.size() + pairs.size());
    entries_.reserve(entries_.size() + pairs.size());
    // try_emplace keeps the first index for a repeated key, the same entry IndexOfName finds.
    for (int i = 0; i < Count(); ++i) indexOfKey.try_emplace(rtl::AnsiSameTextKey(entries_[i].name), i);
    bool added = false;
    for (auto &[name, value] : pairs) {
        // Count() before the push is the new entry's index. A name repeated later in `pairs` hits
        // this key and only updates the value, as sequential SetValue calls would.
        const auto [place, isNew] = indexOfKey.try_emplace(rtl::AnsiSameTextKey(name), Count());
        if (isNew) {
            entries_.push_back(Entry{std::move(name), std::move(value)});
            added = true;
        } else {
            entries_[place->second].value = std::move(value);
        }
    }
    // One note for the whole batch.
    if (added) rtl::NoteNameTableChange();
}

rtl::Variant TvlVariables::GetValue(const std::string &name) const {
    const int index = IndexOfName(name);
    return index >= 0 ? entries_[index].value : rtl::Variant::MakeNull();
}

std::string TvlVariables::NameAt(int index) const {
    return InRange(index) ? entries_[index].name : std::string();
}

rtl::Variant TvlVariables::ValueAt(int index) const {
    // Out of range gives the integer 0, whereas GetValue gives Null.
    return InRange(index) ? entries_[index].value : rtl::Variant(0);
}

void TvlVariables::SetValueAt(int index, const rtl::Variant &value) {
    if (InRange(index)) entries_[index].value = value;
}

void TvlVariables::RenameAt(int index, const std::string &name) {
    if (!InRange(index)) return;
    const int existing = IndexOfName(name);
    // Renaming an entry to its own name in another case is allowed, and the new spelling is
    // stored.
    if (existing >= 0 && existing != index) {
        throw rtl::EListError("A variable named \"" + name + "\" exists already");
    }
    entries_[index].name = name;
    rtl::NoteNameTableChange();
    if (sorted_) {
        // The entry is taken out, its place is found among the others, and it is put back there.
        Entry entry = std::move(entries_[index]);
        entries_.erase(entries_.begin() + index);
        int place = 0;
        FindSorted(entry.name, place);
        entries_.insert(entries_.begin() + place, std::move(entry));
    }
}

void TvlVariables::DeleteAt(int index) {
    if (!InRange(index)) return;
    entries_.erase(entries_.begin() + index);
    rtl::NoteNameTableChange();
}

void TvlVariables::InsertAt(int index, const std::string &name) {
    // Adds the name with 0 or resets the value of an existing entry.
    SetValue(name, rtl::Variant(0));
    if (sorted_) return;
    // Count is at least 1 here, so the clamp range is valid; an index past the end puts the entry
    // last. With 3 entries, index 10 gives 2.
    MoveEntry(IndexOfName(name), std::clamp(index, 0, Count() - 1));
}

void TvlVariables::MoveEntry(int from, int to) {
    if (from == to) return;
    // `to` counts in the list without the entry: from 0 to 2 in a, b, c gives b, c, a.
    Entry entry = std::move(entries_[from]);
    entries_.erase(entries_.begin() + from);
    entries_.insert(entries_.begin() + to, std::move(entry));
}

void TvlVariables::Assign(const TvlVariables &source) {
    if (&source == this) return;
    // Reinserting through SetValue keeps this list's own `sorted_` rule.
    Clear();
    for (const Entry &entry : source.entries_) SetValue(entry.name, entry.value);
}

void TvlVariables::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (sorted_) {
        // A stable sort keeps names that compare equal in their order; switching off keeps the
        // current order.
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry &a, const Entry &b) {
            return rtl::AnsiCompareText(a.name, b.name) < 0;
        });
    }
}

}  // namespace vl
