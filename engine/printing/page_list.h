#pragma once

#include <string>
#include <vector>

// The page list of a print job, as typed in the print dialog: "1,3,5-12". Numbers are
// 1-based page numbers, "a-b" is every page from a to b, a trailing "-" runs to the last
// page, blanks are ignored and an empty text means every page.
namespace vl {

class TvlPageSelection {
public:
    // Every page of a report of pageCount pages.
    explicit TvlPageSelection(int pageCount);

    // True when the 1-based page is to be printed.
    bool Contains(int pageNo) const;
    // The empty text: nothing was listed, every page prints.
    bool All() const { return all_; }
    // The listed pages, ascending, each once.
    std::vector<int> Pages() const;

private:
    friend TvlPageSelection ParsePageList(const std::string &text, int pageCount);
    bool all_ = true;
    std::vector<bool> selected_;  // index pageNo - 1
};

// Reads a page list for a report of pageCount pages. Only decimal digits make numbers (no
// signs, no hexadecimal), leading zeros are allowed, and numbers beyond the report are
// clamped to it instead of being listed one by one, so "1-999999999" costs no more than the
// pages there are. A range whose end lies before its start ("5-3") selects nothing. Any other
// character, a range without a start or two dashes in one item raise rtl::EConvertError
// naming the text: nothing may be printed from a list that was not understood.
TvlPageSelection ParsePageList(const std::string &text, int pageCount);

}  // namespace vl
