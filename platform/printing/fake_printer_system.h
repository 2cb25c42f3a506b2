#pragma once

#include <QPainter>
#include <QPicture>

#include "platform/printing/printer_system.h"

namespace rtl {

// One printer of the fake print system: its papers and trays, resolution and unprintable
// margins. Without a device mode it is listed but cannot be used, as a broken driver.
struct FakePrinter {
    std::string name;
    std::vector<PaperInfo> papers;
    std::vector<BinInfo> bins;
    int dpi = 600;
    int marginX_px = 0;  // on each side
    int marginY_px = 0;
    bool hasDeviceMode = true;
    DeviceMode mode;
};

// A print system for tests: it behaves like a driver (takes only papers and trays it has,
// reports the sheet in pixels at its resolution) and logs every call that changes something,
// so tests see what would have gone to a real printer.
class FakePrinterSystem : public PrinterSystem {
public:
    explicit FakePrinterSystem(std::vector<FakePrinter> printers = {}, int current = 0);

    std::vector<std::string> PrinterNames() override;
    int PrinterIndex() override { return index_; }
    void SetPrinterIndex(int index) override;

    std::optional<DeviceMode> GetDeviceMode() override;
    void SetDeviceMode(const DeviceMode &mode) override;

    std::vector<PaperInfo> Papers() override;
    std::vector<BinInfo> Bins() override;
    DeviceMetrics Metrics() override;

    void SetTitle(const std::string &title) override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() override { return painter_.isActive(); }
    QPainter *Canvas() override { return painter_.isActive() ? &painter_ : nullptr; }

    FakePrinter &Printer(int index) { return printers_.at(index); }
    // The calls so far, one line each: "SetPrinterIndex 1", "SetDeviceMode paper=9 ...",
    // "BeginDoc Untitled", "NewPage", "EndDoc", "Abort".
    std::vector<std::string> log;

private:
    FakePrinter &Current();
    std::string title_;
    std::vector<FakePrinter> printers_;
    int index_ = -1;
    QPicture picture_;
    QPainter painter_;
};

// The log line of a device mode, as FakePrinterSystem writes it.
std::string DescribeDeviceMode(const DeviceMode &mode);

}  // namespace rtl
