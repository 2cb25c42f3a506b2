#include <algorithm>

#include "engine/globals.h"
#include "engine/prepare/band.h"
#include "engine/prepare/page_run.h"
#include "engine/prepare/run_state.h"
#include "engine/printer/geometry_limits.h"
#include "engine/view/stretcheable.h"

// A band that may break is printed over as many pages as it needs: the objects that fit in
// the room left on the page print, text objects that reach below print the lines that fit
// and carry the rest, and everything below them moves down by what the cut left unused.
//
// Each round must get on: an object that cannot fit even on an empty page (a picture taller
// than the page, a text line taller than the room) would otherwise move to a new page for
// ever. On an empty page such objects print clipped to the room instead.
namespace vl {

namespace {

void Remove(std::vector<TvlView *> &list, TvlView *view) {
    list.erase(std::remove(list.begin(), list.end(), view), list.end());
}

int64_t Bottom(const TvlView &view) {
    return int64_t(view.Top) + view.Height;
}

}  // namespace

void TvlBand::ShiftObjectsBelow(TvlView &view, int deltaUnits) {
    if (deltaUnits == 0) return;
    const int64_t bottom = Bottom(view);
    for (TvlView *other : Objects) {
        if (other == &view || other->Top < bottom) continue;
        if (other->Left >= view.Left && other->Left <= int64_t(view.Left) + view.Width)
            other->Top = ClampRunUnits(int64_t(other->Top) + deltaUnits);
    }
}

void TvlBand::SplitStep(int room, int &used, std::vector<TvlView *> &pending,
                        std::vector<TvlView *> &printAtEnd, bool emptyPage) {
    const std::vector<TvlView *> round = pending;
    for (TvlView *view : round) {
        auto *stretcheable = view->AsStretcheable();
        if (view->Top >= 0 && view->Top < room) {
            if (Bottom(*view) < room) {
                DrawObject(*view);
                Remove(pending, view);
                used = std::max(used, view->Top + view->Height);
                continue;
            }
            if (stretcheable) {
                const int height = view->Height;
                view->Height = room - view->Top + 1;
                const int leftover = stretcheable->LeftoverHeight();
                const bool firstLineFits = stretcheable->FirstLineHeight() < view->Height;
                if (!firstLineFits && emptyPage && view->Top == 0) {
                    // Not even its first line fits on an empty page.
                    view->Height = room;
                    ForcePrint(*view, pending, used);
                    continue;
                }
                if (firstLineFits) {
                    stretcheable->OutputStage = 2;
                    DrawObject(*view);
                }
                view->Height = height;
                ShiftObjectsBelow(*view, leftover);
                view->Height = ClampRunUnits(int64_t(view->Height) + leftover);
            } else if (emptyPage && view->Top == 0) {
                // Taller than an empty page: it prints clipped rather than move on for ever.
                view->Height = room;
                ForcePrint(*view, pending, used);
            } else {
                view->Top = room;
            }
        } else if (view->Top < 0) {
            const int end = ClampRunUnits(Bottom(*view));
            if (end < room) {
                Remove(pending, view);
                if (end <= 0 || !stretcheable) continue;
                view->Top = 0;
                view->Height = end;
                stretcheable->OutputStage = 2;
                used = std::max(used, end);
                if (view->Flags & flStretched)
                    printAtEnd.push_back(view);
                else
                    DrawObject(*view);
                continue;
            }
            const int top = view->Top;
            const int height = view->Height;
            view->Top = 0;
            view->Height = room;
            if (stretcheable) stretcheable->OutputStage = 2;
            DrawObject(*view);
            const int leftover = stretcheable ? stretcheable->LeftoverHeight() : room;
            used = std::max(used, room);
            view->Top = top;
            view->Height = height;
            if (leftover >= room) {
                // Nothing of the rest fitted a whole page: it is dropped, not carried on.
                Remove(pending, view);
                continue;
            }
            ShiftObjectsBelow(*view, leftover);
            view->Height = ClampRunUnits(int64_t(view->Height) + leftover);
        }
    }
}

void TvlBand::ForcePrint(TvlView &view, std::vector<TvlView *> &pending, int &used) {
    Remove(pending, &view);
    view.Top = std::max(view.Top, 0);
    DrawObject(view);
    used = std::max(used, ClampRunUnits(Bottom(view)));
}

void TvlBand::DrawSplit() {
    TvlPageRun &run = Run();
    std::vector<TvlView *> pending;
    std::vector<TvlView *> printAtEnd;
    // Where each object stands before the split moves it; its right and bottom edges are not
    // kept, as extreme geometry would take them out of int.
    struct Kept {
        int left, top, height;
    };
    std::vector<Kept> kept;
    kept.reserve(Objects.size());
    for (TvlView *view : Objects) {
        kept.push_back({view->Left, view->Top, view->Height});
        if (view->BandAlign == baBottom) view->Top = ClampRunUnits(int64_t(CalculatedHeight) - view->Height);
        if (view->RunBand != this) continue;
        pending.push_back(view);
        // A part of a text is cut from its evaluated lines: they must exist before the cut.
        auto *stretcheable = view->AsStretcheable();
        if (stretcheable && stretcheable->OutputStage == 0 && !FirstPassMode) {
            CurrentBand = this;
            try {
                stretcheable->ContentHeight();
            } catch (const std::exception &error) {
                CurrentView = view;
                ReportCalcError(error);
            }
        }
    }
    if (CheckPageBreak(Y, ActualHeight, true)) {
        int used = 0;
        while (!pending.empty() && !RunStopRequested()) {
            const int room = ClampRunUnits(int64_t(run.CurBottomY) - run.ColumnFooterHeight() - Y - 2);
            const bool emptyPage = run.PageIsEmpty();
            used = 0;
            if (room <= 0 && emptyPage) {
                // No room on any page: what is left prints as it stands.
                for (TvlView *view : std::vector<TvlView *>(pending)) ForcePrint(*view, pending, used);
                break;
            }
            SplitStep(room, used, pending, printAtEnd, emptyPage);
            for (TvlView *view : pending) view->Top = ClampRunUnits(int64_t(view->Top) - room);
            if (pending.empty()) break;
            run.NewColumn(this);
            Y = run.CurY;
        }
        ActualHeight = used;
    } else {
        DrawObjects();
    }
    for (TvlView *view : printAtEnd) {
        view->Height = ActualHeight;
        DrawObject(*view);
    }
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        TvlView *view = Objects[i];
        view->Left = kept[i].left;
        view->Top = kept[i].top;
        view->Height = kept[i].height;
        if (auto *stretcheable = view->AsStretcheable()) stretcheable->OutputStage = 0;
    }
    run.CurY = ClampRunUnits(int64_t(run.CurY) + ActualHeight);
}

}  // namespace vl
