#pragma once

// The report pages' part of one preparation pass: band set-up on every report page, object
// binding and aggregate registration, forming every visible page that is not printed only as
// a subreport (a page with PrintToPrevPage continues on the last prepared page of the page
// before it), and freeing the bands. Dialog pages, the progress window, passes and multiple
// runs belong to the report around it.
namespace vl {

class TvlReport;

// TvlPage.InitReport on every report page, then TvlPage.PrepareObjects on every one. Except
// in the final pass of two, the hook views and the pages' skip flags are cleared first.
void InitReportPages(TvlReport &report, bool finalPassOfTwo);
// One round of the page loop; stops when the report's StopRequested is set.
void FormReportPages(TvlReport &report);
// TvlPage.DoneReport on every report page.
void DoneReportPages(TvlReport &report);
// Frees the bands every report page still holds when a run ends, also those a first pass
// kept for a final pass that never came (Cancel, an error).
void FreeRunBandsOfPages(TvlReport &report);

}  // namespace vl
