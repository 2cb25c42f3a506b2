#pragma once

#include <functional>
#include <string>

namespace rtl {
class TStream;
}

// An export filter turns prepared pages into a file of another format. The engine drives it
// page by page and hands it every object of a page; a filter is registered in ExportFilters
// (engine/registration.h) and offered by the preview's save dialog. This program registers
// none, but the engine carries the interface for programs that do.
namespace vl {

class TvlReport;
class TvlView;

class TvlExportFilter {
public:
    virtual ~TvlExportFilter() = default;

    // The filter's options; the export goes on only when this returns 1 (OK).
    virtual int ShowModal() { return 1; }
    virtual void OnBeginDoc() {}
    virtual void OnEndDoc() {}
    virtual void OnBeginPage() {}
    virtual void OnEndPage() {}
    // One object of the current page, at its position in layout units.
    virtual void OnData(TvlView &, int /*x_units*/, int /*y_units*/) {}

    // The file being written and its stream, set by the engine for one export. The stream goes
    // to a temporary file that replaces the file when the export ends; it can seek, tell its
    // position and read back what the filter wrote (to fill in a header at the end).
    std::string FileName;
    rtl::TStream *Stream = nullptr;
    // The save dialog offers this filter first.
    bool Default = false;

    // Before the file is made: may change its name or stop the export (continue := false).
    std::function<void(std::string &fileName, bool &continueExport)> OnBeforeExport;
    // After the file is written and closed.
    std::function<void(const std::string &fileName)> OnAfterExport;
};

// Exports every prepared page of the report through the filter into fileName, inside the
// progress window when the report shows progress. Cancel does not interrupt an export. An
// export the filter's options or its before-export event refuse writes no file. The file is
// saved as every other file (rtl::WriteFileAtomically): a file the user may not write, or a
// link that may not be followed, is refused with EFOpenError before the filter begins, and an
// export that fails leaves the old file as it was; the error then reaches the caller.
void ExportPreparedPages(TvlReport &report, TvlExportFilter &filter, const std::string &fileName);

}  // namespace vl
