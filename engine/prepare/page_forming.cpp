/*
 * Forms the output of one template page. FormPage opens the page, walks data levels 1 to 3 through
 * DoDataLevel, and closes it with the summary and the footers. In subreport mode the page is
 * neither opened nor closed. The header, group and data bands share the queue pending_, which is
 * filled across the nested levels and printed by ShowPendingList when a record of the last level
 * prints or a band has PrintIfSubsetEmpty set.
 */
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/parser/parser.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/progress/progress_form.h"
#include "engine/report/report.h"

// Forming one report page: the page-level bands, then the data levels record by record with
// their headers, footers and groups, then the summary and the page footer. Headers wait on a
// pending list until a data band prints with them, so a header whose data has no record
// (or whose detail level is empty) is never printed alone.
namespace vl {

namespace {

// Maps a level from 1 to 3 to its data band type; index 0 is never used.
constexpr int kDataTypeOfLevel[4] = {-1, btMasterData, btDetailData, btSubDetailData};

// How often a long run of records lets the progress window's events through.
constexpr int kRecordsBetweenEvents = 1000;
// LetEventsThrough acts as soon as either limit is reached, 1000 records or 100 ms since its last
// run, whichever comes first.
constexpr std::chrono::milliseconds kEventInterval{100};

void FireEndPage(int pageNumber) {
    if (MasterReport && MasterReport->OnEndPage) MasterReport->OnEndPage(pageNumber);
    if (CurrentReport && CurrentReport != MasterReport && CurrentReport->OnEndPage)
        CurrentReport->OnEndPage(pageNumber);
}

// True when the master data has no record to print.
bool MasterIsEmpty(TvlBand *master) {
    if (!master || !master->DataSource) return true;
    // First() rewinds the master source as well. A source that throws counts as empty.
    try {
        master->DataSource->First();
        return master->DataSource->Eof();
    } catch (const std::exception &) {
        return true;
    }
}

// The group's condition now differs from the value stored when its header last printed.
bool GroupChanged(TvlBand &group) {
    // A group with no stored value yet counts as changed. An error in its condition is reported
    // and the group counts as unchanged, so it does not break on every record.
    if (!group.HasGroupValue || !GlobalParser) return true;
    rtl::Variant value;
    try {
        value = GlobalParser->CalcPostfix(group.GroupCondition);
    } catch (const std::exception &error) {
        ReportCalcError(error);
        return false;
    }
    try {
        return value != group.GroupValue;
    } catch (const std::exception &) {
        // Values that cannot be compared (a text after a number) are different values.
        return true;
    }
}

}  // namespace

void TvlPageRun::FormPage() {
    TvlReport *report = RunReport();
    // With PrintIfEmpty off and no master record, nothing is formed, though an appended page still
    // advances PageCounter.
    if (report && !report->PrintIfEmpty && MasterIsEmpty(Head(btMasterData))) {
        if (AppendToPrevPage) ++PageCounter;
        return;
    }
    RepeatHeaderLock = false;
    recordsSinceEvents_ = 0;
    lastEvents_ = std::chrono::steady_clock::now();
    const bool normal = Mode == TvlPageMode::Normal;
    // A manual build replaces both the data levels and ClosePage with the report's OnManualBuild
    // handler.
    const bool manual = report && report->OnManualBuild;
    if (normal) OpenPage();
    if (!manual) {
        pending_.clear();
        LastLevel = 0;
        // LastLevel is the highest level whose head band is used; an unused level below it does
        // not lower it.
        for (int level = 1; level <= 3; ++level)
            if (IsBandUsed(Head(kDataTypeOfLevel[level]))) LastLevel = level;
        DoDataLevel(1);
    }
    if (normal) {
        if (manual)
            report->OnManualBuild(&Page);
        else
            ClosePage();
    }
    LastBand = nullptr;
}

void TvlPageRun::OpenPage() {
    TvlReport *report = RunReport();
    const bool manual = report && report->OnManualBuild;
    Page.ExecScript();
    if (AppendToPrevPage && AppendY == AppendBottom) {
        // The previous page ended full: this one starts a prepared page of its own.
        AppendToPrevPage = false;
        FooterOnLastPage = false;
        PageCounter = PreparedPageCount();
    }
    // When a page is appended below a previous one whose footer was already printed, the bottom is
    // the one ClosePage saved in AppendBottom.
    CurBottomY = AppendToPrevPage && FooterOnLastPage ? AppendBottom : Page.PrintBottom();
    ColIndex = 0;
    XAdjust = Page.PrintLeft();
    ContentTopY = Page.PrintTop();
    if (AppendToPrevPage) {
        CurY = AppendY;
    } else {
        AddPreparedPage(Page);
        CurY = Page.PrintTop();
        TvlPageStartScope scope(*this);
        ShowBand(Head(btOverlay));
        ShowBand(Head(btNone));
    }
    if (manual) return;
    const int pagesBefore = PreparedPageCount();
    ShowBand(Head(btReportTitle));
    // A report title that started a new page already got its page header and column header from
    // NewPage, so they are not printed again here.
    if (PreparedPageCount() != pagesBefore) return;
    TvlPageStartScope scope(*this);
    TvlBand *header = Head(btPageHeader);
    // On the first page the page header prints only when it is flagged bfOnFirstPage; later pages
    // get it from NewPage.
    if (IsBandUsed(header) && (header->Flags & bfOnFirstPage)) ShowBand(header);
    ShowBand(Head(btColumnHeader));
}

void TvlPageRun::ClosePage() {
    // The lock keeps NewPage from printing the column footer again, and NewColumn from repeating
    // group headers, if the summary runs onto a new page.
    RepeatHeaderLock = true;
    ShowBand(Head(btColumnFooter));
    // The summary may use the room kept free for the column footer, which is printed now.
    TvlBand *columnFooter = Head(btColumnFooter);
    const int columnFooterHeight = columnFooter->DY;
    columnFooter->DY = 0;
    ShowBand(Head(btReportSummary));
    columnFooter->DY = columnFooterHeight;
    RepeatHeaderLock = false;

    AppendY = CurY;
    AppendBottom = CurBottomY;
    // A page with columns is never continued by the next template page.
    if (ColIndex > 0) AppendY = Page.PrintBottom();
    ColIndex = 0;
    XAdjust = Page.PrintLeft();

    const int counter = PageCounter;
    FooterOnLastPage = false;
    TvlBand *footer = Head(btPageFooter);
    if (((footer->Flags & bfOnFirstPage) && PageCounter == 0) || (footer->Flags & bfOnLastPage)) {
        const uint16_t flags = footer->Flags;
        // bfOnFirstPage is set for this call so that FinishPage's first-page test passes even when
        // PageCounter is 0. The saved flags are restored afterwards.
        footer->Flags |= bfOnFirstPage;
        FooterOnLastPage = IsBandUsed(footer);
        if (FooterOnLastPage) FinishPage();
        footer->Flags = flags;
    }
    FireEndPage(PageCounter);
    // FinishPage moved PageCounter to the prepared page count, so it is set back to one past its
    // value on entry.
    PageCounter = counter + 1;
}

void TvlPageRun::LetEventsThrough() {
    if (!ProgressForm || !ProgressForm->Running()) return;
    const auto now = std::chrono::steady_clock::now();
    if (++recordsSinceEvents_ < kRecordsBetweenEvents && now - lastEvents_ < kEventInterval) return;
    recordsSinceEvents_ = 0;
    lastEvents_ = now;
    ProgressForm->ProcessMessages();
}

void TvlPageRun::ShowPendingList() {
    // The queue is copied and cleared before printing, so bands queued while these print go to a
    // fresh queue rather than being shown by this loop. Unused bands are skipped.
    const std::vector<TvlBand *> bands = pending_;
    pending_.clear();
    for (TvlBand *band : bands)
        if (IsBandUsed(band)) ShowBand(band);
}

void TvlPageRun::AdvanceGroups(TvlBand *first) {
    // The group bands are the headers. Each one, from first down the chain to the innermost, has
    // its positions advanced and is queued, outer groups first.
    for (TvlBand *group = first; group; group = group->NextGroup) {
        ++group->LinePosition;
        ++group->LineThroughPosition;
        pending_.push_back(group);
    }
}

bool TvlPageRun::TestGroups(TvlBand &data) {
    TvlDataset &source = *data.DataSource;
    for (TvlBand *group = data.FirstGroup; group; group = group->NextGroup) {
        const bool atEnd = source.Eof();
        if (!atEnd && !GroupChanged(*group)) continue;
        // The footers see the last record of the group.
        bool steppedBack = false;
        if (!atEnd) {
            try {
                source.Prior();
                steppedBack = true;
            } catch (const std::exception &) {
            }
        }
        // The footers of the groups inside the changed one are reset and queued innermost first,
        // followed by the changed group's own footer, so they print inside out. Only the outermost
        // changed group is handled, because the function returns right after it and the headers it
        // queues cover every group inside it.
        for (TvlBand *inner = data.LastGroup; inner && inner != group; inner = inner->PrevGroup) {
            ResetPositions(inner, 0);
            if (inner->FooterBand) {
                ResetPositions(inner->FooterBand, 0);
                pending_.push_back(inner->FooterBand);
            }
        }
        if (group->FooterBand) pending_.push_back(group->FooterBand);
        ShowPendingList();
        // At the end of the data the first group always qualifies, so every group footer has
        // printed by this point.
        if (atEnd) return true;
        // The source moves forward again only if Prior succeeded.
        if (steppedBack) source.Next();
        if (group->FormNewPage && group->IsVisible && Mode == TvlPageMode::Normal) NewPage();
        AdvanceGroups(group);
        ResetPositions(&data, 0);
        return false;
    }
    return false;
}

// Runs each data band of the level over its records and recurses into the next level for every
// record. Because pending_ is shared with the recursion, a master record's bands stay queued until
// a detail record prints them.
void TvlPageRun::DoDataLevel(int level) {
    for (TvlBand *data = Head(kDataTypeOfLevel[level]); data; data = data->Next) {
        if (!data->DataSource) continue;
        TvlDataset &source = *data->DataSource;
        source.First();
        if (Mode == TvlPageMode::SubReport) {
            AddToPlayList(data, TvlPlayKind::FirstRecord);
        } else {
            ResetPositions(data, 1);
            data->LineThroughPosition = 1;
        }
        for (TvlBand *group = data->FirstGroup; group; group = group->NextGroup) {
            ResetPositions(group, 0);
            group->LineThroughPosition = 0;
        }
        // An empty source prints neither header nor footer and queues nothing.
        if (source.Eof()) continue;
        AdvanceGroups(data->FirstGroup);
        if (data->HeaderBand) pending_.push_back(data->HeaderBand);
        if (data->FooterBand) data->FooterBand->InitValues();

        while (!source.Eof() && !RunStopRequested()) {
            pending_.push_back(data);
            if (data->PrintIfSubsetEmpty) ShowPendingList();
            bool printed = true;
            if (level < LastLevel) {
                DoDataLevel(level + 1);
                // A queue that still holds entries means the deeper level printed no record.
                // Either everything queued prints now (PrintIfSubsetEmpty), or the last queued
                // entry is removed and the positions are not advanced.
                if (!pending_.empty()) {
                    if (data->PrintIfSubsetEmpty) {
                        ShowPendingList();
                    } else {
                        pending_.pop_back();
                        printed = false;
                    }
                }
            } else {
                ShowPendingList();
            }
            source.Next();
            LetEventsThrough();
            // TestGroups runs after Next, so it tests the group conditions against the following
            // record, and it returns true only once the data has ended.
            const bool ended = TestGroups(*data);
            if (Mode == TvlPageMode::SubReport) {
                AddToPlayList(data, TvlPlayKind::NextRecord);
            } else if (printed) {
                ++CurPos;
                ++data->LineThroughPosition;
                ++data->LinePosition;
                // A page break after a record is taken only when another record follows.
                if (!source.Eof() && data->FormNewPage && data->IsVisible) NewPage();
            }
            if (ended) break;
        }
        // When bands are still queued, the last one is dropped and the footer is skipped; the
        // footer prints only once the queue has been emptied.
        if (!pending_.empty())
            pending_.pop_back();
        else
            ShowBand(data->FooterBand);
    }
}

}  // namespace vl
