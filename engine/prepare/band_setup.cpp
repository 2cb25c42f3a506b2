#include "engine/prepare/band_setup.h"

#include <algorithm>
#include <vector>

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/parser/parser.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/script/report_interpreter.h"

namespace vl {

namespace {

bool IsCrossType(int type) {
    return type >= btCrossHeader && type <= btCrossFooter;
}

// The object's script is compiled in place; syntax errors are not shown during a run.
void CompileInPlace(rtl::TStringList &script) {
    if (!GlobalInterpreter || script.Count() == 0) return;
    rtl::TStringList errors;
    GlobalInterpreter->CompileScript(script, script, errors);
}

// Which of the page's objects (by index) no band has taken yet. Bands are never placed; a
// cross cell stays unplaced until a horizontal band takes it too.
using TvlUnplaced = std::vector<char>;

void PrepareObjectForRun(TvlPage &page, TvlView &view) {
    view.RecordMode = rmPrepared;
    if (auto *memo = dynamic_cast<TvlMemoView *>(&view);
        memo && !memo->HighlightCondition.empty() && GlobalParser)
        memo->HighlightCondition = GlobalParser->ToPostfix(memo->HighlightCondition);
    if (view.Flags & flHookView) HookViews.push_back(&view);
    view.RunBand = nullptr;
    CompileInPlace(view.ScriptLines);
    if (auto *sub = dynamic_cast<TvlSubReportView *>(&view)) {
        TvlReport *report = RunReport();
        // A subreport of its own page would form that page inside itself without end.
        if (report && sub->PageIndex >= 0 && sub->PageIndex < report->Pages().Count()) {
            TvlPage *printed = report->Pages().Page(sub->PageIndex);
            if (printed != &page) printed->Skip = true;
        }
    }
}

// The band object's settings copied into its run-time band.
void FillBand(TvlPage &page, TvlBand &band, TvlBandView &view) {
    band.Memo.Assign(view.Memo);
    band.Script.Assign(view.ScriptLines);
    band.View = &view;
    band.Flags = view.Flags;
    band.IsVisible = view.Visible;
    band.BandName = view.Name;
    band.CurColumn = 1;
    view.RunBand = &band;
    band.Stretched = view.Flags & bfStretched;
    band.PrintIfSubsetEmpty = view.Flags & bfPrintIfSubsetEmpty;
    band.PrintChildIfInvisible = view.Flags & bfPrintChildIfInvisible;
    band.FormNewPage = !page.Skip && (view.Flags & bfFormNewPage);
    band.Breaked = !page.Skip && (view.Flags & bfBreaked);
    try {
        band.SetDataSet(view.FormatText);
    } catch (const std::exception &error) {
        ReportCalcError(error);
    }
}

bool TopWithin(const TvlView &view, const TvlBand &band) {
    return band.Y <= view.Top && view.Top <= band.Y + band.DY;
}

void TakeObject(TvlBand &band, TvlView &view, bool ownBand, char &unplaced) {
    view.Top -= band.Y;
    unplaced = false;
    if (ownBand) view.RunBand = &band;
    band.Objects.push_back(&view);
}

// Objects whose top lies within the band: ordinary objects, then cross cells (which keep
// their cross band), then subreports.
void PlaceObjects(TvlPage &page, TvlBand &band, TvlUnplaced &unplaced) {
    const std::size_t count = std::min(page.Objects.size(), unplaced.size());
    for (std::size_t i = 0; i < count; ++i) {
        TvlView &view = *page.Objects[i];
        if (!view.RunBand && unplaced[i] && view.TypeCode != otSubReport && TopWithin(view, band))
            TakeObject(band, view, true, unplaced[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        TvlView &view = *page.Objects[i];
        if (view.RunBand && IsCrossType(view.RunBand->Type) && unplaced[i] && TopWithin(view, band))
            TakeObject(band, view, false, unplaced[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        TvlView &view = *page.Objects[i];
        if (!view.RunBand && unplaced[i] && view.TypeCode == otSubReport && TopWithin(view, band))
            TakeObject(band, view, true, unplaced[i]);
    }
}

void SetUpCrossBands(TvlPage &page, const TvlUnplaced &unplaced) {
    bool any = false;
    for (auto &object : page.Objects) {
        auto *view = dynamic_cast<TvlBandView *>(object.get());
        if (!view || !IsCrossType(view->BandType())) continue;
        TvlBand &band = *page.Bands[view->BandType()];
        band.X = view->Left;
        band.DX = view->Width;
        FillBand(page, band, *view);
        any = true;
    }
    if (!any) return;
    for (int type = btCrossHeader; type <= btCrossFooter; ++type) {
        TvlBand &band = *page.Bands[type];
        if (!band.View) continue;
        for (std::size_t i = 0; i < unplaced.size() && i < page.Objects.size(); ++i) {
            TvlView *view = page.Objects[i].get();
            if (!unplaced[i] || view->Left < band.X || view->Left + view->Width > band.X + band.DX) continue;
            view->Left -= band.X;
            view->RunBand = &band;
            band.Objects.push_back(view);
        }
    }
}

void SetUpHorizontalBands(TvlPage &page, int type, TvlUnplaced &unplaced) {
    std::vector<TvlBand *> chain;
    for (auto &object : page.Objects) {
        auto *view = dynamic_cast<TvlBandView *>(object.get());
        if (!view || view->FrameTyp != type) continue;
        TvlBand *band = chain.empty() ? page.Bands[type] : new TvlBand(type, &page);
        if (!chain.empty()) chain.back()->Next = band;  // owned by the chain until relinked
        chain.push_back(band);
        band->Y = view->Top;
        band->DY = view->Height;
        FillBand(page, *band, *view);
        PlaceObjects(page, *band, unplaced);
    }
    if (chain.empty()) return;
    std::stable_sort(chain.begin(), chain.end(),
                     [](const TvlBand *a, const TvlBand *b) { return a->Y < b->Y; });
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i]->Prev = i > 0 ? chain[i - 1] : nullptr;
        chain[i]->Next = i + 1 < chain.size() ? chain[i + 1] : nullptr;
        chain[i]->LastInChain = nullptr;
    }
    page.Bands[type] = chain.front();
    chain.front()->LastInChain = chain.back();
}

}  // namespace

void InitBands(TvlPage &page) {
    TvlUnplaced unplaced(page.Objects.size());
    for (std::size_t i = 0; i < unplaced.size(); ++i) {
        PrepareObjectForRun(page, *page.Objects[i]);
        unplaced[i] = page.Objects[i]->TypeCode != otBand;
    }
    SetUpCrossBands(page, unplaced);
    for (int type = btReportTitle; type <= btChild; ++type)
        if (!IsCrossType(type)) SetUpHorizontalBands(page, type, unplaced);
    TvlBand &none = *page.Bands[btNone];
    for (std::size_t i = 0; i < unplaced.size() && i < page.Objects.size(); ++i) {
        TvlView *view = page.Objects[i].get();
        if (!unplaced[i] || view->RunBand) continue;
        view->RunBand = &none;
        none.Objects.push_back(view);
    }
    LinkBands(page);
}

void InitReportPage(TvlPage &page, bool finalPassOfTwo) {
    if (finalPassOfTwo && page.Initialized) {
        for (auto &view : page.Objects)
            if (auto *memo = dynamic_cast<TvlMemoView *>(view.get())) memo->PreviousText.clear();
        for (TvlBand *head : page.Bands)
            if (head && head->DataSource) head->DataSource->First();
        return;
    }
    // Heads an earlier set-up left (kept for a final pass that never came, or made by a
    // set-up that failed half-way) go before new ones take their places.
    FreeRunBands(page);
    for (int type = btReportTitle; type <= btNone; ++type) page.Bands[type] = new TvlBand(type, &page);
    InitBands(page);
    TvlPageRun &run = PageRun(page);
    run.ColPos = 1;
    run.CurPos = 1;
    page.Initialized = true;
}

void DoneReportPage(TvlPage &page) {
    TvlReport *report = RunReport();
    if (report && report->TwoPass != 0 && !report->IsFinalPass) return;
    FreeRunBands(page);
}

// Also on a page never marked initialized: a set-up that failed half-way (a data source of
// the first pass that cannot be opened) has made the heads and bound objects to them.
void FreeRunBands(TvlPage &page) {
    for (TvlBand *&head : page.Bands) {
        delete head;
        head = nullptr;
    }
    for (auto &view : page.Objects) view->RunBand = nullptr;
    FreePageRun(&page);
    page.Initialized = false;
}

}  // namespace vl
