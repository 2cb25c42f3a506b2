#pragma once

#include <string>
#include <vector>

// How the band editors read and write a band's data-source text (kept in the band object's
// FormatText):
//   "10"          a virtual source of that many records (a text starting with 1..9)
//   "Table1"      a band data source of the dictionary, shown by its alias
//   "[None]", ""  no data source
// and, for a cross data band, a list "DATA1=Table1;DATA2=5;" with one entry per horizontal
// band; a text without ";" is an older single source that stands for every band.
namespace vl {

class TvlDataDictionary;

// The chooser's fixed items: 0 "[None]", 1 "Virtual Dataset", then the source aliases.
inline constexpr int kNoSourceItem = 0;
inline constexpr int kVirtualSourceItem = 1;
inline constexpr int kNoSourceTextId = 55076;
inline constexpr int kVirtualSourceTextId = 55333;

// True for a text the engine reads as a virtual source: its first character is 1..9.
bool IsVirtualSource(const std::string &source);

// What a chooser shows for a source text: the item to select and the record count.
struct TvlSourceChoice {
    int Item = kNoSourceItem;
    std::string RecordCount = "1";
};
// items: the chooser's texts, the two fixed ones first.
TvlSourceChoice ReadSourceChoice(const std::string &source, const TvlDataDictionary &dictionary,
                                 const std::vector<std::string> &items);
// The text a chooser's item stores: the record count for the virtual item, else the dataset
// name behind the alias ("[None]" stays as it is).
std::string SourceOfChoice(int item, const std::string &itemText, const std::string &recordCount,
                           const TvlDataDictionary &dictionary);

// The refusal of a record count that is not a whole number above 0, "" when it is one; such
// a text would be stored as the name of a dataset that does not exist.
std::string CheckRecordCount(const std::string &recordCount);

// The source of every band in bandNames, from a cross data band's text. Entries are matched
// by their whole name without regard to case; a band without an entry takes the whole text
// when it is a single source, else "0".
std::vector<std::string> ParseCrossSources(const std::string &text,
                                           const std::vector<std::string> &bandNames);
// name + "=" + source + ";" for every band, in order.
std::string ComposeCrossSources(const std::vector<std::string> &bandNames,
                                const std::vector<std::string> &sources);

}  // namespace vl
