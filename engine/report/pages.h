#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/stream.h"

// TvlPages: the template of a report, its pages in order. The list owns its pages. It also
// reads and writes the template body (template_format.cpp): the print switches, the printer
// name, the page and object records and the dictionary section.
namespace vl {

class TvlReport;
class TvlPage;

// One byte frames the page an object record belongs to, so a template holds at most this many.
inline constexpr int kMaxTemplatePages = 256;

class TvlPages {
public:
    explicit TvlPages(TvlReport &report) : report_(report) {}
    ~TvlPages();
    TvlPages(const TvlPages &) = delete;
    TvlPages &operator=(const TvlPages &) = delete;

    int Count() const { return static_cast<int>(pages_.size()); }
    // EListError outside the list.
    TvlPage *Page(int index) const;
    // The index of the page, -1 when it is not in the list.
    int IndexOf(const TvlPage *page) const;
    TvlReport &Report() const { return report_; }

    // Frees every page.
    void Clear();
    // Appends a report page on the default paper, the default bin, portrait.
    TvlPage *Add();
    // Appends a page made elsewhere and takes it over.
    TvlPage *Add(std::unique_ptr<TvlPage> page);
    void Delete(int index);
    void Move(int from, int to);
    // Gives a page up without freeing it; the caller owns it afterwards.
    std::unique_ptr<TvlPage> Release(int index);

    // The template body.
    void SaveToStream(rtl::TStream &stream);
    void LoadFromStream(rtl::TStream &stream);

private:
    // One object record after its type byte, which began at recordStart.
    void ReadObjectRecord(rtl::TStream &stream, uint8_t typeCode, int64_t recordStart);
    static int64_t ReadEndOffset(rtl::TStream &stream, int64_t recordStart);
    void CheckIndex(int index, const char *what) const;
    // CurrentPage must not name a page that is being freed.
    static void ForgetIfCurrent(const TvlPage *page);

    TvlReport &report_;
    std::vector<std::unique_ptr<TvlPage>> pages_;
};

}  // namespace vl
