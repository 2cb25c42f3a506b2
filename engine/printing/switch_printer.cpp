#include "engine/printing/switch_printer.h"

#include <exception>

#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/printer/global_printer.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"

namespace vl {

namespace {

constexpr int kInvalidPrinterText = 55210;

void SelectAndApply(TvlReport &report, int index) {
    GlobalPrinter->SelectPrinter(index);
    report.PrinterName = GlobalPrinter->PrinterNames().at(static_cast<std::size_t>(index));
    // The next paper is applied even when it looks like the current one: the new driver has
    // not been given it yet.
    GlobalPrinter->SetPaperCode(-1);
    TvlPages &pages = report.Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        TvlPage &page = *pages.Page(i);
        page.SetPaper(page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10, page.PaperBin,
                      page.Orientation);
    }
}

}  // namespace

bool SwitchPrinter(TvlReport &report, int oldIndex, int newIndex) {
    if (GlobalPrinter == nullptr) return false;
    try {
        SelectAndApply(report, newIndex);
        return true;
    } catch (const std::exception &) {
        ShowErrorBox(LoadResourceText(kInvalidPrinterText));
    }
    try {
        SelectAndApply(report, oldIndex);
    } catch (const std::exception &) {
        // The old printer worked a moment ago; if it no longer does, the printer layer has
        // fallen back to the virtual printer, which always works.
    }
    return false;
}

}  // namespace vl
