#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/printer/page_info.h"
#include "engine/printer/paper_table.h"
#include "platform/printing/printer_system.h"

namespace vl {

// The bin code that asks for the printer's default tray. Page records store it as 0xFFFF;
// both forms mean the same and neither is ever sent to a printer as a tray.
inline constexpr int16_t kDefaultBin = -1;
inline constexpr int32_t kStoredDefaultBin = 0xFFFF;

inline constexpr int kMaxPrinterPapers = 256;
inline constexpr int kMaxPrinterBins = 64;

// Engine orientation values (the printer's own are rtl::kDevicePortrait and kDeviceLandscape).
inline constexpr int kPortrait = 0;
inline constexpr int kLandscape = 1;

// What reading a template may change of the printer: the printer and its paper. A read that is
// refused or fails puts it back (TvlPrinter::RestoreSetting).
struct TvlPrinterSetting {
    int printerIndex = 0;
    int paperCode = 0;
    int paperWidth_mm10 = 0;
    int paperHeight_mm10 = 0;
    int bin = kDefaultBin;
    int orientation = kPortrait;
    bool operator==(const TvlPrinterSetting &) const = default;
};

// The driver's document-properties dialog on a copy of the current printer's device mode; true
// when confirmed. The windows layer installs it; without it the properties command does nothing.
using PrinterPropertiesHook = std::function<bool(const std::string &printerName, rtl::DeviceMode &mode)>;
extern PrinterPropertiesHook PrinterPropertiesDialogHook;

// The engine's single view of the printers: the installed printers followed by the "Virtual
// printer", the papers and bins of the current one, the current paper, orientation and bin,
// and the conversion of the paper into layout units. The virtual printer offers the 67 papers
// of the built-in table and margins of 5 mm, so templates can be designed and previewed on a
// machine without a printer.
class TvlPrinter {
public:
    TvlPrinter();

    void AttachPrinter(rtl::PrinterSystem *printer);
    void SelectPrinter(int index);
    // The printer the layer started on for the print system attached: the system's default
    // printer, or the virtual printer when the system has none or its default cannot be used.
    // Attaching the same system again (before each print job) keeps it.
    int DefaultPrinterIndex() const { return defaultPrinterIndex_; }
    void SelectDefaultPrinter();
    TvlPrinterSetting Setting() const;
    // Selects the setting's printer and sets its paper again, where they differ from the
    // current ones.
    void RestoreSetting(const TvlPrinterSetting &setting);
    // Width and height in tenths of a millimetre, as the sheet is fed (landscape: the long side
    // across); bin kDefaultBin or kStoredDefaultBin for the default tray; orientation kPortrait
    // or kLandscape.
    void SetPaper(int code, int width_mm10, int height_mm10, int bin, int orientation, bool force);
    bool SamePaper(int code, int width_mm10, int height_mm10, int bin, int orientation) const;
    void FillPageInfo(PageInfo &info) const;
    int PaperIndex(int code) const;
    // The list index of a paper by its code and, for the custom code, by its size (upright, in
    // tenths of a millimetre, half a millimetre either way): papers that have no code of their
    // own share the custom one, so the code alone would name the first of them. -1 when the
    // list has no custom paper of that size.
    int CustomPaperIndex(int width_mm10, int height_mm10) const;
    // The size of the list's paper at index, upright: the paper table's own for a paper the
    // table has (drivers report sizes rounded from points), else the size the list gives;
    // 0 x 0 when neither knows it (the virtual printer's custom paper).
    TPaperInfo PaperSize(int index) const;
    int BinIndex(int code) const;
    void PrinterPropertiesDialog();
    void Refresh();
    void FillPaperNames();

    const std::vector<std::string> &PaperNames() const { return paperNames_; }
    const std::vector<int16_t> &PaperCodes() const { return paperCodes_; }
    // Each paper of the list as the list gives it: code and upright size.
    const std::vector<TPaperInfo> &PaperSizes() const { return paperSizes_; }
    int PaperCount() const { return static_cast<int>(paperCodes_.size()); }
    const std::vector<std::string> &BinNames() const { return binNames_; }
    const std::vector<int16_t> &BinCodes() const { return binCodes_; }
    int BinCount() const { return static_cast<int>(binCodes_.size()); }
    const std::vector<std::string> &PrinterNames() const { return printerNames_; }
    int PrinterIndex() const { return printerIndex_; }
    int VirtualPrinterIndex() const { return virtualPrinterIndex_; }
    bool IsVirtual() const { return printerIndex_ == virtualPrinterIndex_; }
    // The name of the current printer as the platform knows it; "" for the virtual printer.
    const std::string &Device() const { return device_; }
    rtl::PrinterSystem *Printer() const { return printer_; }

    int PaperCode() const { return paperCode_; }
    // -1 makes the next SetPaper apply its paper even when it looks the same.
    void SetPaperCode(int code) { paperCode_ = code; }
    int PaperWidth() const { return paperWidth_mm10_; }
    int PaperHeight() const { return paperHeight_mm10_; }
    int Orientation() const { return orientation_; }
    int Bin() const { return bin_; }

private:
    void ReadPrinterPapers();
    void ApplyPrinterSettings();
    void LoadVirtualPapers();
    bool HasPlatformPrinters() const { return virtualPrinterIndex_ > 0; }

    rtl::PrinterSystem *printer_ = nullptr;
    std::string device_;
    std::vector<std::string> tableNames_;
    std::vector<std::string> paperNames_;
    std::vector<int16_t> paperCodes_;
    std::vector<TPaperInfo> paperSizes_;
    std::vector<std::string> binNames_;
    std::vector<int16_t> binCodes_;
    std::vector<std::string> printerNames_;
    int printerIndex_ = 0;
    int virtualPrinterIndex_ = 0;
    int defaultPrinterIndex_ = 0;
    int orientation_ = kPortrait;
    int paperCode_ = 9;
    int paperWidth_mm10_ = 0;
    int paperHeight_mm10_ = 0;
    int bin_ = kDefaultBin;
};

}  // namespace vl
