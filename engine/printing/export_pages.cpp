/*
 * Exports a report's prepared pages through a filter into a file. ExportPreparedPages makes the
 * filter the report's active one and takes the pages back from a preview panel. It lets the
 * before-export event and the filter's options refuse, then writes the file atomically with the
 * filter holding its stream. TvlExportRouting sends each object's export call to the active
 * filter, and ExportWork walks the pages. Scope guards undo the filter, stream, routing and OnWork
 * on every exit, errors included.
 */
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printing/export_filter.h"
#include "engine/printing/preview_panel_links.h"
#include "engine/progress/progress_form.h"
#include "engine/report/report.h"
#include "engine/view/view_links.h"
#include "platform/stream.h"
#include "platform/stream_to_file.h"

namespace vl {

namespace {

constexpr int kPreparingReportText = 55203;
constexpr int kProcessingPageText = 55205;

// Points the objects' export calls at the report's filter for one export.
class TvlExportRouting {
public:
    // The old handler is kept. The filter is looked up on each call, so objects exported while
    // ActiveFilter is null are dropped.
    explicit TvlExportRouting(TvlReport &report) : saved_(ViewLinks.SendToExport) {
        ViewLinks.SendToExport = [&report](TvlView &view, int x_units, int y_units) {
            if (report.ActiveFilter) report.ActiveFilter->OnData(view, x_units, y_units);
        };
    }
    // Puts the old handler back on success or error, so later drawing never reaches a finished
    // filter.
    ~TvlExportRouting() { ViewLinks.SendToExport = std::move(saved_); }
    TvlExportRouting(const TvlExportRouting &) = delete;
    TvlExportRouting &operator=(const TvlExportRouting &) = delete;

private:
    std::function<void(TvlView &, int, int)> saved_;
};

// The caller has already called OnBeginDoc. Progress shows 1-based numbers: index 0 shows 1.
void ExportWork(TvlReport &report, TvlExportFilter &filter) {
    if (ProgressForm) ProgressForm->ProcessMessages();
    TvlEMFPages &pages = report.EMFPages();
    for (int i = 0; i < pages.Count(); ++i) {
        filter.OnBeginPage();
        pages.ExportPage(i);
        report.ShowProgressText(i + 1);
        filter.OnEndPage();
    }
    filter.OnEndDoc();
}

}  // namespace

void ExportPreparedPages(TvlReport &report, TvlExportFilter &filter, const std::string &fileName) {
    TvlRunScope run(dmPrinting);
    report.ActiveFilter = &filter;
    filter.FileName = fileName;
    struct ActiveFilterReset {
        TvlReport &report;
        ~ActiveFilterReset() { report.ActiveFilter = nullptr; }
    } reset{report};
    // Declared after reset, so it is destroyed first: the pages go back to the panel before
    // ActiveFilter is cleared.
    TvlPanelPagesBorrow borrow(report);

    std::string target = fileName;
    bool continueExport = true;
    if (filter.OnBeforeExport) filter.OnBeforeExport(target, continueExport);
    // A refusal returns before any file is made and skips OnAfterExport.
    if (!continueExport || filter.ShowModal() != 1) return;
    filter.FileName = target;
    // The file is saved as every other file: refused where the user may not write or a link
    // may not be followed, and written beside the target to replace it only when complete.
    rtl::WriteFileAtomically(target, [&report, &filter](rtl::TStream &file) {
        filter.Stream = &file;
        struct StreamReset {
            TvlExportFilter &filter;
            ~StreamReset() { filter.Stream = nullptr; }
        } streamReset{filter};
        MasterReport = CurrentReport = &report;
        TotalPages = report.EMFPages().Count();
        TvlExportRouting routing(report);
        filter.OnBeginDoc();
        // Runs in the progress window only when progress is shown, no OnProgress handler exists
        // and a form exists.
        if (report.ShowProgress && !report.OnProgress && ProgressForm) {
            std::string caption = LoadResourceText(kPreparingReportText);
            if (!report.Title.empty()) caption += " - " + report.Title;
            ProgressForm->SetCaption(caption);
            ProgressForm->StageText = LoadResourceText(kProcessingPageText);
            ProgressForm->SetLabel1(ProgressForm->StageText + "  1");
            ProgressForm->OnWork = [&report, &filter](TvlProgressForm &form) {
                ExportWork(report, filter);
                form.SetModalResult(kProgressDone);
            };
            // Cancel does not stop an export: the work never looks at the stop flag.
            bool ignoredStop = false;
            try {
                ProgressForm->Show(&report, ignoredStop);
            } catch (...) {
                // Cleared before rethrowing so the form keeps no work that refers to this frame.
                ProgressForm->OnWork = nullptr;
                throw;
            }
            ProgressForm->OnWork = nullptr;
        } else {
            ExportWork(report, filter);
        }
    });
    // Reached only when the write returned normally.
    if (filter.OnAfterExport) filter.OnAfterExport(target);
}

}  // namespace vl
