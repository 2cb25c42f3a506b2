/*
 * Keeps the lines and their object pointers in two vectors that every insert, delete, swap and
 * sort changes together, so objects_[i] stays with strings_[i]. Edits that could break a sorted
 * list's order check sorted_ first. Add goes through Find, whose binary search by AnsiCompareText
 * gives the insertion point, and then applies the duplicates mode.
 */
#include "platform/string_list.h"

#include <algorithm>
#include <numeric>

#include "platform/exceptions.h"
#include "platform/strings.h"

namespace rtl {

void TStringList::CheckIndex(int i) const {
    if (i < 0 || i >= Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

void TStringList::CheckNotSorted() const {
    if (sorted_) throw EListError("Operation not allowed on sorted string list");
}

const std::string &TStringList::Strings(int i) const {
    CheckIndex(i);
    return strings_[static_cast<std::size_t>(i)];
}

void TStringList::Set(int i, std::string s) {
    CheckNotSorted();
    CheckIndex(i);
    strings_[static_cast<std::size_t>(i)] = std::move(s);
}

void *TStringList::Objects(int i) const {
    CheckIndex(i);
    return objects_[static_cast<std::size_t>(i)];
}

void TStringList::SetObject(int i, void *object) {
    CheckIndex(i);
    objects_[static_cast<std::size_t>(i)] = object;
}

int TStringList::Add(std::string s) {
    return AddObject(std::move(s), nullptr);
}

int TStringList::AddObject(std::string s, void *object) {
    int index = Count();
    // An unsorted list skips Find and appends at Count; a sorted one inserts where Find points,
    // which under Duplicates::Accept is before the equal lines already there. Error raises before
    // the list changes.
    if (sorted_ && Find(s, index)) {
        if (duplicates_ == Duplicates::Ignore) return index;
        if (duplicates_ == Duplicates::Error) throw EListError("String list does not allow duplicates");
    }
    InsertItem(index, std::move(s), object);
    return index;
}

void TStringList::Insert(int i, std::string s) {
    InsertObject(i, std::move(s), nullptr);
}

void TStringList::InsertObject(int i, std::string s, void *object) {
    CheckNotSorted();
    if (i < 0 || i > Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    InsertItem(i, std::move(s), object);
}

void TStringList::InsertItem(int i, std::string s, void *object) {
    strings_.insert(strings_.begin() + i, std::move(s));
    objects_.insert(objects_.begin() + i, object);
}

void TStringList::Delete(int i) {
    CheckIndex(i);
    strings_.erase(strings_.begin() + i);
    objects_.erase(objects_.begin() + i);
}

void TStringList::Move(int from, int to) {
    // Equal indexes return before any check, so they raise nothing even on a sorted list.
    if (from == to) return;
    CheckNotSorted();
    CheckIndex(from);
    CheckIndex(to);
    std::string s = std::move(strings_[static_cast<std::size_t>(from)]);
    void *object = objects_[static_cast<std::size_t>(from)];
    // to counts positions after the removal: in ["a","b","c"] Move(0, 2) gives ["b","c","a"]; as
    // to was below Count before removing, it is still a valid insert point.
    Delete(from);
    InsertItem(to, std::move(s), object);
}

void TStringList::Exchange(int a, int b) {
    CheckIndex(a);
    CheckIndex(b);
    std::swap(strings_[static_cast<std::size_t>(a)], strings_[static_cast<std::size_t>(b)]);
    std::swap(objects_[static_cast<std::size_t>(a)], objects_[static_cast<std::size_t>(b)]);
}

void TStringList::Clear() {
    strings_.clear();
    objects_.clear();
}

int TStringList::IndexOf(const std::string &s) const {
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (AnsiCompareText(strings_[static_cast<std::size_t>(i)], s) == 0) return i;
    }
    return -1;
}

int TStringList::IndexOfObject(const void *object) const {
    const auto found = std::find(objects_.begin(), objects_.end(), object);
    return found == objects_.end() ? -1 : static_cast<int>(found - objects_.begin());
}

bool TStringList::Find(const std::string &s, int &index) const {
    if (!sorted_) {
        // A binary search over unordered lines would give an arbitrary answer.
        index = IndexOf(s);
        if (index >= 0) return true;
        index = Count();
        return false;
    }
    bool found = false;
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = AnsiCompareText(strings_[static_cast<std::size_t>(middle)], s);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            // On a match the search goes on to the left; under Ignore or Error, low = middle ends
            // the loop at once (high is already middle - 1), while Accept narrows to the first
            // equal line.
            if (c == 0) {
                found = true;
                if (duplicates_ != Duplicates::Accept) low = middle;
            }
        }
    }
    // When not found, low is the first line greater than s: "bb" in ["a","b","c"] gives 2.
    index = low;
    return found;
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

void TStringList::Sort() {
    std::vector<std::size_t> order(strings_.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes with stable_sort keeps equal lines in their order and lets each object
    // follow its string when both vectors are rebuilt.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return AnsiCompareText(strings_[a], strings_[b]) < 0;
    });
    std::vector<std::string> strings;
    std::vector<void *> objects;
    strings.reserve(order.size());
    objects.reserve(order.size());
    for (const std::size_t i : order) {
        strings.push_back(std::move(strings_[i]));
        objects.push_back(objects_[i]);
    }
    strings_ = std::move(strings);
    objects_ = std::move(objects);
}

void TStringList::Assign(const TStringList &other) {
    if (&other == this) return;
    Clear();
    AddStrings(other);
}

void TStringList::AddStrings(const TStringList &other) {
    if (&other == this) {
        // Adding to the list being read would raise its Count during the loop, so the lines are
        // read from a copy.
        const TStringList copy = other;
        AddStrings(copy);
        return;
    }
    for (int i = 0; i < other.Count(); ++i) {
        // Goes through AddObject, so a sorted target places each line and applies its own
        // duplicates mode.
        AddObject(other.strings_[static_cast<std::size_t>(i)], other.objects_[static_cast<std::size_t>(i)]);
    }
}

}  // namespace rtl
