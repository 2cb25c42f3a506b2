#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The run state of one report page while it is formed into prepared pages: where the next
// band starts, the bottom limit, page columns, the subreport play list and the bands waiting
// for a data band. The template page holds the band heads (TvlPage::Bands); everything else
// a run needs lives here, created by band set-up and freed with the bands.
namespace vl {

class TvlPage;
class TvlBand;

enum class TvlPageMode : uint8_t { Normal, SubReport };

// One entry of a subreport page's play list.
enum class TvlPlayKind : uint8_t { PrintBand, FirstRecord, NextRecord };
struct TvlPlayEntry {
    TvlBand *Band;
    TvlPlayKind Kind;
};

class TvlPageRun {
public:
    explicit TvlPageRun(TvlPage &page) : Page(page) {}

    TvlBand *Head(int bandType) const;
    int ColumnCount() const;
    // Height of the column footer head when it is in use, else 0.
    int ColumnFooterHeight() const;
    // Nothing but headers printed yet on the current page or column.
    bool PageIsEmpty() const { return CurY == ContentTopY; }

    // Page forming (page_forming.cpp).
    void FormPage();
    void ShowBand(TvlBand *band);
    // The first band of the page whose band object has that name; false when none.
    bool ShowBandByName(const std::string &name);
    void ResetPositions(TvlBand *band, int lineNumber);

    // Page and column breaks (page_breaks.cpp).
    void NewPage();
    void NewColumn(TvlBand *band);
    void FinishPage();

    // Subreport play list (page_run.cpp). PlayList: true when it stopped before the end.
    void AddToPlayList(TvlBand *band, TvlPlayKind kind);
    void ClearPlayList();
    bool PlayList();

    TvlPage &Page;
    int CurY = 0;        // layout units: where the next band starts
    int CurBottomY = 0;  // the lowest y bands may use
    int XAdjust = 0;     // added to every object's x
    int ColIndex = 0;    // page column, 0-based
    int ColumnY = 0;     // where every page column starts
    int ColPos = 1;      // COLUMN#
    int CurPos = 1;      // CURRENT#
    // Where the content of the current page or column begins, below its headers: a band
    // that does not fit there fits on no page, so it is split instead of starting another.
    int ContentTopY = 0;
    // Set while a page or column is opened or closed (headers, footers, overlay): bands
    // printed then never start another page, so a header that cannot fit or a NEWPAGE in a
    // page header cannot start an endless chain of pages.
    int PageStartDepth = 0;
    TvlBand *LastBand = nullptr;
    bool RepeatHeaderLock = false;
    TvlPageMode Mode = TvlPageMode::Normal;
    std::vector<TvlPlayEntry> PlayEntries;
    int PlayPos = 0;
    TvlBand *PendingBand = nullptr;
    int LastLevel = 0;
    // The most cross-tab columns printed so far (footer cells line up with them).
    int MaxCrossColumns = 0;
    // Set while the page is formed or played as a subreport, so that a subreport that leads
    // back to it is not formed inside itself.
    bool InSubReport = false;

private:
    void DoDataLevel(int level);
    void ShowPendingList();
    // The group headers from `first` on are counted and queued for printing.
    void AdvanceGroups(TvlBand *first);
    // The group test after a record; true when the record loop ends.
    bool TestGroups(TvlBand &dataBand);
    void OpenPage();
    void ClosePage();
    // Lets the progress window's events (Cancel) through every so many records or so much
    // time: records that print nothing start no page, and pages are where events get through.
    void LetEventsThrough();

    // Bands waiting for a data band to print with (headers and group headers).
    std::vector<TvlBand *> pending_;
    int recordsSinceEvents_ = 0;
    std::chrono::steady_clock::time_point lastEvents_{};
};

// The run state of a page; created on first use, freed with the page's bands.
TvlPageRun &PageRun(TvlPage &page);
TvlPageRun *FindPageRun(const TvlPage *page);
void FreePageRun(const TvlPage *page);

// Marks a page's run as "inside a page start" for the scope.
class TvlPageStartScope {
public:
    explicit TvlPageStartScope(TvlPageRun &run) : run_(run) { ++run_.PageStartDepth; }
    ~TvlPageStartScope() { --run_.PageStartDepth; }
    TvlPageStartScope(const TvlPageStartScope &) = delete;
    TvlPageStartScope &operator=(const TvlPageStartScope &) = delete;

private:
    TvlPageRun &run_;
};

}  // namespace vl
