#include <algorithm>

#include "engine/globals.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"

// Subreport objects print another template page inside their band: that page is formed in
// subreport mode, which queues its bands on a play list, and the lists are played into the
// area below the object, page after page, until every subreport has played to its end.
namespace vl {

namespace {

// The page a subreport prints; null for a missing page, the band's own page, or a page that
// is already printing as a subreport further out (a loop of subreports).
TvlPage *SubReportPage(const TvlSubReportView &view, const TvlPage &own) {
    TvlReport *report = RunReport();
    if (!report || view.PageIndex < 0 || view.PageIndex >= report->Pages().Count()) return nullptr;
    TvlPage *page = report->Pages().Page(view.PageIndex);
    if (page == &own || !page->Initialized) return nullptr;
    TvlPageRun *run = FindPageRun(page);
    return run && !run->InSubReport ? page : nullptr;
}

TvlSubReportView *SubReportAt(const std::vector<TvlView *> &objects, std::size_t index, const TvlBand &band) {
    auto *view = dynamic_cast<TvlSubReportView *>(objects[index]);
    return view && view->Visible && view->RunBand == &band ? view : nullptr;
}

}  // namespace

void TvlBand::PrepareSubReports() {
    TvlPageRun &run = Run();
    SubReportFinished.assign(Objects.size(), 1);
    for (std::size_t i = static_cast<std::size_t>(std::max(FirstSubReport, 0)); i < Objects.size(); ++i) {
        TvlSubReportView *view = SubReportAt(Objects, i, *this);
        TvlPage *page = view ? SubReportPage(*view, *Page) : nullptr;
        if (!page) continue;
        TvlPageRun &sub = PageRun(*page);
        sub.InSubReport = true;
        sub.Mode = TvlPageMode::SubReport;
        sub.ClearPlayList();
        sub.FormPage();
        sub.CurY = ClampRunUnits(int64_t(view->Top) + Y);
        sub.ContentTopY = sub.CurY;
        sub.CurBottomY = run.CurBottomY;
        page->UseMargins = Page->UseMargins;
        page->LeftMargin_units = Page->LeftMargin_units;
        page->TopMargin_units = Page->TopMargin_units;
        page->RightMargin_units = Page->RightMargin_units;
        page->BottomMargin_units = Page->BottomMargin_units;
        sub.XAdjust = ClampRunUnits(int64_t(run.XAdjust) + view->Left);
        page->ColumnCount = 1;
        sub.PlayPos = 0;
        SubReportFinished[i] = 0;
    }
    run.PendingBand = nullptr;
}

void TvlBand::DoSubReports() {
    TvlPageRun &run = Run();
    auto subReportRun = [&](std::size_t i) -> TvlPageRun * {
        if (i >= SubReportFinished.size() || SubReportFinished[i]) return nullptr;
        TvlSubReportView *view = SubReportAt(Objects, i, *this);
        TvlReport *report = RunReport();
        if (!view || !report || view->PageIndex >= report->Pages().Count()) return nullptr;
        return FindPageRun(report->Pages().Page(view->PageIndex));
    };
    const std::size_t first = static_cast<std::size_t>(std::max(FirstSubReport, 0));
    int idleRounds = 0;
    do {
        if (!AllFinished) {
            for (std::size_t i = first; i < Objects.size(); ++i) {
                if (TvlPageRun *sub = subReportRun(i)) {
                    sub->CurY = run.CurY;
                    sub->ContentTopY = run.CurY;
                    sub->CurBottomY = run.CurBottomY;
                }
            }
        }
        AllFinished = true;
        MaxSubReportY = run.CurY;
        bool progress = false;
        for (std::size_t i = first; i < Objects.size(); ++i) {
            TvlPageRun *sub = subReportRun(i);
            if (!sub) continue;
            const int position = sub->PlayPos;
            if (sub->PlayList()) {
                AllFinished = false;
            } else {
                SubReportFinished[i] = 1;
                MaxSubReportY = std::max(MaxSubReportY, sub->CurY);
            }
            progress = progress || sub->PlayPos != position || SubReportFinished[i];
        }
        // A round on a fresh page that plays nothing would be repeated on every new page.
        idleRounds = progress ? 0 : idleRounds + 1;
        if (!AllFinished && idleRounds >= 2) break;
        if (!AllFinished) {
            if (Page->Skip) {
                run.PendingBand = this;
                return;
            }
            if (CurrentBand) CurrentBand->ScriptDone = true;
            run.NewPage();
        }
    } while (!AllFinished && !RunStopRequested());
    for (std::size_t i = first; i < Objects.size(); ++i) {
        TvlSubReportView *view = SubReportAt(Objects, i, *this);
        TvlReport *report = RunReport();
        if (!view || !report || view->PageIndex < 0 || view->PageIndex >= report->Pages().Count()) continue;
        if (TvlPageRun *sub = FindPageRun(report->Pages().Page(view->PageIndex))) {
            sub->ClearPlayList();
            sub->InSubReport = false;
        }
    }
    AllFinished = true;
    run.CurY = ClampRunUnits(int64_t(run.CurY) +
                             std::max<int64_t>(CurrentHeightUnits(), int64_t(MaxSubReportY) - run.CurY));
    run.PendingBand = nullptr;
}

}  // namespace vl
