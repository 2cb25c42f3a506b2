/*
 * Keeps the engine's view of a printer: the platform's printers with a virtual printer always
 * listed last, the current paper code, size, tray and orientation, and the paper and tray lists
 * for that printer. AttachPrinter builds the printer list and must run before any selection. A
 * change goes one way: SetPaper or SelectPrinter store the wanted setting, ApplyPrinterSettings
 * writes it into the device mode, and ReadPrinterPapers reads back what the device took. A
 * platform printer that cannot be read is replaced by the virtual printer, which offers the paper
 * table with 5 mm margins.
 */
#include "engine/printer/printer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/printer/paper_table.h"
#include "platform/resource_text.h"

namespace vl {

// While empty, PrinterPropertiesDialog does nothing.
PrinterPropertiesHook PrinterPropertiesDialogHook;

namespace {

// Page records keep the default tray as 0xFFFF, callers may pass -1; anything that is not a
// 16-bit tray number asks for the printer's default.
int NormalizeBin(int bin) {
    // Example: -1 and 40000 both become kDefaultBin; 15 stays 15.
    if (bin == kStoredDefaultBin || bin < 0 || bin > INT16_MAX) return kDefaultBin;
    return bin;
}

}  // namespace

TvlPrinter::TvlPrinter() {
    // The table names must exist before AttachPrinter, because the virtual printer's paper list is
    // copied from them.
    FillPaperNames();
}

void TvlPrinter::FillPaperNames() {
    tableNames_.clear();
    for (int row = 0; row < kPaperTableSize; ++row)
        tableNames_.push_back(rtl::ResourceString(kFirstPaperNameText + row));
    // Reloads the texts and renames the last printer entry, which is the virtual printer once
    // AttachPrinter has run. Before that the list is empty and nothing is renamed.
    if (!printerNames_.empty()) printerNames_.back() = rtl::ResourceString(kVirtualPrinterText);
    if (IsVirtual() && !paperNames_.empty()) paperNames_ = tableNames_;
}

void TvlPrinter::AttachPrinter(rtl::PrinterSystem *printer) {
    // Taken before printer_ is overwritten, so it compares the old system with the new one.
    const bool anotherSystem = printer != printer_;
    printerNames_.clear();
    printerIndex_ = 0;
    printer_ = printer;
    if (printer_) {
        printerNames_ = printer_->PrinterNames();
        // A platform index below zero becomes the first printer.
        if (!printerNames_.empty()) printerIndex_ = std::max(printer_->PrinterIndex(), 0);
    }
    printerNames_.push_back(rtl::ResourceString(kVirtualPrinterText));
    // The virtual index equals the number of platform printers, so with none it is 0 and is
    // already current.
    virtualPrinterIndex_ = static_cast<int>(printerNames_.size()) - 1;
    // Without platform printers, ApplyPrinterSettings loads the virtual papers. Otherwise the
    // current platform printer's settings are read back.
    if (!HasPlatformPrinters())
        ApplyPrinterSettings();
    else
        ReadPrinterPapers();
    // Before a print job the same system is attached again with the printer the user chose
    // current; the system's default stays the one it had at the start.
    if (anotherSystem || defaultPrinterIndex_ > virtualPrinterIndex_) defaultPrinterIndex_ = printerIndex_;
}

void TvlPrinter::SelectDefaultPrinter() {
    SelectPrinter(defaultPrinterIndex_);
}

TvlPrinterSetting TvlPrinter::Setting() const {
    return {printerIndex_, paperCode_, paperWidth_mm10_, paperHeight_mm10_, bin_, orientation_};
}

void TvlPrinter::RestoreSetting(const TvlPrinterSetting &setting) {
    // An index outside the list keeps the current printer, but the paper is still restored onto
    // it.
    if (setting.printerIndex >= 0 && setting.printerIndex <= virtualPrinterIndex_)
        SelectPrinter(setting.printerIndex);
    // Compared field by field: SamePaper would take the default bin for any bin.
    if (Setting() == setting) return;
    // force makes SetPaper apply the setting even where SamePaper's looser test would call it
    // unchanged. SetPaper still does nothing while a job is printing.
    SetPaper(setting.paperCode, setting.paperWidth_mm10, setting.paperHeight_mm10, setting.bin,
             setting.orientation, true);
}

void TvlPrinter::SelectPrinter(int index) {
    // Returns before the range check, so reselecting the current printer neither throws nor
    // rereads it.
    if (index == printerIndex_) return;
    if (index < 0 || index > virtualPrinterIndex_)
        throw rtl::EPrinter("Printer index " + std::to_string(index) + " is outside the printer list");
    if (index == virtualPrinterIndex_) {
        printerIndex_ = index;
        // No platform call is made; the paper code and orientation carry over, and the virtual
        // paper list is loaded.
        ApplyPrinterSettings();
        return;
    }
    // The platform refuses a printer it cannot switch to; the selection then stays as it was.
    printer_->SetPrinterIndex(index);
    // Changed only after the platform accepted the switch.
    printerIndex_ = index;
    ReadPrinterPapers();
}

void TvlPrinter::ReadPrinterPapers() {
    try {
        // Thrown only to reach the fallback below.
        if (!printer_ || IsVirtual()) throw rtl::EPrinter("No platform printer is current");
        const std::optional<rtl::DeviceMode> mode = printer_->GetDeviceMode();
        if (!mode) throw rtl::EPrinter("\"" + printerNames_[printerIndex_] + "\" has no device mode");
        const rtl::DeviceMetrics metrics = printer_->Metrics();
        // Example: 2480 px at 300 dpi reads as 2100 tenths.
        int width_mm10 = TenthsOfMillimetreFromPixels(metrics.physicalWidth_px, metrics.dpiX);
        int height_mm10 = TenthsOfMillimetreFromPixels(metrics.physicalHeight_px, metrics.dpiY);
        // A custom sheet is as large as it was asked for: read back from the device's pixels,
        // 220 x 110 mm would come out as 220.1 x 110.1 mm.
        if (mode->paperCode == rtl::kCustomPaperCode && mode->customSizeSet && mode->paperWidth_mm10 > 0 &&
            mode->paperLength_mm10 > 0) {
            // The device mode keeps the sheet upright: with length 2200 and width 1100 in
            // landscape, the page is 2200 wide and 1100 high.
            const bool landscape = mode->orientation == rtl::kDeviceLandscape;
            width_mm10 = landscape ? mode->paperLength_mm10 : mode->paperWidth_mm10;
            height_mm10 = landscape ? mode->paperWidth_mm10 : mode->paperLength_mm10;
        }

        std::vector<rtl::PaperInfo> papers = printer_->Papers();
        if (papers.size() > kMaxPrinterPapers) papers.resize(kMaxPrinterPapers);
        std::vector<rtl::BinInfo> bins = printer_->Bins();
        if (bins.size() > kMaxPrinterBins) bins.resize(kMaxPrinterBins);

        // Members change only from here, after every platform call has succeeded, so a failure
        // leaves nothing half-updated.
        device_ = printerNames_[printerIndex_];
        paperCode_ = mode->paperCode;
        paperWidth_mm10_ = width_mm10;
        paperHeight_mm10_ = height_mm10;
        paperNames_.clear();
        paperCodes_.clear();
        paperSizes_.clear();
        for (const rtl::PaperInfo &paper : papers) {
            paperNames_.push_back(paper.name);
            paperCodes_.push_back(paper.code);
            paperSizes_.push_back({paper.code, paper.width_mm10, paper.height_mm10});
        }
        bin_ = mode->defaultSource ? NormalizeBin(*mode->defaultSource) : kDefaultBin;
        // Row 0 of the tray lists is always the default tray, so BinIndex's 0 means the default.
        binNames_.assign(1, rtl::ResourceString(kDefaultBinText));
        binCodes_.assign(1, kDefaultBin);
        for (const rtl::BinInfo &bin : bins) {
            binNames_.push_back(bin.name);
            binCodes_.push_back(bin.code);
        }
        // Any orientation other than portrait counts as landscape.
        orientation_ = mode->orientation == rtl::kDevicePortrait ? kPortrait : kLandscape;
    } catch (const std::exception &) {
        // A printer whose settings cannot be read is replaced by the virtual printer, silently.
        printerIndex_ = virtualPrinterIndex_;
        // With the index now the virtual one, this only loads the virtual papers, so it does not
        // come back here.
        ApplyPrinterSettings();
    }
}

void TvlPrinter::LoadVirtualPapers() {
    device_.clear();
    paperNames_ = tableNames_;
    paperCodes_.clear();
    for (const TPaperInfo &row : kPaperTable) paperCodes_.push_back(row.code);
    // Names, codes and sizes share one index per paper.
    paperSizes_.assign(kPaperTable.begin(), kPaperTable.end());
    // The virtual printer has one tray; the trays of the printer used before do not carry over.
    binNames_.assign(1, rtl::ResourceString(kDefaultBinText));
    binCodes_.assign(1, kDefaultBin);
    const int row = PaperTableRow(paperCode_);
    // A custom or unknown code keeps its stored size. A table code takes the table's size, turned
    // for landscape: 2100 x 2970 becomes 2970 x 2100.
    if (paperCode_ != rtl::kCustomPaperCode && row >= 0) {
        paperWidth_mm10_ = kPaperTable[row].width_mm10;
        paperHeight_mm10_ = kPaperTable[row].height_mm10;
        if (orientation_ == kLandscape) std::swap(paperWidth_mm10_, paperHeight_mm10_);
    }
}

void TvlPrinter::ApplyPrinterSettings() {
    if (IsVirtual()) {
        LoadVirtualPapers();
        return;
    }
    // A printer without a device mode drops to the virtual printer.
    std::optional<rtl::DeviceMode> mode = printer_ ? printer_->GetDeviceMode() : std::nullopt;
    if (!mode) {
        printerIndex_ = virtualPrinterIndex_;
        LoadVirtualPapers();
        return;
    }
    if (paperCode_ == rtl::kCustomPaperCode) {
        // The device mode describes the sheet upright and turns it for landscape itself, so a
        // landscape size goes in with its sides exchanged.
        const bool landscape = orientation_ == kLandscape;
        mode->customSizeSet = true;
        mode->paperWidth_mm10 = landscape ? paperHeight_mm10_ : paperWidth_mm10_;
        mode->paperLength_mm10 = landscape ? paperWidth_mm10_ : paperHeight_mm10_;
    } else {
        mode->customSizeSet = false;
    }
    // A code of zero or below, such as -1, leaves the device's own paper.
    if (paperCode_ > 0) mode->paperCode = static_cast<int16_t>(paperCode_);
    mode->orientation = orientation_ == kPortrait ? rtl::kDevicePortrait : rtl::kDeviceLandscape;
    mode->copies = 1;
    // Clearing the source lets the device use its own default tray.
    if (bin_ == kDefaultBin)
        mode->defaultSource.reset();
    else
        mode->defaultSource = static_cast<int16_t>(bin_);
    printer_->SetDeviceMode(*mode);
    // Reading back makes the members reflect what the device took, not what was asked.
    ReadPrinterPapers();
}

bool TvlPrinter::SamePaper(int code, int width_mm10, int height_mm10, int bin, int orientation) const {
    // For custom paper only the size and orientation count, each side within one tenth of a
    // millimetre, since sizes read from pixels drift. The 64-bit difference cannot overflow.
    if (code == paperCode_ && code == rtl::kCustomPaperCode)
        return std::abs(int64_t(width_mm10) - paperWidth_mm10_) <= 1 &&
               std::abs(int64_t(height_mm10) - paperHeight_mm10_) <= 1 && orientation == orientation_;
    bin = NormalizeBin(bin);
    // Asking for the default tray matches whatever tray is current.
    return code == paperCode_ && orientation == orientation_ && (bin == bin_ || bin == kDefaultBin);
}

void TvlPrinter::SetPaper(int code, int width_mm10, int height_mm10, int bin, int orientation, bool force) {
    // While a job prints, the request is dropped without notice.
    if (printer_ && printer_->Printing()) return;
    if (!force && SamePaper(code, width_mm10, height_mm10, bin, orientation)) return;
    paperCode_ = code;
    paperWidth_mm10_ = width_mm10;
    paperHeight_mm10_ = height_mm10;
    bin_ = NormalizeBin(bin);
    // Any orientation value other than landscape is stored as portrait.
    orientation_ = orientation == kLandscape ? kLandscape : kPortrait;
    ApplyPrinterSettings();
}

void TvlPrinter::FillPageInfo(PageInfo &info) const {
    // The device pixel fields are left as the caller had them.
    if (IsVirtual()) {
        // Fixed margins of 5 mm on every side.
        info.paperWidth_units = LayoutUnitsFromTenthsOfMillimetre(paperWidth_mm10_);
        info.paperHeight_units = LayoutUnitsFromTenthsOfMillimetre(paperHeight_mm10_);
        // 50 tenths gives 18.04, so 18 units on each side.
        info.offsetX_units = info.offsetY_units = LayoutUnitsFromTenthsOfMillimetre(50);
        info.printableWidth_units = info.paperWidth_units - 2 * info.offsetX_units;
        info.printableHeight_units = info.paperHeight_units - 2 * info.offsetY_units;
        return;
    }
    // Each field is converted with its own axis's dpi; a dpi of zero or below throws.
    const rtl::DeviceMetrics metrics = printer_->Metrics();
    info.devicePaperWidth_px = metrics.physicalWidth_px;
    info.paperWidth_units = LayoutUnitsFromPixels(metrics.physicalWidth_px, metrics.dpiX);
    info.devicePaperHeight_px = metrics.physicalHeight_px;
    info.paperHeight_units = LayoutUnitsFromPixels(metrics.physicalHeight_px, metrics.dpiY);
    info.deviceOffsetX_px = metrics.physicalOffsetX_px;
    info.offsetX_units = LayoutUnitsFromPixels(metrics.physicalOffsetX_px, metrics.dpiX);
    info.deviceOffsetY_px = metrics.physicalOffsetY_px;
    info.offsetY_units = LayoutUnitsFromPixels(metrics.physicalOffsetY_px, metrics.dpiY);
    info.devicePrintableWidth_px = metrics.pageWidth_px;
    info.printableWidth_units = LayoutUnitsFromPixels(metrics.pageWidth_px, metrics.dpiX);
    info.devicePrintableHeight_px = metrics.pageHeight_px;
    info.printableHeight_units = LayoutUnitsFromPixels(metrics.pageHeight_px, metrics.dpiY);
}

int TvlPrinter::PaperIndex(int code) const {
    const auto found = std::find(paperCodes_.begin(), paperCodes_.end(), code);
    // An unknown code gives the last paper, which on the virtual printer is the custom row.
    if (found == paperCodes_.end()) return PaperCount() - 1;
    return static_cast<int>(found - paperCodes_.begin());
}

// Searched from the end; the first custom paper within half a millimetre on both sides wins.
int TvlPrinter::CustomPaperIndex(int width_mm10, int height_mm10) const {
    for (int i = PaperCount() - 1; i >= 0; --i) {
        const TPaperInfo &paper = paperSizes_[static_cast<std::size_t>(i)];
        if (paper.code == rtl::kCustomPaperCode && std::abs(paper.width_mm10 - width_mm10) <= 5 &&
            std::abs(paper.height_mm10 - height_mm10) <= 5)
            return i;
    }
    return -1;
}

TPaperInfo TvlPrinter::PaperSize(int index) const {
    if (index < 0 || index >= static_cast<int>(paperSizes_.size())) return {};
    const TPaperInfo &listed = paperSizes_[static_cast<std::size_t>(index)];
    const int row = listed.code == rtl::kCustomPaperCode ? -1 : PaperTableRow(listed.code);
    // A code the table knows returns the table's size, not the printer's; custom and unknown codes
    // return the printer's own entry.
    return row >= 0 ? kPaperTable[static_cast<std::size_t>(row)] : listed;
}

int TvlPrinter::BinIndex(int code) const {
    // An unknown tray gives 0, the default-tray row.
    const auto found = std::find(binCodes_.begin(), binCodes_.end(), NormalizeBin(code));
    return found == binCodes_.end() ? 0 : static_cast<int>(found - binCodes_.begin());
}

void TvlPrinter::PrinterPropertiesDialog() {
    if (IsVirtual() || !printer_ || !PrinterPropertiesDialogHook) return;
    const std::optional<rtl::DeviceMode> mode = printer_->GetDeviceMode();
    if (!mode) return;
    // The hook edits a copy, which is written back only when it returns true. The members are not
    // reread here; Refresh reads them.
    rtl::DeviceMode copy = *mode;
    if (PrinterPropertiesDialogHook(device_, copy)) printer_->SetDeviceMode(copy);
}

void TvlPrinter::Refresh() {
    // The page-setup dialog may have switched the platform to another printer; follow it.
    if (printer_ && HasPlatformPrinters()) {
        const int platformIndex = printer_->PrinterIndex();
        // Only platform printers are followed; an index the platform reports outside that range
        // keeps the current selection.
        if (platformIndex >= 0 && platformIndex < virtualPrinterIndex_) printerIndex_ = platformIndex;
    }
    if (IsVirtual())
        ApplyPrinterSettings();
    else
        ReadPrinterPapers();
}

}  // namespace vl
