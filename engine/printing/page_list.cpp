#include "engine/printing/page_list.h"

#include <algorithm>
#include <cctype>

#include "platform/codepage.h"
#include "platform/exceptions.h"

namespace vl {

namespace {

// A page number far beyond any report: longer digit strings are clamped to it, so the
// arithmetic never overflows.
constexpr int kPageNumberCap = 1000000000;

// The texts a person typed are quoted alike, with the typographic quotes of the other messages.
std::string Quoted(const std::string &text) {
    return rtl::FromUtf8("“") + text + rtl::FromUtf8("”");
}

[[noreturn]] void BadPageList(const std::string &text, const std::string &why) {
    throw rtl::EConvertError(Quoted(text) + " is not a valid page list: " + why);
}

bool IsDigits(const std::string &item) {
    return !item.empty() &&
           std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The number of a digit string, capped at kPageNumberCap.
int PageNumber(const std::string &digits) {
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= kPageNumberCap) return kPageNumberCap;
    }
    return static_cast<int>(value);
}

}  // namespace

TvlPageSelection::TvlPageSelection(int pageCount)
    : selected_(static_cast<std::size_t>(std::max(pageCount, 0))) {}

bool TvlPageSelection::Contains(int pageNo) const {
    if (pageNo < 1 || pageNo > static_cast<int>(selected_.size())) return false;
    return all_ || selected_[static_cast<std::size_t>(pageNo - 1)];
}

std::vector<int> TvlPageSelection::Pages() const {
    std::vector<int> pages;
    for (int pageNo = 1; pageNo <= static_cast<int>(selected_.size()); ++pageNo)
        if (Contains(pageNo)) pages.push_back(pageNo);
    return pages;
}

TvlPageSelection ParsePageList(const std::string &text, int pageCount) {
    TvlPageSelection selection(pageCount);
    std::string compact;
    for (char c : text)
        if (c != ' ') compact += c;
    if (compact.empty()) return selection;
    selection.all_ = false;
    const int count = static_cast<int>(selection.selected_.size());
    auto select = [&](int from, int to) {
        from = std::max(from, 1);
        to = std::min(to, count);
        for (int pageNo = from; pageNo <= to; ++pageNo)
            selection.selected_[static_cast<std::size_t>(pageNo - 1)] = true;
    };

    std::size_t start = 0;
    while (start <= compact.size()) {
        std::size_t end = compact.find(',', start);
        if (end == std::string::npos) end = compact.size();
        const std::string item = compact.substr(start, end - start);
        start = end + 1;
        // "1,,2" and a trailing comma leave empty items, which list nothing.
        if (item.empty()) continue;
        const std::size_t dash = item.find('-');
        if (dash == std::string::npos) {
            if (!IsDigits(item)) BadPageList(text, Quoted(item) + " is not a page number");
            const int pageNo = PageNumber(item);
            select(pageNo, pageNo);
            continue;
        }
        const std::string first = item.substr(0, dash);
        const std::string last = item.substr(dash + 1);
        if (!IsDigits(first)) BadPageList(text, "the range " + Quoted(item) + " has no first page");
        // "3-" runs to the last page.
        if (!last.empty() && !IsDigits(last)) BadPageList(text, Quoted(item) + " is not a page range");
        select(PageNumber(first), last.empty() ? count : PageNumber(last));
    }
    return selection;
}

}  // namespace vl
