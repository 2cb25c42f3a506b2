/*
 * Reads and changes the run of CurrentPage through FindPageRun, so it never creates a run. It also
 * reads the line counters of LineCounterBand. Each getter gives 0 when there is no run or band,
 * and each request does nothing without CurrentBand. GetPageRunValue maps the system value names
 * onto these getters.
 */
#include "engine/prepare/run_access.h"

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"

namespace vl {

namespace {

TvlPageRun *CurrentRun() {
    // A page whose Initialized flag is off gives null before any lookup, even if a run is still
    // stored for it.
    return CurrentPage && CurrentPage->Initialized ? FindPageRun(CurrentPage) : nullptr;
}

}  // namespace

int CurrentLineNumber() {
    TvlBand *band = LineCounterBand();
    return band ? band->LinePosition : 0;
}

int CurrentLineThroughNumber() {
    TvlBand *band = LineCounterBand();
    return band ? band->LineThroughPosition : 0;
}

int CurrentColumnNumber() {
    TvlPageRun *run = CurrentRun();
    return run ? run->ColPos : 0;
}

int CurrentRecordNumber() {
    TvlPageRun *run = CurrentRun();
    return run ? run->CurPos : 0;
}

int CurrentPrintY() {
    TvlPageRun *run = CurrentRun();
    return run ? run->CurY : 0;
}

int CurrentBottomLimit() {
    TvlPageRun *run = CurrentRun();
    return run ? run->CurBottomY : 0;
}

bool GetPageRunValue(const std::string &name, rtl::Variant &value) {
    // Names are compared exactly, so only the spellings given here are recognized.
    if (name == "LINE#")
        value = CurrentLineNumber();
    else if (name == "LINETHROUGH#")
        value = CurrentLineThroughNumber();
    else if (name == "COLUMN#")
        value = CurrentColumnNumber();
    else if (name == "CURRENT#")
        value = CurrentRecordNumber();
    else if (name == "CURY")
        value = CurrentPrintY();
    else if (name == "FREESPACE")
        value = ClampRunUnits(int64_t(CurrentBottomLimit()) - CurrentPrintY());
    else if (name == "PAGEHEIGHT")
        value = CurrentBottomLimit();
    else
        return false;
    return true;
}

void RequestNewPage() {
    // Only counted here; no page is started during the call.
    if (CurrentBand) ++CurrentBand->NewPageRequests;
}

void RequestNewColumn() {
    if (CurrentBand) ++CurrentBand->NewColumnRequests;
}

bool ShowBandNamed(const std::string &name) {
    TvlPageRun *run = CurrentRun();
    return run && run->ShowBandByName(name);
}

bool BandHasPendingBreaks() {
    // True when either kind of request is still counted on the current band.
    return CurrentBand && CurrentBand->NewPageRequests + CurrentBand->NewColumnRequests > 0;
}

void KeepCurYAfterBreaks() {
    if (CurrentBand) CurrentBand->KeepCurY = true;
}

void SetCurrentPrintY(int yUnits) {
    // A script may set any value; the run's sums must stay in int.
    if (TvlPageRun *run = CurrentRun()) run->CurY = ClampRunUnits(yUnits);
}

}  // namespace vl
