#pragma once

#include <string>
#include <vector>

#include "platform/printing/printer_types.h"

class QPainter;

namespace rtl {

// The print system as the engine sees it: the installed printers, one current printer with its
// device mode, capabilities and print job. It stands in for the Windows spooler and the
// printer object of the class library; the "virtual printer" of the engine is not part of it.
class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    // Installed printers in the system's order, and the current one (-1 when none is installed).
    virtual std::vector<std::string> PrinterNames() = 0;
    virtual int PrinterIndex() = 0;
    // EPrinter when the index names no installed printer or while a job is printing.
    virtual void SetPrinterIndex(int index) = 0;

    // The current printer's device mode; empty when there is no printer or it cannot be used.
    virtual std::optional<DeviceMode> GetDeviceMode() = 0;
    // Applies the mode as far as the driver supports it; what was taken reads back through
    // GetDeviceMode and Metrics. A paper code the driver lacks leaves its paper as it was.
    virtual void SetDeviceMode(const DeviceMode &mode) = 0;

    virtual std::vector<PaperInfo> Papers() = 0;
    virtual std::vector<BinInfo> Bins() = 0;
    virtual DeviceMetrics Metrics() = 0;

    // The print job. Canvas is the painter of the running job, in device pixels with the
    // origin at the printable area's top left; null outside a job.
    virtual void SetTitle(const std::string &title) = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() = 0;
    // One print may go out as several jobs: a change of paper ends a job and begins the next.
    // BeginPrint and EndPrint enclose such a print; an Abort between them also withdraws the
    // jobs the print already sent that the print system has not finished. Outside them Abort
    // throws away the running job only.
    virtual void BeginPrint() {}
    virtual void EndPrint() {}
    virtual QPainter *Canvas() = 0;
};

}  // namespace rtl
