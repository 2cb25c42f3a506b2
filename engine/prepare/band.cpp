/*
 * Construction, teardown and data binding of a run-time band. The destructor frees the chain after
 * the band, then releases its data sources, finishing each one and deleting only those the band
 * created. SetDataSet sends a group header's text to its postfix condition and resolves other
 * names through the report's owner.
 */
#include "engine/prepare/band.h"

#include "engine/data/band_dataset.h"
#include "engine/globals.h"
#include "engine/parser/parser.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/report/report.h"

namespace vl {

TvlBand::TvlBand(int type, TvlPage *page) : Type(type), Page(page) {}

TvlBand::~TvlBand() {
    // The chain is freed in a loop, so a long chain does not nest destructor calls.
    TvlBand *band = Next;
    Next = nullptr;
    while (band) {
        TvlBand *after = band->Next;
        // Clearing Next before the delete stops each band's own destructor from freeing the chain
        // a second time.
        band->Next = nullptr;
        delete band;
        band = after;
    }
    FreeDataSets();
}

TvlPageRun &TvlBand::Run() const {
    return PageRun(*Page);
}

void TvlBand::FreeDataSets() {
    if (DataSource) {
        DataSource->Finish();
        // A source the band did not create is finished but not deleted.
        if (DataSourceCreated) delete DataSource;
    }
    if (CrossDataSource) {
        CrossDataSource->Finish();
        if (CrossDataSourceCreated) delete CrossDataSource;
    }
    // The pointers and flags are cleared, so a second call does nothing.
    DataSource = nullptr;
    DataSourceCreated = false;
    CrossDataSource = nullptr;
    CrossDataSourceCreated = false;
}

void TvlBand::SetDataSet(const std::string &dataSourceName) {
    if (Type == btGroupHeader) {
        SetGroupCondition(dataSourceName);
        return;
    }
    // A text with ";" is the cross data band's list of per-band column sources.
    if (dataSourceName.find(';') == std::string::npos && !dataSourceName.empty()) {
        TvlReport *report = RunReport();
        // With no run report, resolution receives a null owner.
        ResolveBandDataSet(report ? report->Owner() : nullptr, dataSourceName, DataSource, DataSourceCreated);
    }
    if (Type == btMasterData && !DataSource) {
        TvlReport *report = RunReport();
        // The report's Dataset is used only when resolution left a master data band with no
        // source.
        if (report && report->ReportType == rtSimple) DataSource = report->Dataset();
    }
}

void TvlBand::SetGroupCondition(const std::string &condition) {
    // Without a parser the condition is empty.
    GroupCondition = GlobalParser ? GlobalParser->ToPostfix(condition) : std::string();
}

void TvlBand::SetAggregateLink(TvlAggregateBand *dataBand) {
    // A link that is not a TvlBand casts to null.
    AggregateBand = dynamic_cast<TvlBand *>(dataBand);
}

bool IsBandUsed(const TvlBand *band) {
    if (!band) return false;
    // A band object makes a band used; a btNone head counts only when it holds objects.
    return band->View != nullptr || (band->Type == btNone && !band->Objects.empty());
}

}  // namespace vl
