/*
 * Connects the engine to the preview window by setting three hooks as lambdas: showing a report's
 * preview, swapping the report's prepared pages, and preparing the report again.
 */
#include "preview/window/install_preview.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "preview/window/preview_dialogs.h"
#include "preview/window/preview_form.h"

namespace vl {

void InstallPreviewWindow() {
    ReportLinks.ShowPreview = [](TvlReport &report) {
        ShowPreviewWindow(report);
        // Pending events are handled so the window appears before control goes back to the engine.
        QCoreApplication::processEvents();
    };
    ExchangeReportPages = [](TvlReport &report, std::unique_ptr<TvlEMFPages> pages) {
        return report.ExchangeEMFPages(std::move(pages));
    };
    PreviewDialogs().PrepareReport = [](TvlReport &report) { return report.PrepareReport(); };
}

}  // namespace vl
