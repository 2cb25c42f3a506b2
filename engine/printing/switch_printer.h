#pragma once

// Moving a report to another printer of GlobalPrinter's list.
namespace vl {

class TvlReport;

// Selects printer newIndex, takes its name as the report's PrinterName and sets the paper of
// every template page again, so each page's PageInfo is that of the new printer. When that
// fails the engine's error box says "Printer selected is not valid", printer oldIndex comes
// back with the pages set up for it, and the result is false.
bool SwitchPrinter(TvlReport &report, int oldIndex, int newIndex);

}  // namespace vl
