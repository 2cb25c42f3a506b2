#include "engine/printer/global_printer.h"

#include <exception>

namespace vl {

TvlPrinter *GlobalPrinter = nullptr;
int32_t DefaultPaperSize = 9;
bool PrinterReady = false;

namespace {
constexpr int kA4PaperCode = 9;
}

void StartPrinterLayer(rtl::PrinterSystem *printer) {
    StopPrinterLayer();
    GlobalPrinter = new TvlPrinter;
    try {
        GlobalPrinter->AttachPrinter(printer);
        if (GlobalPrinter->IsVirtual()) {
            GlobalPrinter->SelectPrinter(GlobalPrinter->VirtualPrinterIndex());
            GlobalPrinter->SetPaperCode(-1);
        }
    } catch (...) {
        // A print system that fails while starting leaves the virtual printer; the program
        // works without printing.
    }
    // -1 only forces the next paper setting; new pages still need a real paper.
    DefaultPaperSize = GlobalPrinter->PaperCode() > 0 ? GlobalPrinter->PaperCode() : kA4PaperCode;
    PrinterReady = true;
}

void StopPrinterLayer() {
    delete GlobalPrinter;
    GlobalPrinter = nullptr;
    PrinterReady = false;
}

std::optional<TvlPrinterSetting> GlobalPrinterSetting() {
    if (!GlobalPrinter) return std::nullopt;
    return GlobalPrinter->Setting();
}

void RestoreGlobalPrinter(const std::optional<TvlPrinterSetting> &setting) {
    if (!setting || !GlobalPrinter) return;
    try {
        GlobalPrinter->RestoreSetting(*setting);
    } catch (const std::exception &) {
        // The printer was switched away a moment ago by the caller; the one it is on now works.
    }
}

}  // namespace vl
