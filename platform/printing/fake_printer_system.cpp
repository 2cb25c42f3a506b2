/*
 * Runs the PrinterSystem interface over a list of FakePrinter records. index_ picks the current
 * printer. SetDeviceMode filters a requested mode against that printer's papers and bins as a
 * driver would, and Metrics turns the resulting mode into pixels. A document is recorded into a
 * QPicture, and the painter being active is the printing state that BeginDoc, NewPage, EndDoc and
 * Abort check. Calls that change something append a line to log.
 */
#include "platform/printing/fake_printer_system.h"

#include <cmath>

namespace rtl {
namespace {

int TenthsOfMillimetreToPixels(int32_t length_mm10, int dpi) {
    // 254 tenths of a millimetre make an inch: 2100 at 600 dpi is 1260000 / 254 = 4960.6, so the
    // result is 4961 pixels.
    return static_cast<int>(std::lround(length_mm10 * static_cast<double>(dpi) / 254.0));
}

}  // namespace

std::string DescribeDeviceMode(const DeviceMode &mode) {
    std::string text = "paper=" + std::to_string(mode.paperCode);
    if (mode.customSizeSet)
        text += " size=" + std::to_string(mode.paperWidth_mm10) + "x" + std::to_string(mode.paperLength_mm10);
    text += " orientation=" + std::to_string(mode.orientation);
    text += " source=" + (mode.defaultSource ? std::to_string(*mode.defaultSource) : std::string("default"));
    text += " copies=" + std::to_string(mode.copies);
    return text;
}

FakePrinterSystem::FakePrinterSystem(std::vector<FakePrinter> printers, int current)
    : printers_(std::move(printers)), index_(printers_.empty() ? -1 : current) {}

FakePrinter &FakePrinterSystem::Current() {
    // The query methods test index_ first and return empty results; every other caller reaches
    // this throw when no printer is installed.
    if (index_ < 0) throw EPrinter("No printer is installed");
    return printers_[index_];
}

std::vector<std::string> FakePrinterSystem::PrinterNames() {
    std::vector<std::string> names;
    for (const FakePrinter &printer : printers_) names.push_back(printer.name);
    return names;
}

void FakePrinterSystem::SetPrinterIndex(int index) {
    if (index < 0 || index >= static_cast<int>(printers_.size()))
        throw EPrinter("Printer index " + std::to_string(index) + " names no installed printer");
    // The range check comes before the printing check, so a bad index is reported even while a
    // document is open.
    if (Printing()) throw EPrinter("Printing in progress on \"" + Current().name + "\"");
    log.push_back("SetPrinterIndex " + std::to_string(index));
    index_ = index;
}

std::optional<DeviceMode> FakePrinterSystem::GetDeviceMode() {
    if (index_ < 0 || !Current().hasDeviceMode) return std::nullopt;
    return Current().mode;
}

void FakePrinterSystem::SetDeviceMode(const DeviceMode &mode) {
    FakePrinter &printer = Current();
    if (!printer.hasDeviceMode) throw EPrinter("\"" + printer.name + "\" has no device mode");
    log.push_back("SetDeviceMode " + DescribeDeviceMode(mode));
    // Starting from the printer's own mode means a paper it cannot take is ignored. A custom size
    // needs both lengths positive, and a code must be among the printer's papers.
    DeviceMode taken = printer.mode;
    if (mode.paperCode == kCustomPaperCode) {
        if (mode.customSizeSet && mode.paperWidth_mm10 > 0 && mode.paperLength_mm10 > 0) taken = mode;
    } else {
        for (const PaperInfo &paper : printer.papers) {
            if (paper.code != mode.paperCode) continue;
            taken.paperCode = paper.code;
            taken.customSizeSet = false;
            taken.paperWidth_mm10 = paper.width_mm10;
            taken.paperLength_mm10 = paper.height_mm10;
        }
    }
    taken.orientation = mode.orientation;
    taken.copies = mode.copies;
    // The tray is cleared and then set only to a bin the printer has, so an unknown bin becomes
    // the default source.
    taken.defaultSource.reset();
    if (mode.defaultSource)
        for (const BinInfo &bin : printer.bins)
            if (bin.code == *mode.defaultSource) taken.defaultSource = bin.code;
    printer.mode = taken;
}

std::vector<PaperInfo> FakePrinterSystem::Papers() {
    return index_ < 0 ? std::vector<PaperInfo>() : Current().papers;
}

std::vector<BinInfo> FakePrinterSystem::Bins() {
    return index_ < 0 ? std::vector<BinInfo>() : Current().bins;
}

DeviceMetrics FakePrinterSystem::Metrics() {
    DeviceMetrics metrics;
    if (index_ < 0) return metrics;
    const FakePrinter &printer = Current();
    int32_t width_mm10 = printer.mode.paperWidth_mm10;
    int32_t height_mm10 = printer.mode.paperLength_mm10;
    // A listed paper uses the printer's own lengths rather than the ones stored in the mode.
    if (!printer.mode.customSizeSet)
        for (const PaperInfo &paper : printer.papers)
            if (paper.code == printer.mode.paperCode) {
                width_mm10 = paper.width_mm10;
                height_mm10 = paper.height_mm10;
            }
    // Landscape swaps the sides: A4 at 600 dpi is 4961 x 7016 upright and 7016 x 4961 in
    // landscape.
    if (printer.mode.orientation == kDeviceLandscape) std::swap(width_mm10, height_mm10);
    metrics.dpiX = metrics.dpiY = printer.dpi;
    metrics.physicalWidth_px = TenthsOfMillimetreToPixels(width_mm10, printer.dpi);
    metrics.physicalHeight_px = TenthsOfMillimetreToPixels(height_mm10, printer.dpi);
    metrics.physicalOffsetX_px = printer.marginX_px;
    metrics.physicalOffsetY_px = printer.marginY_px;
    // The margins come off both sides: 4961 pixels less 2 x 100 leaves 4761.
    metrics.pageWidth_px = metrics.physicalWidth_px - 2 * printer.marginX_px;
    metrics.pageHeight_px = metrics.physicalHeight_px - 2 * printer.marginY_px;
    return metrics;
}

void FakePrinterSystem::SetTitle(const std::string &title) {
    title_ = title;
}

void FakePrinterSystem::BeginDoc() {
    if (Printing()) throw EPrinter("Printing in progress on \"" + Current().name + "\"");
    log.push_back("BeginDoc " + title_);
    // Each document starts from an empty picture, so nothing drawn in an earlier one carries over.
    picture_ = QPicture();
    painter_.begin(&picture_);
}

void FakePrinterSystem::NewPage() {
    if (!Printing()) throw EPrinter("Printer is not currently printing");
    log.push_back("NewPage");
}

void FakePrinterSystem::EndDoc() {
    if (!Printing()) throw EPrinter("Printer is not currently printing");
    log.push_back("EndDoc");
    painter_.end();
}

void FakePrinterSystem::Abort() {
    // Abort outside a document does nothing and logs nothing, whereas NewPage and EndDoc throw in
    // that case.
    if (!Printing()) return;
    log.push_back("Abort");
    painter_.end();
}

}  // namespace rtl
