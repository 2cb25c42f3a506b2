#include "engine/prepare/run_state.h"

#include "engine/data/db_dataset.h"
#include "engine/data/read_errors.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/prepare/band.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "engine/view/view.h"
#include "platform/name_table.h"

namespace vl {

int32_t &AppendY = RunState.AppendY;
int32_t &AppendBottom = RunState.AppendBottom;
bool &FooterOnLastPage = RunState.FooterOnLastPage;
bool &AggregateScanMode = RunState.AggregateScanMode;
TvlBand *&AggregateBand = RunState.AggregateBand;
std::vector<TvlView *> &HookViews = RunState.HookViews;

void NotifyHookViews() {
    // A hook may write objects itself; it sees the list as it was when the object was written.
    const std::vector<TvlView *> views = HookViews;
    for (TvlView *view : views) view->HookNotify();
}

TvlReport *RunReport() {
    return CurrentReport ? CurrentReport : MasterReport;
}

bool RunStopRequested() {
    if (MasterReport) return MasterReport->StopRequested;
    TvlReport *report = RunReport();
    return report && report->StopRequested;
}

void RequestRunStop() {
    if (TvlReport *report = RunReport()) report->StopRequested = true;
    if (MasterReport) MasterReport->StopRequested = true;
}

void ReportCalcError(const std::exception &error) {
    if (IsReadStop(error)) {
        // The stop that stopped the read ends the run; it is no error.
        RequestRunStop();
        return;
    }
    if (PageLinks.ShowCalcError) {
        PageLinks.ShowCalcError(error);
        return;
    }
    ErrorFlag = true;
    ErrorMessage = error.what();
    RequestRunStop();
}

int PreparedPageCount() {
    TvlReport *report = RunReport();
    return report ? report->EMFPages().Count() : 0;
}

void AddPreparedPage(const TvlPage &page) {
    if (TvlReport *report = RunReport()) report->EMFPages().Add(page);
}

rtl::TStream *PreparedPageStream(int index) {
    TvlReport *report = RunReport();
    if (!report || index < 0 || index >= report->EMFPages().Count()) return nullptr;
    rtl::TMemoryStream &stream = report->EMFPages().PageRec(index).Objects;
    stream.SetPosition(stream.Size());
    return &stream;
}

TvlBand *LineCounterBand() {
    TvlBand *band = CurrentBand;
    if (!band || band->DataSource) return band;
    while (band->Prev) band = band->Prev;
    return band;
}

namespace {

// The data band type whose dataset a band's plain field names belong to; -1 for the report's.
int DataBandTypeFor(int bandType) {
    if (bandType <= btMasterFooter || bandType == btGroupHeader || bandType == btGroupFooter)
        return btMasterData;
    if (bandType == btDetailData || bandType == btDetailFooter) return btDetailData;
    if (bandType == btSubDetailData || bandType == btSubDetailFooter) return btSubDetailData;
    if (bandType == btCrossData || bandType == btCrossFooter) return btCrossData;
    return -1;
}

}  // namespace

rtl::TDataSet *BandDataSet() {
    TvlReport *report = RunReport();
    TvlDataset *source = report ? report->Dataset() : nullptr;
    if (CurrentBand && CurrentPage && CurrentPage->PageType == ptReport) {
        const int type = DataBandTypeFor(CurrentBand->Type);
        if (type >= 0) source = CurrentPage->Bands[type] ? CurrentPage->Bands[type]->DataSource : nullptr;
    }
    // Every name an expression looks up asks for this dataset: the last source's answer is kept
    // while no component has come or gone since (a source freed and another made in its place
    // may be of another class).
    thread_local const TvlDataset *lastSource = nullptr;
    thread_local uint64_t lastVersion = 0;
    thread_local TvlDBDataSet *lastDb = nullptr;
    const uint64_t version = rtl::NameTableVersion();
    if (source != lastSource || version != lastVersion) {
        lastSource = source;
        lastVersion = version;
        lastDb = dynamic_cast<TvlDBDataSet *>(source);
    }
    return lastDb ? &lastDb->GetDataSet() : nullptr;
}

}  // namespace vl
