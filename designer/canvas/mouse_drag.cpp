/*
 * Handles pointer motion over the canvas. With no button down, Move picks the cursor from the
 * insert kind and the handle under the pointer, or shows the insert preview; with a button down,
 * it picks a line, rubber-band, splitter, multi-object resize, move or single-object resize drag
 * from cursor_, rubberBanding_ and the selection count. Edit drags read their motion through
 * TakeDeltas, open one change with OpenChange before the first edit, and advance lastX_/lastY_
 * only by the delta they applied. Previews are drawn through the Show* toggles, which draw only
 * when the shown state changes, so each drag hides a preview before changing its shape and shows
 * it again afterwards. The change stays open until EndChange repaints the selection's old and new
 * regions.
 */
#include <algorithm>
#include <cstdlib>

#include "designer/base/designer_globals.h"
#include "designer/canvas/mouse_editing.h"
#include "designer/canvas/mouse_snap.h"
#include "designer/canvas/page_layout.h"
#include "designer/editing/object_insertion.h"
#include "engine/page/page.h"
#include "engine/view/view.h"

// The mouse moves: hover cursors, the insert preview, and every drag of a pressed button.
namespace vl {

namespace {

// Hover cursors find a handle within 2 pixels; a resize under way holds its corner within 3.
constexpr int kHoverSlack = 2;
constexpr int kResizeSlack = 3;

// Maps a grabbed corner or edge to the one across the object, and geNone or any other value to
// geNone, so that after a flip the mouse holds the side it now lies on.
int OppositeEdge(int edge) {
    switch (edge) {
        case geTopLeft:
            return geBottomRight;
        case geBottomRight:
            return geTopLeft;
        case geTopRight:
            return geBottomLeft;
        case geBottomLeft:
            return geTopRight;
        case geLeft:
            return geRight;
        case geRight:
            return geLeft;
        case geTop:
            return geBottom;
        case geBottom:
            return geTop;
        default:
            return geNone;
    }
}

// The right and bottom edges count as inside: a view at Left 10 with Width 20 contains x = 30.
bool ContainsClosed(const TvlView &view, int x, int y) {
    return x >= view.Left && x <= view.Left + view.Width && y >= view.Top && y <= view.Top + view.Height;
}

}  // namespace

// Returns false when snapping rejects the step or when both deltas are zero, so callers do
// nothing. Snapping applies when grid alignment and Alt disagree. Because callers add only the
// applied deltas to lastX_/lastY_, motion not yet applied stays in the next difference.
bool TvlMouseEditing::TakeDeltas(const TvlMouseInput &input, int &dx, int &dy, bool horizontalOnly) const {
    dx = input.X - lastX_;
    dy = horizontalOnly ? 0 : input.Y - lastY_;
    if (Snap(input) && !SnapDelta(host_.GridStepX(), host_.GridStepY(), dx, dy)) return false;
    return dx != 0 || dy != 0;
}

// Opens the change at most once per drag. It records the selection's region before any edit, for
// EndChange's repaint. It clears moveUndoPending_, which ReleaseEdit reads as the sign that
// something was changed.
void TvlMouseEditing::OpenChange() {
    if (changeOpen_) return;
    moveUndoPending_ = false;
    selectionRegion_ = BuildSelectionRegion(*host_.EditedPage(), host_.Selection());
    changeOpen_ = true;
    host_.BeginDragChange();
}

// Repaints the union of the region recorded at open and the selection's region now. If the page is
// gone, only the old region is repainted.
void TvlMouseEditing::EndChange() {
    if (!changeOpen_) return;
    changeOpen_ = false;
    QRegion region = selectionRegion_;
    if (TvlPage *page = host_.EditedPage()) region += BuildSelectionRegion(*page, host_.Selection());
    host_.EndDragChange(region);
}

void TvlMouseEditing::Move(const TvlMouseInput &input) {
    TvlPage *page = host_.EditedPage();
    if (page == nullptr) return;
    // Every move, hover included, counts as movement; Press clears hasMoved_ again.
    hasMoved_ = true;
    fieldDragActive_ = false;
    const int x = input.X;
    const int y = input.Y;

    if (!buttonDown_) {
        const int kind = host_.InsertKind();
        // Kind 4 takes the pencil cursor and -1 the default one. Any other kind shows the insert
        // preview and sets pointerMode_ to 0, which is what Leave checks before hiding it.
        if (kind == -1 || kind == 4) {
            ShowDragRect(false);
            pointerMode_ = 1;
            cursor_ = kind == 4 ? TvlCanvasCursor::Pencil : TvlCanvasCursor::Default;
            if (kind == -1 && host_.SelectedCount() == 0) {
                host_.SetShowDragRect(false);
                // With nothing selected, the drag rect collapses to the pointer, and the position
                // box is repainted for that point.
                host_.DragRect() = {x, y, x, y};
                host_.RepaintPositionBox();
            }
        } else {
            pointerMode_ = 0;
            ShowInsertPreviewAt(x, y);
            return;
        }
        // One selected object offers its eight handles; several offer the designated corner and
        // the splitter.
        if (kind == -1 && host_.SelectedCount() == 1) HoverSelectCursor(x, y);
        if (kind == -1 && host_.SelectedCount() > 1) HoverMultiCursor(x, y);
        return;
    }

    if (cursor_ == TvlCanvasCursor::Pencil) {
        DragLine(input);
        return;
    }
    if (rubberBanding_) {
        DragRubberBand(input);
        return;
    }
    // Pencil and rubber band come first, since they ignore the selection; the edit drags below run
    // only in pointer mode 1.
    if (pointerMode_ != 1) return;
    const int count = host_.SelectedCount();
    // bounds_ was taken at the press. A multi-object resize needs valid bounds and more than one
    // object, while a single resize uses the handle grabbed on a lone object.
    const bool boundsValid = bounds_.Valid;
    if (cursor_ == TvlCanvasCursor::HSplit) {
        if (boundsValid) DragSplitter(input);
    } else if (cursor_ != TvlCanvasCursor::Default && boundsValid && count > 1) {
        ResizeSelection(input);
    } else if (cursor_ == TvlCanvasCursor::Default && count > 0) {
        MoveSelection(input);
        ScrollAfterDrag(input);
    } else if (cursor_ != TvlCanvasCursor::Default && count == 1) {
        ResizeObject(input);
        ScrollAfterDrag(input);
    }
}

// On the first call, while the cursor is not yet Cross, the preview gets the default object size.
// Later calls keep its width and height and only move its top-left corner to the (possibly
// snapped) pointer.
void TvlMouseEditing::ShowInsertPreviewAt(int x, int y) {
    rtl::TRect &drag = host_.DragRect();
    if (cursor_ != TvlCanvasCursor::Cross) {
        ShowDragRect(false);
        int width = 0;
        int height = 0;
        DefaultObjectSize(host_.GridStepX(), LastFontSize, width, height);
        // A band spans the page.
        if (host_.InsertKind() == 2) width = host_.CanvasWidth();
        drag = {x, y, x + width, y + height};
        cursor_ = TvlCanvasCursor::Cross;
    }
    // The old rectangle is hidden before it moves, so that the show below draws it at the new
    // place only.
    ShowDragRect(false);
    if (host_.GridAlign()) SnapToGrid(host_.GridStepX(), host_.GridStepY(), x, y);
    drag = {x, y, x + drag.Width(), y + drag.Height()};
    // A dialog page's controls take their own size: no preview there.
    if (host_.IsReportPage()) ShowDragRect(true);
    // The show flag is set only around the repaint, so the position box reports the preview rect.
    host_.SetShowDragRect(true);
    host_.RepaintPositionBox();
    host_.SetShowDragRect(false);
}

// Corners are tested before edge middles. Example: for a view at Left 10, Top 10, Width 40, Height
// 20, a pointer at (30,10) meets no corner but meets the top middle, so the cursor becomes SizeNS.
void TvlMouseEditing::HoverSelectCursor(int x, int y) {
    TvlPage &page = *host_.EditedPage();
    const TvlView &view = *page.Object(TopSelectedIndex(page, host_.Selection()));
    const int left = view.Left;
    const int top = view.Top;
    const int right = view.Left + view.Width;
    const int bottom = view.Top + view.Height;
    const auto near = [x, y](int hx, int hy) { return PointNearHandle(x, y, hx, hy, kHoverSlack); };
    if (near(left, top) || near(right, bottom))
        cursor_ = TvlCanvasCursor::SizeNWSE;
    else if (near(right, top) || near(left, bottom))
        cursor_ = TvlCanvasCursor::SizeNESW;
    else if (near(left + view.Width / 2, top) || near(left + view.Width / 2, bottom))
        cursor_ = TvlCanvasCursor::SizeNS;
    else if (near(left, top + view.Height / 2) || near(right, top + view.Height / 2))
        cursor_ = TvlCanvasCursor::SizeWE;
    else
        cursor_ = TvlCanvasCursor::Default;
}

// Only the designated object's bottom-right corner offers a resize. The splitter search below may
// still replace that cursor with HSplit.
void TvlMouseEditing::HoverMultiCursor(int x, int y) {
    TvlPage &page = *host_.EditedPage();
    const TvlSelectionBounds bounds = GetSelectionBounds(page, host_.Selection());
    cursor_ = TvlCanvasCursor::Default;
    if (bounds.Valid && bounds.DesignatedIndex >= 0 && bounds.DesignatedIndex < page.Count()) {
        const TvlView &designated = *page.Object(bounds.DesignatedIndex);
        if (PointNearHandle(x, y, designated.Left + designated.Width, designated.Top + designated.Height,
                            kHoverSlack))
            cursor_ = TvlCanvasCursor::SizeNWSE;
    }
    // The splitter: the pointer on the shared edge of two selected objects side by side.
    for (const std::unique_ptr<TvlView> &a : page.Objects) {
        // a is a selected object, neither band nor line, that contains the pointer; b is any other
        // selected object that is not a band.
        if (a->TypeCode == otBand || a->TypeCode == otLine || !ContainsClosed(*a, x, y) ||
            !host_.Selection().Contains(a.get()))
            continue;
        const int aLeft = a->Left;
        const int aRight = a->Left + a->Width;
        for (const std::unique_ptr<TvlView> &b : page.Objects) {
            if (b == a || b->TypeCode == otBand || !host_.Selection().Contains(b.get())) continue;
            TvlView *left = nullptr;
            TvlView *right = nullptr;
            int edge = 0;
            // Example: b at Left 10 with Width 40 ends at 50, and a starts at 50. A pointer at x
            // 51 lies within 2 pixels right of the edge, so b is left, a is right and the split is
            // at 50. When several pairs match, the last one wins.
            if (b->Left + b->Width == aLeft && x >= aLeft && x <= aLeft + 2) {
                left = b.get();
                right = a.get();
                edge = aLeft;
            } else if (b->Left == aRight && x >= aRight - 2 && x <= aRight) {
                left = a.get();
                right = b.get();
                edge = aRight;
            } else {
                continue;
            }
            cursor_ = TvlCanvasCursor::HSplit;
            splitX_ = edge;
            leftView_ = left;
            rightView_ = right;
            splitLine_ = {edge, a->Top, edge, a->Top + a->Height};
        }
    }
}

// Only the end point (Right, Bottom) moves; Press fixed the start point at the press.
void TvlMouseEditing::DragLine(const TvlMouseInput &input) {
    int dx = 0;
    int dy = 0;
    if (!TakeDeltas(input, dx, dy)) return;
    ShowLinePreview(false);
    rtl::TRect &drag = host_.DragRect();
    drag.Right += dx;
    drag.Bottom += dy;
    ShowLinePreview(true);
    lastX_ += dx;
    lastY_ += dy;
}

// A rubber band follows the absolute pointer, not deltas. It snaps only while drawing a new
// object, so a selection band stays exactly under the pointer.
void TvlMouseEditing::DragRubberBand(const TvlMouseInput &input) {
    int x = input.X;
    int y = input.Y;
    const bool inserting = cursor_ == TvlCanvasCursor::Cross;
    ShowDragRect(false);
    if (inserting && host_.GridAlign()) SnapToGrid(host_.GridStepX(), host_.GridStepY(), x, y);
    rtl::TRect &drag = host_.DragRect();
    drag.Right = x;
    drag.Bottom = y;
    ShowDragRect(true);
    if (inserting) {
        host_.SetShowDragRect(true);
        host_.RepaintPositionBox();
        host_.SetShowDragRect(false);
    }
}

// Only the preview line moves here. ReleaseSplitter later applies splitLine_.Left minus splitX_ to
// the two views.
void TvlMouseEditing::DragSplitter(const TvlMouseInput &input) {
    int dx = 0;
    int dy = 0;
    if (!TakeDeltas(input, dx, dy, true)) return;
    OpenChange();
    ShowSplitLine(false);
    splitLine_.Left += dx;
    splitLine_.Right += dx;
    ShowSplitLine(true);
    lastX_ += dx;
}

// The combined rectangle's bottom-right corner follows the mouse. Each view is rescaled from the
// place saved at the press, relative to the bounds' origin, not from its current values, so
// rounding does not pile up over many moves.
void TvlMouseEditing::ResizeSelection(const TvlMouseInput &input) {
    int dx = 0;
    int dy = 0;
    if (!TakeDeltas(input, dx, dy)) return;
    OpenChange();
    TvlPage &page = *host_.EditedPage();
    TvlSelectionBounds &bounds = bounds_;
    const bool live = host_.SelectionFeedback() == 1;
    QRegion area;
    if (!live) ShowOutlines(false);
    // A step that would carry the corner past the left or top side is dropped, but lastX_/lastY_
    // still advance below, so that step is not tried again.
    if (bounds.DragRect.Right + dx >= bounds.DragRect.Left &&
        bounds.DragRect.Bottom + dy >= bounds.DragRect.Top) {
        bounds.DragRect.Right += dx;
        bounds.DragRect.Bottom += dy;
    }
    const double kx = ScaleFactor(bounds.DragRect.Width(), bounds.OldDragRect.Width());
    const double ky = ScaleFactor(bounds.DragRect.Height(), bounds.OldDragRect.Height());
    const bool resizeLocked = Locked(dlResize);
    for (TvlView *view : host_.Selection().Objects(page)) {
        // Locked and fixed-size views still add their region, so live repaint covers the whole
        // selection.
        if (live) area += view->CoverRegion(true);
        if (resizeLocked || !MaySize(*view)) continue;
        const auto start = startPlaces_.find(view);
        const TvlLayoutRect saved = start != startPlaces_.end() ? start->second : TvlLayoutRect{};
        const TvlScaledSpan h = ScaleSpan(bounds.OriginX, saved.Left, saved.Width, kx);
        const TvlScaledSpan v = ScaleSpan(bounds.OriginY, saved.Top, saved.Height, ky);
        view->Left = h.Start;
        view->Width = h.Extent;
        view->Top = v.Start;
        view->Height = v.Extent;
        // A band is drawn at its fields: they keep spanning its sheet all through the drag.
        page.SpanBandOverSheet(*view);
        if (live) area += view->CoverRegion(true);
    }
    if (live)
        host_.DrawPage(area);
    else
        ShowOutlines(true);
    lastX_ += dx;
    lastY_ += dy;
    host_.RepaintPositionBox();
}

// Acts only when the topmost selected object is a movable band. It adds every non-band object
// lying wholly inside the band's rectangle to the selection. It then takes the bounds again, so
// the start places include the new objects.
void TvlMouseEditing::PickUpBandContents() {
    TvlPage &page = *host_.EditedPage();
    TvlView &band = *page.Object(TopSelectedIndex(page, host_.Selection()));
    if (band.TypeCode != otBand || !MayMove(band)) return;
    std::vector<TvlView *> lying;
    for (const std::unique_ptr<TvlView> &view : page.Objects) {
        if (view->TypeCode == otBand) continue;
        if (view->Left >= band.Left && view->Left + view->Width <= band.Left + band.Width &&
            view->Top >= band.Top && view->Top + view->Height <= band.Top + band.Height)
            lying.push_back(view.get());
    }
    if (lying.empty()) return;
    host_.AddToSelection(lying);
    TakeBounds();
    host_.LeaveFormatControls();
}

void TvlMouseEditing::MoveSelection(const TvlMouseInput &input) {
    int dx = 0;
    int dy = 0;
    if (!TakeDeltas(input, dx, dy)) return;
    const bool live = host_.SelectionFeedback() == 1;
    if (!live) ShowOutlines(false);
    // Dragging a band takes the objects lying on it along, unless Alt holds them back.
    if (bandPickupPending_ && host_.SelectedCount() == 1 && (input.Modifiers & Qt::AltModifier) == 0)
        PickUpBandContents();
    // Cleared after the first applied step, so the pick-up happens at most once per press.
    bandPickupPending_ = false;
    // After the pick-up, so that undo puts the band's objects back too.
    OpenChange();
    TvlPage &page = *host_.EditedPage();
    const bool moveLocked = Locked(dlMove);
    QRegion area;
    bool crossView = false;
    for (TvlView *view : host_.Selection().Objects(page)) {
        if (live) area += view->CoverRegion(true);
        // Objects that may not move stay put but are still drawn and checked for a cross-tab.
        if (!moveLocked && MayMove(*view)) {
            view->Left += dx;
            view->Top += dy;
            page.SpanBandOverSheet(*view);
        }
        if (live) area += view->CoverRegion(true);
        // A cross-tab draws over the whole page.
        if (view->ClassName() == "TvlCrossView") crossView = true;
    }
    if (live)
        host_.DrawPage(crossView ? QRegion() : area);
    else
        ShowOutlines(true);
    lastX_ += dx;
    lastY_ += dy;
    host_.RepaintPositionBox();
}

// Two handles share each cursor. The first step picks one by whether the last pointer position
// lies within kResizeSlack of the top or left one; grabbedEdge_ then keeps that choice for the
// rest of the drag, until the press or release resets it.
void TvlMouseEditing::ResizeObject(const TvlMouseInput &input) {
    int dx = 0;
    int dy = 0;
    if (!TakeDeltas(input, dx, dy)) return;
    OpenChange();
    TvlPage &page = *host_.EditedPage();
    TvlView &view = *page.Object(TopSelectedIndex(page, host_.Selection()));
    const bool live = host_.SelectionFeedback() == 1;
    QRegion area;
    if (live)
        area = view.CoverRegion(true);
    else
        ShowOutlines(false);
    if (!Locked(dlResize) && MaySize(view)) {
        const auto near = [this](int hx, int hy) {
            return PointNearHandle(lastX_, lastY_, hx, hy, kResizeSlack);
        };
        const int x = view.Left;
        const int y = view.Top;
        const int w = view.Width;
        const int h = view.Height;
        int edge = grabbedEdge_;
        switch (cursor_) {
            case TvlCanvasCursor::SizeNWSE:
                // Example: a view at (10,10), 40 by 20, pressed at (11,11) is near its top-left. A
                // step of dx 5 then gives Left 15 and Width 35, and later steps keep geTopLeft.
                if (edge == geBottomRight || (edge != geTopLeft && !near(x, y))) {
                    view.Width += dx;
                    view.Height += dy;
                    edge = geBottomRight;
                } else {
                    view.Left += dx;
                    view.Width -= dx;
                    view.Top += dy;
                    view.Height -= dy;
                    edge = geTopLeft;
                }
                break;
            case TvlCanvasCursor::SizeNESW:
                // The first branch moves the bottom-left corner (left and bottom sides); the
                // second moves the top-right corner.
                if (edge == geBottomLeft || (edge != geTopRight && !near(x + w, y))) {
                    view.Left += dx;
                    view.Width -= dx;
                    view.Height += dy;
                    edge = geBottomLeft;
                } else {
                    view.Top += dy;
                    view.Width += dx;
                    view.Height -= dy;
                    edge = geTopRight;
                }
                break;
            case TvlCanvasCursor::SizeWE:
                if (edge == geRight || (edge != geLeft && !near(x, y + h / 2))) {
                    view.Width += dx;
                    edge = geRight;
                } else {
                    view.Left += dx;
                    view.Width -= dx;
                    edge = geLeft;
                }
                break;
            case TvlCanvasCursor::SizeNS:
                if (edge == geBottom || (edge != geTop && !near(x + w / 2, y))) {
                    view.Height += dy;
                    edge = geBottom;
                } else {
                    view.Top += dy;
                    view.Height -= dy;
                    edge = geTop;
                }
                break;
            default:
                break;
        }
        // Dragged past the opposite side: the object turns over and the mouse holds the
        // opposite corner or edge from now on.
        if (FlipIfNegative(view)) edge = OppositeEdge(edge);
        grabbedEdge_ = edge;
        page.SpanBandOverSheet(view);
    }
    if (live) {
        area += view.CoverRegion(true);
        host_.DrawPage(area);
    } else {
        ShowOutlines(true);
    }
    lastX_ += dx;
    lastY_ += dy;
    host_.RepaintPositionBox();
}

// Runs only while the left button alone is down and only when AutoScroll reports that it scrolled.
void TvlMouseEditing::ScrollAfterDrag(const TvlMouseInput &input) {
    if (input.Buttons != Qt::LeftButton || !host_.AutoScroll(input.X, input.Y)) return;
    // The whole visible part is drawn anew, which takes the outlines with it.
    host_.DrawPage(QRegion());
    // After the full repaint the outlines are gone. The flag is cleared directly, because
    // ShowOutlines(false) would call DrawOutlines once more; ShowOutlines(true) then draws them on
    // the new picture.
    if (outlinesShown_) {
        outlinesShown_ = false;
        ShowOutlines(true);
    }
}

}  // namespace vl
