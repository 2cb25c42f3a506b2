#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/string_list.h"

// What a page asks of the units built on top of it: the report that names its pages, the
// band set-up and page forming that turn a report page into prepared pages, the script
// interpreter, the progress window and the error report of a run. Those units fill the links
// in at start-up. An unset link answers "none": every page name is free, no band is in use,
// a script runs nothing and an error is passed on to the caller.
namespace vl {

class TvlPage;
class TvlView;

struct TvlPageLinks {
    // True when a page of MasterReport carries the name.
    std::function<bool(const std::string &name)> PageNameInUse;
    // Band set-up of a report page at the start and end of a run. finalPassOfTwo: the final
    // pass of a two-pass report, which only rewinds the bands set up in the first pass.
    std::function<void(TvlPage &page, bool finalPassOfTwo)> InitReportPage;
    std::function<void(TvlPage &page)> DoneReportPage;
    // The height in layout units of the page-footer band while a run uses it, else 0.
    std::function<int(const TvlPage &page)> PageFooterHeightUnits;
    // True for objects that band set-up found outside every band of the page.
    std::function<bool(const TvlPage &page, const TvlView &view)> IsOutsideBands;
    // Compiles the lines with GlobalInterpreter (compile errors are collected, not shown) and
    // runs them.
    std::function<void(const rtl::TStringList &lines)> RunScriptLines;
    // ShowCalcError: turns an error of a run into the report's one error message and stops it.
    std::function<void(const std::exception &error)> ShowCalcError;
    // Shows or hides the progress window; answers whether it was visible before.
    std::function<bool(bool visible)> SetProgressVisible;
};

extern TvlPageLinks PageLinks;

}  // namespace vl
