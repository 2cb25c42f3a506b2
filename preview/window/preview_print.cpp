#include <memory>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printing/print_job.h"
#include "engine/printing/switch_printer.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/printer_types.h"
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

// The engine's printer as the page setup starts from it.
TvlPageSetupChoice CurrentPageSetup() {
    TvlPageSetupChoice choice;
    if (!GlobalPrinter->IsVirtual()) choice.PrinterName = GlobalPrinter->Device();
    choice.PaperCode = GlobalPrinter->PaperCode();
    choice.Orientation = GlobalPrinter->Orientation();
    // The printer gives the sheet as it lies; the dialog takes it upright.
    const bool landscape = choice.Orientation == kLandscape;
    choice.PaperWidth_mm10 = landscape ? GlobalPrinter->PaperHeight() : GlobalPrinter->PaperWidth();
    choice.PaperHeight_mm10 = landscape ? GlobalPrinter->PaperWidth() : GlobalPrinter->PaperHeight();
    return choice;
}

// The printer, paper and orientation chosen become the engine printer's: the platform printer
// of that name is selected (no name, the virtual printer; a name the list lacks keeps the
// printer), the paper is set on it and the printer's papers and trays are read again.
void SelectPrinterFromPageSetup(const TvlPageSetupChoice &choice) {
    // Refresh follows the platform's current printer, so the choice is selected after it.
    GlobalPrinter->Refresh();
    const std::vector<std::string> &names = GlobalPrinter->PrinterNames();
    if (choice.PrinterName.empty()) GlobalPrinter->SelectPrinter(GlobalPrinter->VirtualPrinterIndex());
    for (int i = 0; i < GlobalPrinter->VirtualPrinterIndex() && !choice.PrinterName.empty(); ++i) {
        if (names[static_cast<std::size_t>(i)] != choice.PrinterName) continue;
        GlobalPrinter->SelectPrinter(i);
        break;
    }
    const bool custom = choice.PaperCode == rtl::kCustomPaperCode;
    const bool landscape = choice.Orientation == kLandscape;
    const int width_mm10 = landscape ? choice.PaperHeight_mm10 : choice.PaperWidth_mm10;
    const int height_mm10 = landscape ? choice.PaperWidth_mm10 : choice.PaperHeight_mm10;
    GlobalPrinter->SetPaper(choice.PaperCode, custom ? width_mm10 : 0, custom ? height_mm10 : 0,
                            GlobalPrinter->Bin(), choice.Orientation, true);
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
            // The print job reads the pages and leaves them as they are, so the page box goes
            // on painting them from the report while the progress window is up.
            pagesPrinting_ = true;
            struct PrintingEnds {
                bool &flag;
                ~PrintingEnds() { flag = false; }
            } printingEnds{pagesPrinting_};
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
        TvlPageSetupChoice choice = CurrentPageSetup();
        choice.Margins = {
            MarginToDialog_mm100(first.LeftMargin_units), MarginToDialog_mm100(first.TopMargin_units),
            MarginToDialog_mm100(first.RightMargin_units), MarginToDialog_mm100(first.BottomMargin_units)};
        if (!PreviewDialogs().PageSetup(this, choice)) return;
        SelectPrinterFromPageSetup(choice);
        const TvlPageSetupMargins_mm100 &margins = choice.Margins;
        const bool custom = GlobalPrinter->PaperCode() == rtl::kCustomPaperCode;
        TvlPages &pages = report_->Pages();
        for (int i = 0; i < pages.Count(); ++i) {
            TvlPage &page = *pages.Page(i);
            if (page.PageType != ptReport) continue;
            page.LeftMargin_units = MarginFromDialog_units(margins.Left);
            page.TopMargin_units = MarginFromDialog_units(margins.Top);
            page.RightMargin_units = MarginFromDialog_units(margins.Right);
            page.BottomMargin_units = MarginFromDialog_units(margins.Bottom);
            page.SetPaper(GlobalPrinter->PaperCode(), custom ? GlobalPrinter->PaperWidth() : 0,
                          custom ? GlobalPrinter->PaperHeight() : 0, GlobalPrinter->Bin(),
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
