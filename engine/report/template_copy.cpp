#include "engine/report/template_copy.h"

#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/view/view.h"

namespace vl {

namespace {

std::vector<std::vector<int32_t>> ObjectIDs(const TvlPages &pages) {
    std::vector<std::vector<int32_t>> ids(static_cast<std::size_t>(pages.Count()));
    for (int i = 0; i < pages.Count(); ++i)
        for (const auto &view : pages.Page(i)->Objects) ids[static_cast<std::size_t>(i)].push_back(view->ID);
    return ids;
}

}  // namespace

TvlTemplateCopy::TvlTemplateCopy(TvlReport &report) : report_(report), objectIDs_(ObjectIDs(report.Pages())) {
    report_.SaveToStream(stream_);
}

bool TvlTemplateCopy::Restore() {
    stream_.SetPosition(0);
    const bool read = report_.LoadFromStream(stream_);
    // The copy is the program's own and reads back object for object; where it did not (a
    // page or object the reader left out), the objects keep the IDs reading gave them.
    TvlPages &pages = report_.Pages();
    if (!read || pages.Count() != static_cast<int>(objectIDs_.size())) return read;
    for (int i = 0; i < pages.Count(); ++i) {
        const std::vector<int32_t> &ids = objectIDs_[static_cast<std::size_t>(i)];
        TvlPage &page = *pages.Page(i);
        if (page.Count() != static_cast<int>(ids.size())) continue;
        for (int j = 0; j < page.Count(); ++j) page.Object(j)->ID = ids[static_cast<std::size_t>(j)];
    }
    return read;
}

}  // namespace vl
