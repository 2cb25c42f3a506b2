/*
 * Runs the report pages through one pass. Set-up and object preparation touch only pages of type
 * ptReport. The form loop visits every page in order: it makes each one current, forms the visible
 * report pages with a run in Normal mode, and keeps PageCounter in step with the prepared pages.
 * The loop stops after the page during which a stop was requested.
 */
#include "engine/prepare/report_pass.h"

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"

namespace vl {

void InitReportPages(TvlReport &report, bool finalPassOfTwo) {
    TvlPages &pages = report.Pages();
    if (!finalPassOfTwo) {
        // Set-up finds the hook views and the pages printed only as subreports again.
        HookViews.clear();
        for (int i = 0; i < pages.Count(); ++i) pages.Page(i)->Skip = false;
    }
    // Every report page is set up before any page's objects are prepared in the loop below.
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i)->PageType == ptReport) InitReportPage(*pages.Page(i), finalPassOfTwo);
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i)->PageType == ptReport) PrepareObjects(*pages.Page(i));
}

void FormReportPages(TvlReport &report) {
    TvlPages &pages = report.Pages();
    for (int j = 0; j < pages.Count(); ++j) {
        TvlPage &page = *pages.Page(j);
        // Made current even for pages that are not formed, so an invisible page's script runs with
        // its own page current.
        CurrentPage = &page;
        report.CurrentTemplatePage = &page;
        // Visible is tested again after the script, so a script that shows its page gets it
        // formed.
        if (!page.Visible) page.ExecScript();
        if (!page.Skip && page.PageType == ptReport && page.Visible && page.Initialized) {
            TvlPageRun &run = PageRun(page);
            // Normal mode makes ShowBand draw bands directly instead of queuing them for a play
            // list.
            run.Mode = TvlPageMode::Normal;
            // A data source that fails (a dataset that cannot open) stops the run with the
            // calculation-error message instead of leaving it half done.
            try {
                run.FormPage();
            } catch (const std::exception &error) {
                ReportCalcError(error);
            }
            AppendToPrevPage = false;
            // When the next page prints onto this one, the counter steps back one page, and the
            // resync below is skipped.
            if (j + 1 < pages.Count() && pages.Page(j + 1)->PrintToPrevPage) {
                --PageCounter;
                AppendToPrevPage = true;
            }
        }
        if (!AppendToPrevPage) {
            // Otherwise PageCounter is taken from the prepared pages actually made and shown in
            // the progress text.
            PageCounter = report.EMFPages().Count();
            report.ShowProgressText(PageCounter);
        }
        if (report.StopRequested) break;
    }
}

void DoneReportPages(TvlReport &report) {
    TvlPages &pages = report.Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i)->PageType == ptReport) DoneReportPage(*pages.Page(i));
}

void FreeRunBandsOfPages(TvlReport &report) {
    TvlPages &pages = report.Pages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i)->PageType == ptReport) FreeRunBands(*pages.Page(i));
}

}  // namespace vl
