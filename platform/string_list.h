#pragma once

#include <string>
#include <vector>

#include "platform/stream.h"

// The runtime library's string list: lines of 8-bit text, each with an untyped object
// pointer the list does not own. Lines compare without regard to case (AnsiCompareText),
// both in IndexOf and in the order of a sorted list.
namespace rtl {

enum class Duplicates { Ignore, Accept, Error };

class TStringList {
public:
    int Count() const { return static_cast<int>(strings_.size()); }

    // Index errors raise EListError "List index out of bounds (<index>)".
    const std::string &operator[](int i) const { return Strings(i); }
    const std::string &Strings(int i) const;
    // Raises EListError "Operation not allowed on sorted string list" on a sorted list,
    // whose order a new text could break.
    void Set(int i, std::string s);
    void *Objects(int i) const;
    void SetObject(int i, void *object);

    // A sorted list puts the line in its place: with Duplicates::Ignore an equal line is
    // not added and its index is returned; with Duplicates::Error it raises EListError
    // "String list does not allow duplicates".
    int Add(std::string s);
    int AddObject(std::string s, void *object);
    // i may be Count (appends). Not allowed on a sorted list.
    void Insert(int i, std::string s);
    void InsertObject(int i, std::string s, void *object);
    void Delete(int i);
    // Not allowed on a sorted list; the list stays as it was when refused.
    void Move(int from, int to);
    void Exchange(int a, int b);
    void Clear();

    // Index of the first line equal to s without regard to case, -1 when absent.
    int IndexOf(const std::string &s) const;
    int IndexOfObject(const void *object) const;
    // Binary search in a sorted list: true and the line's index when found, else false and
    // the index where s would go. With Duplicates::Accept the first of equal lines is found.
    // An unsorted list is searched line by line (index = Count when absent).
    bool Find(const std::string &s, int &index) const;
    bool Sorted() const { return sorted_; }
    // Switching on sorts the lines (equal lines keep their order).
    void SetSorted(bool sorted);
    Duplicates DuplicatesMode() const { return duplicates_; }
    void SetDuplicates(Duplicates duplicates) { duplicates_ = duplicates; }
    void Sort();

    // Every line followed by CR LF.
    std::string Text() const;
    // Replaces the lines; a line ends at CR LF, LF or CR, and a break at the very end adds
    // no empty line.
    void SetText(const std::string &text);

    // Lines of the form Name=Value. Names(i) is "" for a line without '='.
    std::string Names(int i) const;
    std::string Values(const std::string &name) const;
    // Sets the line of that name (adding one when there is none); an empty value deletes it.
    void SetValue(const std::string &name, const std::string &value);
    int IndexOfName(const std::string &name) const;

    // Lines separated by commas; a line that is empty or holds a blank, a control
    // character, a comma or a double quote is written in double quotes with inner quotes
    // doubled. Reading takes blanks outside quotes as separators too, so "a b,c" is three
    // lines; text right after a closing quote starts a new line.
    std::string CommaText() const;
    void SetCommaText(const std::string &text);

    void Assign(const TStringList &other);
    void AddStrings(const TStringList &other);

    // The text's bytes as they are, from the stream's position to its end.
    void LoadFromStream(TStream &stream);
    void SaveToStream(TStream &stream) const;
    // Raises EFOpenError; saving replaces the file only once all of it is written.
    void LoadFromFile(const std::string &fileName);
    void SaveToFile(const std::string &fileName) const;

    auto begin() const { return strings_.begin(); }
    auto end() const { return strings_.end(); }

private:
    void CheckIndex(int i) const;
    void CheckNotSorted() const;
    void InsertItem(int i, std::string s, void *object);

    // Kept in step: objects_[i] belongs to strings_[i].
    std::vector<std::string> strings_;
    std::vector<void *> objects_;
    bool sorted_ = false;
    Duplicates duplicates_ = Duplicates::Ignore;
};

}  // namespace rtl
