#include <memory>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printing/print_job.h"
#include "engine/printing/switch_printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "preview/controls/toolbar_items.h"
#include "preview/window/pages_away.h"
#include "preview/window/preview_dialogs.h"
#include "preview/window/preview_form.h"
#include "preview/window/print_form.h"

// The print and page-setup commands of the preview window. Both may prepare the report again
// (for another printer, for new margins); the window then shows the new pages, and keeps the
// old ones when the preparation gave none.
namespace vl {

namespace {

bool PlatformPrintersInstalled() {
    return GlobalPrinter != nullptr && GlobalPrinter->VirtualPrinterIndex() > 0;
}

// A page's margins in layout units and in the page-setup dialog's hundredths of a millimetre:
// 18 layout units are 5 millimetres.
int MarginToDialog_mm100(int margin_units) {
    return margin_units * 500 / 18;
}

int MarginFromDialog_units(int margin_mm100) {
    return margin_mm100 * 18 / 500;
}

}  // namespace

void TvlPreviewForm::TakePreparedPages() {
    if (!PreviewDialogs().PrepareReport) return;
    if (PreviewDialogs().PrepareReport(*report_) && report_->EMFPages().Count() > 0) {
        heldPages_.reset();
        TakePages(*report_);
        return;
    }
    // A preparation that failed or was cancelled leaves the pages on screen; the report keeps
    // an empty list while the window holds them.
    report_->EMFPages().Clear();
}

void TvlPreviewForm::PrintBtnClick() {
    if (!heldPages_ || report_ == nullptr || !PlatformPrintersInstalled()) return;
    try {
        TvlPrintForm form(this);
        form.SetCopies(report_->DefaultCopies);
        form.SetCollate(report_->DefaultCollate);
        const int oldIndex = GlobalPrinter->PrinterIndex();
        if (report_->ShowPrintDialog && !PreviewDialogs().RunPrintForm(form)) return;
        // A copies text that is no whole number stops the command here, before anything else.
        const int copies = form.Copies();

        const int newIndex = GlobalPrinter->PrinterIndex();
        // Pages prepared on the old printer are prepared again for the new one; pages read
        // from a file cannot be, and print as they are.
        if (MasterReport != nullptr && MasterReport->RebuildPrinter && newIndex != oldIndex &&
            report_->PagesRebuildable) {
            if (!SwitchPrinter(*report_, oldIndex, newIndex)) return;
            TakePreparedPages();
        }

        const std::string pageList = form.PageListText(currentPageNo_);
        const TvlPrintRequest request{pageList, copies, form.Collate(), static_cast<int>(form.Parity())};
        {
            TvlPagesAway away(*this);
            PrintPreparedPages(*report_, request);
        }
        ResetView(false);
    } catch (const std::exception &error) {
        ResetView(false);
        ShowCommandError(error);
    }
}

void TvlPreviewForm::PageSetupBtnClick() {
    if (!heldPages_ || report_ == nullptr || GlobalPrinter == nullptr || heldPages_->Count() == 0) return;
    try {
        const PreparedPageRec &first = heldPages_->PageRec(0);
        TvlPageSetupMargins_mm100 margins{
            MarginToDialog_mm100(first.LeftMargin_units), MarginToDialog_mm100(first.TopMargin_units),
            MarginToDialog_mm100(first.RightMargin_units), MarginToDialog_mm100(first.BottomMargin_units)};
        if (!PreviewDialogs().PageSetup(this, margins)) return;
        GlobalPrinter->Refresh();
        TvlPages &pages = report_->Pages();
        for (int i = 0; i < pages.Count(); ++i) {
            TvlPage &page = *pages.Page(i);
            if (page.PageType != ptReport) continue;
            page.LeftMargin_units = MarginFromDialog_units(margins.Left);
            page.TopMargin_units = MarginFromDialog_units(margins.Top);
            page.RightMargin_units = MarginFromDialog_units(margins.Right);
            page.BottomMargin_units = MarginFromDialog_units(margins.Bottom);
            page.SetPaper(GlobalPrinter->PaperCode(), 0, 0, GlobalPrinter->Bin(),
                          GlobalPrinter->Orientation());
        }
        TakePreparedPages();
        ResetView(true);
    } catch (const std::exception &error) {
        ResetView(false);
        ShowCommandError(error);
    }
}

}  // namespace vl
