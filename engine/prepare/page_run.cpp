/*
 * Keeps one TvlPageRun per template page in a map keyed by the page's address, plus a one-entry
 * cache of the last page asked for. A run is created on the first PageRun call and destroyed by
 * FreePageRun. A run prints a band in one of two ways: it draws it at once, or, in subreport mode,
 * it adds the band to a play list. PlayList replays that list from PlayPos. It moves data sources
 * and line counters along as it goes. It returns early when a band cannot finish, so that the next
 * call resumes at the same entry.
 */
#include "engine/prepare/page_run.h"

#include <map>
#include <memory>

#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/prepare/band.h"
#include "platform/strings.h"

namespace vl {

namespace {

// A function-local static, so the map is built on first use whatever order the program's static
// objects are initialized in.
std::map<const TvlPage *, std::unique_ptr<TvlPageRun>> &PageRuns() {
    static std::map<const TvlPage *, std::unique_ptr<TvlPageRun>> runs;
    return runs;
}

// Bands ask for their page's run at every step, nearly always for the same page: the last
// answer is kept until that run is freed.
const TvlPage *lastPage = nullptr;
TvlPageRun *lastRun = nullptr;

}  // namespace

TvlPageRun &PageRun(TvlPage &page) {
    // A cache hit skips the map lookup; lastRun cannot dangle because FreePageRun clears the cache
    // before it erases the run.
    if (&page == lastPage) return *lastRun;
    // operator[] inserts an empty slot for a page not seen before, which the next line fills; each
    // run sits behind a unique_ptr, so its address stays fixed while the map grows.
    auto &slot = PageRuns()[&page];
    if (!slot) slot = std::make_unique<TvlPageRun>(page);
    lastPage = &page;
    lastRun = slot.get();
    return *slot;
}

// Looks up without creating and leaves the cache alone, so callers outside a run get null instead
// of a new empty run.
TvlPageRun *FindPageRun(const TvlPage *page) {
    auto found = PageRuns().find(page);
    return found == PageRuns().end() ? nullptr : found->second.get();
}

void FreePageRun(const TvlPage *page) {
    // Cleared before the erase, so a later page allocated at the same address does not get the
    // freed run from the cache.
    if (page == lastPage) {
        lastPage = nullptr;
        lastRun = nullptr;
    }
    PageRuns().erase(page);
}

TvlBand *TvlPageRun::Head(int bandType) const {
    return Page.Bands[bandType];
}

int TvlPageRun::ColumnCount() const {
    return ColumnsThatFit(Page);
}

int TvlPageRun::ColumnFooterHeight() const {
    TvlBand *footer = Head(btColumnFooter);
    return IsBandUsed(footer) ? footer->DY : 0;
}

void TvlPageRun::ShowBand(TvlBand *band) {
    if (!band) return;
    // In subreport mode the band is only queued; it is drawn when PlayList reaches its entry.
    if (Mode == TvlPageMode::SubReport)
        AddToPlayList(band, TvlPlayKind::PrintBand);
    else
        band->Draw();
}

bool TvlPageRun::ShowBandByName(const std::string &name) {
    // Searches the band types in order from btReportTitle to btNone and follows each head's Next
    // chain, so the first match in that order is drawn, directly even in subreport mode.
    for (int type = btReportTitle; type <= btNone; ++type) {
        for (TvlBand *band = Head(type); band; band = band->Next) {
            if (band->View && rtl::AnsiSameText(band->View->Name, name)) {
                band->Draw();
                return true;
            }
        }
    }
    return false;
}

void TvlPageRun::ResetPositions(TvlBand *band, int lineNumber) {
    if (!band) return;
    band->LinePosition = lineNumber;
    for (TvlView *view : band->Objects)
        if (auto *memo = dynamic_cast<TvlMemoView *>(view)) memo->PreviousText.clear();
}

void TvlPageRun::AddToPlayList(TvlBand *band, TvlPlayKind kind) {
    PlayEntries.push_back({band, kind});
}

void TvlPageRun::ClearPlayList() {
    PlayEntries.clear();
    // PlayPos is reset with the list, so the next PlayList starts at the first entry.
    PlayPos = 0;
}

bool TvlPageRun::PlayList() {
    while (PlayPos < static_cast<int>(PlayEntries.size())) {
        // The entry is copied, so it stays valid if drawing a band adds entries and the vector
        // reallocates.
        const TvlPlayEntry entry = PlayEntries[static_cast<std::size_t>(PlayPos)];
        TvlBand &band = *entry.Band;
        switch (entry.Kind) {
            case TvlPlayKind::PrintBand:
                // Returning true before PlayPos advances leaves this entry to be played again on
                // the next call. While PendingBand is set, its subreports are continued first. The
                // entry is passed once PendingBand is clear.
                if (!PendingBand) {
                    if (band.Draw()) return true;
                } else {
                    PendingBand->DoSubReports();
                    if (PendingBand) return true;
                }
                break;
            case TvlPlayKind::FirstRecord:
                // FirstRecord rewinds the band's source, if it has one, and restarts its LINE# at
                // 1.
                if (band.DataSource) band.DataSource->First();
                ResetPositions(&band, 1);
                break;
            case TvlPlayKind::NextRecord:
                if (band.DataSource) band.DataSource->Next();
                // NextRecord advances CURRENT#, LINETHROUGH# and LINE# together, even when the
                // band has no source.
                ++CurPos;
                ++band.LineThroughPosition;
                ++band.LinePosition;
                break;
        }
        ++PlayPos;
    }
    return false;
}

}  // namespace vl
