/*
 * Keeps subreport objects' page indexes in step with the report's page list, and derives the page
 * tab captions from them. Each function scans every page's objects in list order, either through
 * ForEachSubReport or its own loop. Deleting or moving a page must be mirrored here so that each
 * subreport still prints the same page. MovePageRefs is built from IsPageMoveDrop and
 * RenumberSubReports.
 */
#include "designer/editing/page_refs.h"

#include <functional>

#include "engine/locale.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"

namespace vl {

namespace {

constexpr int kPageCaptionTextId = 55004;

// Only objects whose TypeCode is otSubReport are cast; a null view or any other type gives null.
TvlSubReportView *AsSubReport(const std::unique_ptr<TvlView> &view) {
    return view && view->TypeCode == otSubReport ? dynamic_cast<TvlSubReportView *>(view.get()) : nullptr;
}

void ForEachSubReport(const TvlPages &pages, const std::function<void(TvlSubReportView &)> &visit) {
    for (int p = 0; p < pages.Count(); ++p)
        for (const std::unique_ptr<TvlView> &view : pages.Page(p)->Objects)
            if (TvlSubReportView *sub = AsSubReport(view)) visit(*sub);
}

}  // namespace

bool IsSubreportPage(const TvlPages &pages, int n) {
    bool found = false;
    ForEachSubReport(pages, [&](TvlSubReportView &sub) { found = found || sub.PageIndex == n; });
    return found;
}

void RemovePageRefs(TvlPages &pages, int n) {
    for (int p = 0; p < pages.Count(); ++p) {
        TvlPage &page = *pages.Page(p);
        // Going top-down means deleting object i leaves the indexes of the objects not yet visited
        // unchanged.
        for (int i = page.Count() - 1; i >= 0; --i) {
            auto *sub = dynamic_cast<TvlSubReportView *>(page.Object(i));
            if (sub == nullptr) continue;
            if (sub->PageIndex == n)
                page.Delete(i);
            else if (sub->PageIndex > n)
                --sub->PageIndex;
        }
    }
}

void RenumberSubReports(TvlPages &pages, int oldIndex, int newIndex) {
    ForEachSubReport(pages, [&](TvlSubReportView &sub) {
        if (sub.PageIndex == oldIndex) sub.PageIndex = newIndex;
    });
}

bool IsPageMoveDrop(int current, int target, int pageCount) {
    return current >= 0 && current < pageCount && target >= 0 && target < pageCount && target != current;
}

void MovePageRefs(TvlPages &pages, int from, int to) {
    if (!IsPageMoveDrop(from, to, pages.Count())) return;
    // The moving page's references are parked on -1 while the others shift into its place.
    RenumberSubReports(pages, from, -1);
    // Example with from 3 and to 1: the refs to 3 go to -1, then 2 goes to 3 and 1 goes to 2, then
    // -1 goes to 1. Counting down from from-1 keeps each target index free before refs move into
    // it. Counting up would move 1 to 2 and then carry those refs on to 3 together with the
    // original 2s.
    if (to < from) {
        for (int k = from - 1; k >= to; --k) RenumberSubReports(pages, k, k + 1);
    } else {
        for (int k = from + 1; k <= to; ++k) RenumberSubReports(pages, k, k - 1);
    }
    RenumberSubReports(pages, -1, to);
}

std::vector<std::string> PageTabCaptions(const TvlPages &pages) {
    // Only the first subreport found fills a slot, and indexes outside the list are skipped. A
    // subreport with an empty Name leaves its slot for a later subreport or for the fallback text.
    std::vector<std::string> captions(static_cast<std::size_t>(pages.Count()));
    ForEachSubReport(pages, [&](TvlSubReportView &sub) {
        if (sub.PageIndex >= 0 && sub.PageIndex < pages.Count() && captions[sub.PageIndex].empty())
            captions[sub.PageIndex] = sub.Name;
    });
    for (std::size_t i = 0; i < captions.size(); ++i)
        if (captions[i].empty()) captions[i] = LoadResourceText(kPageCaptionTextId) + std::to_string(i + 1);
    return captions;
}

}  // namespace vl
