#pragma once

#include <cstdint>
#include <optional>

#include "engine/printer/printer.h"

namespace vl {

// The single printer view of the engine; null before StartPrinterLayer and after StopPrinterLayer.
extern TvlPrinter *GlobalPrinter;
// The paper code new template pages get: the current printer's paper at start-up.
extern int32_t DefaultPaperSize;
// Set when the printer layer's start-up has finished, whatever happened in it.
extern bool PrinterReady;

// Creates GlobalPrinter over the given print system (rtl::SystemPrinters() in the program, a
// fake in tests). Errors while attaching are swallowed: the virtual printer is then current.
void StartPrinterLayer(rtl::PrinterSystem *printer);
void StopPrinterLayer();

// GlobalPrinter's printer and paper; none without a printer layer.
std::optional<TvlPrinterSetting> GlobalPrinterSetting();
// Puts GlobalPrinter back to the setting taken before. A platform that refuses to switch
// back (a job is printing) leaves the printer the layer holds, which works: nothing is raised.
void RestoreGlobalPrinter(const std::optional<TvlPrinterSetting> &setting);

}  // namespace vl
