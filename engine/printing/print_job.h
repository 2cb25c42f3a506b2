#pragma once

#include <string>

// Printing the prepared pages of a report: the page list, copies, collation and odd or even
// pages of the print dialog, one print job per run of pages on the same paper, Cancel in the
// progress window aborting the job. Every page is drawn through TvlEMFPages::Draw onto the
// printer's canvas, as the preview draws it on the screen.
namespace vl {

class TvlReport;

enum TvlPageParity : int { ppAllPages = 0, ppOddPages = 1, ppEvenPages = 2 };

struct TvlPrintRequest {
    // "1,3,5-12"; empty for every page (see ParsePageList).
    std::string PageList;
    // 0 or less counts as 1.
    int Copies = 1;
    bool Collate = true;
    // TvlPageParity; any other value prints nothing.
    int Parity = ppAllPages;
};

// Prints the report's prepared pages: stores the request in the report's print-job fields,
// takes the pages back from a preview panel for the run, and runs PrintPreparedJob inside
// the progress window when the report shows progress (and has no OnProgress handler), else
// directly. True when the job ran to its end; false when there was nothing to print or
// Cancel stopped it. Errors (an unreadable page list, a printer that fails) reach the caller
// after the progress window has closed and the print job has been aborted.
bool PrintPreparedPages(TvlReport &report, const TvlPrintRequest &request);

// The print job itself, from the report's print-job fields (PrintPageList, PrintCopies,
// PrintCollate, PrintParity). True when every chosen page went out; false when Cancel
// (the report's StopRequested) aborted the job or no page was chosen.
bool PrintPreparedJob(TvlReport &report);

}  // namespace vl
