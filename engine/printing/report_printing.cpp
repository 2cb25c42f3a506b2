#include "engine/printing/export_filter.h"
#include "engine/printing/print_job.h"
#include "engine/printing/switch_printer.h"
#include "engine/report/report.h"

// The report component's printing and export operations: the work is done by the printing
// unit's functions, which take the report as their argument.
namespace vl {

void TvlReport::PrintPrepared(const std::string &pageList, int32_t copies, bool collate, uint8_t parity) {
    PrintPreparedPages(*this, {pageList, copies, collate, parity});
}

void TvlReport::ExportPrepared(TvlExportFilter *filter, const std::string &fileName) {
    if (filter == nullptr) return;
    ExportPreparedPages(*this, *filter, fileName);
}

// The print job itself, with the request in the report's print-job fields.
void TvlReport::PrintPages(const std::string &pageList, int32_t copies, bool collate, uint8_t parity) {
    PrintPageList = pageList;
    PrintCopies = copies;
    PrintCollate = collate;
    PrintParity = parity;
    PrintPreparedJob(*this);
}

bool TvlReport::SwitchPrinter(int oldPrinterIndex, int newPrinterIndex) {
    return vl::SwitchPrinter(*this, oldPrinterIndex, newPrinterIndex);
}

}  // namespace vl
