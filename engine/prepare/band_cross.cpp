/*
 * Draws the cross-tab part of one horizontal band. It prints a header column, then one data column
 * per record of the cross source, then a footer column, each as a cell at the current horizontal
 * position. DrawCross moves x from left to right. When a column would pass the right edge,
 * CrossPageCheck moves x back to the left edge of the next prepared page, making that page with
 * its overlay and page header if it is not prepared yet. DrawCrossCell prints the cells of a cross
 * band that lie in this band. PageCounter is restored at the end, so the next row starts on the
 * page where this row started.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "engine/data/band_dataset.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/report/report.h"
#include "engine/script/report_interpreter.h"

// Cross-tab bands are vertical: their objects are the cells of one column, printed in every
// horizontal band that crosses them, once per record of the cross data source. Columns that
// run past the right edge continue on the next prepared page at the same height.
namespace vl {

namespace {

// Sets CurrentBand before running the script. Errors are reported rather than thrown, so the
// column is still drawn after a failing script.
void RunCrossScript(TvlBand &band) {
    if (band.Script.Count() == 0 || !GlobalInterpreter) return;
    CurrentBand = &band;
    try {
        GlobalInterpreter->RunScript(band.Script);
    } catch (const std::exception &error) {
        ReportCalcError(error);
    }
}

}  // namespace

// Setup gives a horizontal band ownership of its own objects, but cross cells keep their cross
// band, so any object owned by another band means the row crosses a cross band.
bool TvlBand::HasCross() const {
    for (const TvlView *view : Objects)
        if (view->RunBand != this) return true;
    return false;
}

// Cross.Objects holds every cell of the whole column, so only those also in this band's Objects
// are at this row's height. The row's line positions are copied to the cross band, and the cross
// data head's AggregateBand is pointed at this band.
void TvlBand::DrawCrossCell(TvlBand &cross, int xUnits) {
    CurrentBand = &cross;
    cross.LinePosition = LinePosition;
    cross.LineThroughPosition = LineThroughPosition;
    if (TvlBand *crossData = Run().Head(btCrossData)) crossData->AggregateBand = this;
    for (TvlView *view : cross.Objects) {
        if (std::find(Objects.begin(), Objects.end(), view) == Objects.end()) continue;
        try {
            // While FirstPassMode is set and the band is not being split, only the cell's script
            // runs. Otherwise the cell is written, shifted by xUnits and this band's Y.
            if (FirstPassMode && !Breaked)
                RunViewScript(*view);
            else
                WriteViewToPreparedPage(*view, xUnits, Y);
        } catch (const std::exception &error) {
            CurrentView = view;
            ReportCalcError(error);
            // The first failing cell ends the column, and its later cells are not drawn.
            return;
        }
    }
}

void TvlBand::CrossPageCheck(int &x, int width, int startPage) {
    // The sum is taken in 64 bits. With PrintRight 800, x 700 and width 120, the column does not
    // fit, so x moves to PrintLeft on the next page.
    if (Page->PrintRight() >= int64_t(x) + width) return;
    TvlPageRun &run = Run();
    x = Page->PrintLeft();
    ++PageCounter;
    // A page is added only when the next index is not yet prepared. Otherwise the column goes onto
    // a page that an earlier row already made.
    if (PageCounter >= PreparedPageCount()) {
        AddPreparedPage(*Page);
        // Showing the overlay and page header moves CurY, so it is kept and restored so the
        // columns continue at the row's height.
        const int keptY = run.CurY;
        {
            TvlPageStartScope scope(run);
            run.ShowBand(run.Head(btOverlay));
            run.CurY = Page->PrintTop();
            TvlBand *header = run.Head(btPageHeader);
            // If the row started on page 0 and the header lacks bfOnFirstPage, no continuation
            // page of this row gets the header.
            if (startPage != 0 || (header->Flags & bfOnFirstPage)) run.ShowBand(header);
        }
        run.CurY = keptY;
        if (TvlReport *report = RunReport()) report->ShowProgressText(PageCounter + 1);
    }
    TvlBand *crossHeader = run.Head(btCrossHeader);
    // A repeating cross header is redrawn at the left edge of each continuation page, and x moves
    // past its width.
    if (IsBandUsed(crossHeader) && (crossHeader->Flags & bfRepeatHeader)) {
        DrawCrossCell(*crossHeader, Page->PrintLeft());
        x = ClampRunUnits(int64_t(Page->PrintLeft()) + crossHeader->DX);
    }
}

void TvlBand::DrawCross() {
    if (Type == btPageFooter) return;
    TvlPageRun &run = Run();
    TvlReport *report = RunReport();
    const int startPage = PageCounter;
    run.ColPos = 1;
    int x = 0;
    // ColPos numbers the data columns from 1 and is what OnPrintColumn receives.
    if (report && report->OnBeginColumn) report->OnBeginColumn(this);

    TvlBand *header = run.Head(btCrossHeader);
    if (IsBandUsed(header)) {
        RunCrossScript(*header);
        DrawCrossCell(*header, header->X);
        x = ClampRunUnits(int64_t(header->X) + header->DX);
    }

    TvlBand *cross = run.Head(btCrossData);
    if (IsBandUsed(cross)) {
        // An x of 0 means no header was drawn, so the columns start at the cross data band's own
        // X.
        if (x == 0) x = cross->X;
        // The per-band source from LinkCrossSources is used only when the cross data band has no
        // source of its own.
        TvlDataset *source = cross->DataSource ? cross->DataSource : CrossDataSource;
        std::unique_ptr<TvlDataset> counter;
        if (source) {
            source->First();
            // Footer cells line up with the most columns the data rows printed.
            if (Type == btMasterFooter && source->Eof() && run.MaxCrossColumns > 0) {
                TvlDataset *made = nullptr;
                bool created = false;
                ResolveBandDataSet(nullptr, std::to_string(run.MaxCrossColumns), made, created);
                counter.reset(made);
                source = made;
                source->First();
            }
        }
        int columns = 0;
        while (source && !source->Eof() && !RunStopRequested()) {
            CurrentView = cross->View;
            // OnPrintColumn may change the width. The result is stored in DX and used for the page
            // check and for advancing x.
            int width = cross->DX;
            if (report && report->OnPrintColumn) report->OnPrintColumn(run.ColPos, width);
            cross->DX = width;
            RunCrossScript(*cross);
            // The check comes after the script, so a width the script sets is the one tested.
            CrossPageCheck(x, cross->DX, startPage);
            DrawCrossCell(*cross, x);
            cross->AccumulateAggregates();
            if (IsDataBand()) AccumulateAggregates();
            x = ClampRunUnits(int64_t(x) + cross->DX);
            ++run.ColPos;
            ++columns;
            source->Next();
        }
        // The widest row so far is kept for master footers, which print that many columns when
        // their source is empty.
        run.MaxCrossColumns = std::max(run.MaxCrossColumns, columns);
    }

    TvlBand *footer = run.Head(btCrossFooter);
    if (IsBandUsed(footer)) {
        if (x == 0) x = footer->X;
        RunCrossScript(*footer);
        CrossPageCheck(x, footer->DX, startPage);
        DrawCrossCell(*footer, x);
        // The footer's values are reset after each row.
        footer->InitValues();
    }
    // Columns that went onto later pages leave the counter there, so it is put back for the rows
    // that follow.
    PageCounter = startPage;
}

}  // namespace vl
