/*
 * Fills the link tables that views, band objects, pages and the function libraries call through.
 * The entries are lambdas that upcast a TvlBand and functions of the band engine. LinkBandEngine
 * also installs one static function-report object, whose overrides answer from the run's globals
 * each time they are asked.
 */
#include "engine/functions/function_hosts.h"
#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/prepare/band.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/report/report.h"
#include "engine/view/view_links.h"

// The band engine answers the links that the views, the band objects, the pages and the
// function libraries leave open for it.
namespace vl {

namespace {

class BandEngineFunctionReport : public TvlFunctionReport {
public:
    bool AggregateScanMode() const override { return vl::AggregateScanMode; }
    TvlAggregateBand *AggregateBand() const override { return vl::AggregateBand; }
    TvlAggregateBand *CurrentBand() const override { return vl::CurrentBand; }
    int CurrentColumnPosition() const override {
        // Unlike CURRENT# and the others, this does not check Initialized, and it defaults to
        // column 1 rather than 0.
        TvlPageRun *run = CurrentPage ? FindPageRun(CurrentPage) : nullptr;
        return run ? run->ColPos : 1;
    }
    const rtl::TComponent *FieldHome() const override {
        TvlReport *report = RunReport();
        return report ? report->Owner() : nullptr;
    }
    rtl::TDataSet *DefaultFieldDataSet() const override {
        TvlReport *report = RunReport();
        // The band's dataset is offered only when the report has UseDefaultDataSetName set.
        return report && report->UseDefaultDataSetName ? BandDataSet() : nullptr;
    }
};

int PageFooterHeight(const TvlPage &page) {
    // A page's band heads are read only once it is initialized; before that it has no footer
    // height.
    if (!page.Initialized) return 0;
    TvlBand *footer = page.Bands[btPageFooter];
    return IsBandUsed(footer) ? footer->DY : 0;
}

bool OutsideBands(const TvlPage &page, const TvlView &view) {
    // A view lies outside the bands when its run band is the page's btNone band; a view with no
    // run band never does.
    return page.Initialized && view.RunBand && view.RunBand == page.Bands[btNone];
}

}  // namespace

void LinkBandEngine() {
    // Static, so the pointer given to SetFunctionReport stays valid for the rest of the program.
    static BandEngineFunctionReport functionReport;
    ViewLinks.BandOf = [](TvlBand *band) -> TvlViewBand * { return band; };
    BandObjectLinks.RunBandOf = [](TvlBand *band) -> TvlRunBandAccess * { return band; };
    PageLinks.InitReportPage = InitReportPage;
    PageLinks.DoneReportPage = DoneReportPage;
    PageLinks.PageFooterHeightUnits = PageFooterHeight;
    PageLinks.IsOutsideBands = OutsideBands;
    SetFunctionReport(&functionReport);
}

}  // namespace vl
