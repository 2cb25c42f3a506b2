/*
 * Starts new pages and columns during a page run and prints the page footers. NewPage closes the
 * current page and opens the next one, and NewColumn moves to the next column or, from the last
 * column, to a new page. Both then reprint the headers marked to repeat. FinishPage prints the
 * page footer for each prepared page that has not had one yet and fires the end-page handlers for
 * it.
 */
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/report/report.h"

// Page and column breaks. Everything printed while a page is closed or opened (column
// footer, page footer, overlay, page header, column header, repeated headers) is printed
// inside a page-start scope: it cannot start yet another page.
namespace vl {

namespace {

// Fires the master report's handler first, then the current report's only when it is a different
// report, so one report never gets the same page number twice.
void FireEndPage(int pageNumber) {
    if (MasterReport && MasterReport->OnEndPage) MasterReport->OnEndPage(pageNumber);
    if (CurrentReport && CurrentReport != MasterReport && CurrentReport->OnEndPage)
        CurrentReport->OnEndPage(pageNumber);
}

}  // namespace

void TvlPageRun::NewPage() {
    if (TvlReport *report = RunReport()) report->ShowProgressText(PageCounter + 1);
    {
        TvlPageStartScope scope(*this);
        // ClosePage sets RepeatHeaderLock while it prints the column footer and the summary, so a
        // page break there does not print the column footer a second time.
        if (!RepeatHeaderLock) ShowBand(Head(btColumnFooter));
        FinishPage();
        CurBottomY = Page.PrintBottom();
        AddPreparedPage(Page);
        AppendToPrevPage = false;
        ShowBand(Head(btOverlay));
        CurY = Page.PrintTop();
        ShowBand(Head(btPageHeader));
        ShowBand(Head(btColumnHeader));
    }
    ContentTopY = CurY;
}

void TvlPageRun::NewColumn(TvlBand *band) {
    if (ColIndex < ColumnCount() - 1) {
        TvlPageStartScope scope(*this);
        ShowBand(Head(btColumnFooter));
        ++ColIndex;
        // Each column moves the left offset by one column width plus the gap and restarts at
        // ColumnY.
        XAdjust = ClampRunUnits(int64_t(XAdjust) + Page.ColumnWidth_units + Page.ColumnGap_units);
        CurY = ColumnY;
        ShowBand(Head(btColumnHeader));
    } else {
        NewPage();
    }
    {
        TvlPageStartScope scope(*this);
        for (TvlBand *group = Head(btGroupHeader); group && group != band; group = group->Next) {
            if (!group->View) continue;
            // Only the group headers ahead of band that carry bfRepeatHeader are reprinted, and
            // none while RepeatHeaderLock is set. KeepValues stays on just for the call.
            group->KeepValues = true;
            if ((group->Flags & bfRepeatHeader) && !RepeatHeaderLock) ShowBand(group);
            group->KeepValues = false;
        }
        if (band && band->IsDataBand() && band->HeaderBand && (band->HeaderBand->Flags & bfRepeatHeader))
            ShowBand(band->HeaderBand);
    }
    ContentTopY = CurY;
}

void TvlPageRun::FinishPage() {
    TvlPageStartScope scope(*this);
    ColIndex = 0;
    XAdjust = Page.PrintLeft();
    TvlBand *footer = Head(btPageFooter);
    // Footers print for the pages from PageCounter up to the last prepared page, and the first
    // page gets one only with bfOnFirstPage. For example, PageCounter 2 with four prepared pages
    // fires the handlers and shows the footer for pages 2 and 3, and PageCounter then becomes 4.
    if (PageCounter != 0 || (footer && (footer->Flags & bfOnFirstPage))) {
        const int last = PreparedPageCount();
        for (; PageCounter < last; ++PageCounter) {
            if (AppendToPrevPage && FooterOnLastPage) continue;
            FireEndPage(PageCounter);
            ShowBand(footer);
        }
    }
    PageCounter = PreparedPageCount();
}

}  // namespace vl
