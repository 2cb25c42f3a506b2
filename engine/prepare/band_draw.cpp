#include <algorithm>

#include "engine/data/dataset.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/report/report.h"
#include "engine/script/report_interpreter.h"
#include "engine/view/stretcheable.h"

// Printing one band: events, script, page-break requests, the fit test, stretching, the
// objects and band columns.
namespace vl {

namespace {

// Bands that keep their own place on the page and never move the current y.
bool IsFixedType(int type) {
    return type == btPageFooter || type == btOverlay || type == btNone;
}

void RunBandScript(TvlBand &band) {
    if (band.Script.Count() == 0 || !GlobalInterpreter) return;
    try {
        GlobalInterpreter->RunScript(band.Script);
    } catch (const std::exception &error) {
        ReportCalcError(error);
    }
}

}  // namespace

bool TvlBand::Draw() {
    TvlPageRun &run = Run();
    TvlReport *report = RunReport();
    const bool savedBreaked = Breaked;
    Drawing = true;
    // A subreport played before may have left its own page current.
    CurrentPage = Page;
    CurrentView = View;
    CurrentBand = this;
    CalculatedHeight = -1;
    NewPageRequests = 0;
    NewColumnRequests = 0;
    if (report && report->OnBeginBand) report->OnBeginBand(this);

    // Another band's row of band columns is closed before this band prints below it.
    TvlBand *last = run.LastBand;
    if (last && last != this && IsBandUsed(last) && last->CurColumn > 1) {
        run.XAdjust = last->SavedXShift;
        run.CurY = ClampRunUnits(int64_t(run.CurY) + last->CurrentHeightUnits());
        last->CurColumn = 1;
    }

    KeepCurY = false;
    if (!ScriptDone) RunBandScript(*this);
    ScriptDone = false;
    const int notedY = run.CurY;
    if (RunStopRequested()) {
        Breaked = savedBreaked;
        Drawing = false;
        return false;
    }

    // Breaks a page header or footer asks for while a page is being opened are not made:
    // each would open another page with the same header. A subreport page makes none.
    if (run.PageStartDepth == 0 && !Page->Skip) {
        for (int i = 0; i < NewPageRequests; ++i) {
            run.ColIndex = run.ColumnCount() - 1;
            run.NewColumn(this);
        }
        for (int i = 0; i < NewColumnRequests; ++i) run.NewColumn(this);
    }
    NewPageRequests = 0;
    NewColumnRequests = 0;
    if (KeepCurY) run.CurY = notedY;

    bool result = false;
    if (IsVisible) {
        if (Type == btColumnHeader) run.ColumnY = run.CurY;
        if (Type == btPageFooter) Y = run.CurBottomY;
        if (IsBandUsed(this)) {
            CalculatedHeight = std::max(CalculatedHeight, DY);
            bool skipPrint = false;
            if (!IsFixedType(Type) && Type != btColumnFooter && run.PageStartDepth == 0) {
                const int h = ChainHeight();
                if (run.CurBottomY < int64_t(run.CurY) + h && !Breaked) {
                    if (!run.PageIsEmpty()) {
                        // On a subreport page the outer band breaks the page and replays
                        // this band afterwards.
                        if (Page->Skip)
                            skipPrint = true;
                        else
                            CheckPageBreak(0, 10000, false);
                        result = true;
                    } else if (!Page->Skip) {
                        // It fits on no page: it is split over as many as it needs.
                        Breaked = true;
                    }
                }
            }
            if (skipPrint) {
                // Nothing of it is done yet: its totals must survive until it is replayed.
                Breaked = savedBreaked;
                Drawing = false;
                return true;
            }
            {
                AllFinished = true;
                if (IsDataBand() && DataSource && Next && !Next->DataSource) {
                    DoDraw();
                    for (TvlBand *band = Next; band; band = band->Next)
                        if (band->IsVisible) band->DoDraw();
                } else {
                    DoDraw();
                    if (ChildBand && !ChildBand->Drawing) ChildBand->Draw();
                    if (!IsDataBand() && Type != btGroupHeader && FormNewPage && IsVisible &&
                        run.PageStartDepth == 0)
                        run.NewPage();
                }
                if (!AllFinished) result = true;
            }
        }
    } else {
        if (PrintChildIfInvisible && ChildBand && !ChildBand->Drawing) ChildBand->Draw();
        if (IsDataBand()) AccumulateAggregates();
    }

    if (!KeepValues && (Type != btPageFooter || PageCounter + 1 == PreparedPageCount())) InitValues();
    if (report && report->OnEndBand) report->OnEndBand(this);
    Breaked = savedBreaked;
    Drawing = false;
    return result;
}

int TvlBand::ChainHeight() {
    int h;
    if (IsDataBand() && Next && !Next->DataSource) {
        int64_t sum = CalcHeight();
        for (TvlBand *band = Next; band; band = band->Next) sum += band->CalcHeight();
        h = ClampRunUnits(sum);
    } else {
        h = Stretched ? CalcHeight() : DY;
    }
    CalculatedHeight = std::max(CalculatedHeight, h);
    return h;
}

int TvlBand::CalcHeight() {
    TvlPageRun &run = Run();
    CalculatedHeight = DY;
    int h = DY;
    if (HasCross() && Type != btPageFooter) {
        run.ColPos = 1;
        TvlReport *report = RunReport();
        if (report && report->OnBeginColumn) report->OnBeginColumn(this);
        TvlBand *cross = run.Head(btCrossData);
        TvlDataset *source = nullptr;
        if (IsBandUsed(cross)) source = cross->DataSource ? cross->DataSource : CrossDataSource;
        if (source) {
            source->First();
            while (!source->Eof() && !RunStopRequested()) {
                int width = 0;
                if (report && report->OnPrintColumn) report->OnPrintColumn(run.ColPos, width);
                h = std::max(h, MaxObjectBottom(true));
                ++run.ColPos;
                source->Next();
            }
        }
    } else {
        h = MaxObjectBottom(false);
    }
    CalculatedHeight = std::max(CalculatedHeight, h);
    return h;
}

int TvlBand::MaxObjectBottom(bool cross) {
    CurrentBand = this;
    int result = DY;
    for (TvlView *view : Objects) view->SavedHeight = view->Height;
    for (TvlView *view : Objects) {
        auto *stretcheable = view->AsStretcheable();
        if (!stretcheable || (!cross && view->RunBand != this)) continue;
        try {
            result = std::max(result, ClampRunUnits(int64_t(view->Top) + stretcheable->ContentHeight()));
        } catch (const std::exception &error) {
            CurrentView = view;
            ReportCalcError(error);
        }
        if (cross) stretcheable->OutputStage = 0;
    }
    return result;
}

void TvlBand::StretchObjects(int heightUnits) {
    for (TvlView *view : Objects) {
        view->SavedHeight = view->Height;
        if (view->AsStretcheable() && (view->Flags & flStretched) && view->Height > 0)
            view->Height = ClampRunUnits(int64_t(heightUnits) - view->Top);
    }
}

void TvlBand::UnstretchObjects() {
    for (TvlView *view : Objects) view->Height = view->SavedHeight;
}

bool TvlBand::CheckPageBreak(int yUnits, int heightUnits, bool testOnly) {
    if (Type == btColumnFooter) return false;
    TvlPageRun &run = Run();
    // While a page is being opened no band starts another one.
    if (run.PageStartDepth > 0) return false;
    if (run.CurBottomY >= int64_t(yUnits) + heightUnits + run.ColumnFooterHeight()) return false;
    // A subreport page has no pages of its own: the band that holds the subreport breaks.
    if (!testOnly && !Page->Skip) run.NewColumn(this);
    return true;
}

void TvlBand::DoDraw() {
    if (!IsBandUsed(this)) return;
    TvlPageRun &run = Run();
    const int savedY = Y;
    const bool fixed = IsFixedType(Type);
    // A band that cannot start another page is printed in one piece, clipped by the page.
    const bool split = Breaked && !fixed && Type != btColumnFooter && run.PageStartDepth == 0;
    if (!fixed) Y = run.CurY;
    if (CalculatedHeight < DY) CalculatedHeight = DY;
    if (Stretched) {
        int h = CalculatedHeight;
        // A band printed while a page opens or closes cannot go on to another page: it takes
        // at most the room left on this one, and what its objects hold beyond is cut off.
        if (!fixed && run.PageStartDepth > 0)
            h = std::max(DY, std::min<int>(h, ClampRunUnits(int64_t(run.CurBottomY) - run.CurY)));
        StretchObjects(h);
        ActualHeight = h;
        bool tookOver = false;
        if (!fixed) {
            if (!split && !run.PageIsEmpty()) CheckPageBreak(Y, h, false);
            Y = run.CurY;
        }
        if (split) {
            DrawSplit();
            h = 0;
        } else {
            tookOver = DrawObjects();
            if (HasCross()) DrawCross();
        }
        UnstretchObjects();
        if (!fixed && !tookOver) run.CurY = ClampRunUnits(int64_t(run.CurY) + h);
    } else {
        if (!fixed) {
            if (!split && !run.PageIsEmpty()) CheckPageBreak(Y, DY, false);
            Y = run.CurY;
        }
        if (split) {
            ActualHeight = CalculatedHeight;
            DrawSplit();
        } else {
            const bool tookOver = DrawObjects();
            if (HasCross()) DrawCross();
            if (!fixed && !tookOver) run.CurY = ClampRunUnits(int64_t(run.CurY) + DY);
        }
    }
    DrawBandColumns();
    Y = savedY;
    if (IsDataBand()) AccumulateAggregates();
}

void TvlBand::DrawBandColumns() {
    TvlPageRun &run = Run();
    if (run.LastBand != this) CurColumn = 1;
    run.LastBand = this;
    if (!View || View->Columns <= 1 || View->NewColumnAfter != 1) return;
    if (CurColumn == 1) SavedXShift = run.XAdjust;
    ++CurColumn;
    if (CurColumn > View->Columns) {
        run.XAdjust = SavedXShift;
        CurColumn = 1;
    } else {
        run.XAdjust =
            ClampRunUnits((int64_t(View->ColumnWidth) + View->ColumnGap) * (CurColumn - 1) + SavedXShift);
        run.CurY = ClampRunUnits(int64_t(run.CurY) - CurrentHeightUnits());
    }
}

}  // namespace vl
