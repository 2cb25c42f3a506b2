#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace rtl {
class TDataSet;
class TStream;
}  // namespace rtl

// The state that page forming keeps from one template page to the next (references into the
// run state, RunState) and the few services of the report that bands and pages reach during
// a run.
namespace vl {

class TvlBand;
class TvlView;
class TvlReport;
class TvlPage;

// Where the last template page ended (current y and bottom limit) and whether its page footer
// was printed there: a following page with PrintToPrevPage continues on that prepared page.
extern int32_t &AppendY;
extern int32_t &AppendBottom;
extern bool &FooterOnLastPage;

// Set while the aggregate calls of the footers are registered before a run.
extern bool &AggregateScanMode;
// The data band whose records are totalled during that registration.
extern TvlBand *&AggregateBand;

// Views that asked to hear of every text object written (flHookView).
extern std::vector<TvlView *> &HookViews;
void NotifyHookViews();

// The report being prepared: CurrentReport, else MasterReport; null outside a run.
TvlReport *RunReport();
// The stop flag of MasterReport (or of the run's report when there is no master).
bool RunStopRequested();
// Sets the stop flag of the run's report and of MasterReport.
void RequestRunStop();
// Hands an error of object output or a script to the report's calculation-error handler,
// which stops the run; without a handler the error text is kept in ErrorMessage.
void ReportCalcError(const std::exception &error);

// The run's prepared pages: their number, a new one for the template page, and the stream of
// page n positioned at its end (null when there is no such page).
int PreparedPageCount();
void AddPreparedPage(const TvlPage &page);
rtl::TStream *PreparedPageStream(int index);

// The band whose LINE# and LINETHROUGH# counters report: CurrentBand, or the head of its
// chain when it has no data source of its own.
TvlBand *LineCounterBand();

// The platform dataset of the band being printed: the data band of its level on CurrentPage
// chooses it; the report's Dataset otherwise. Null unless it is a dataset over a platform one.
rtl::TDataSet *BandDataSet();

}  // namespace vl
