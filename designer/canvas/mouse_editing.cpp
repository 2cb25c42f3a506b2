#include "designer/canvas/mouse_editing.h"

#include "designer/base/designer_globals.h"
#include "designer/canvas/mouse_snap.h"
#include "designer/canvas/page_layout.h"
#include "designer/editing/object_insertion.h"
#include "engine/page/page.h"
#include "engine/view/view.h"

// Press, release, double click, leave and the field drop; the moves are in mouse_drag.cpp.
namespace vl {

bool TvlMouseEditing::Snap(const TvlMouseInput &input) const {
    return host_.GridAlign() != ((input.Modifiers & Qt::AltModifier) != 0);
}

bool TvlMouseEditing::Locked(uint16_t lock) const {
    return (host_.LockFlags() & lock) != 0;
}

bool TvlMouseEditing::MayMove(const TvlView &view) {
    return (view.Restrictions & rfDontMove) == 0;
}

bool TvlMouseEditing::MaySize(const TvlView &view) {
    return (view.Restrictions & rfDontSize) == 0;
}

TvlView *TvlMouseEditing::HitTest(int x, int y) const {
    TvlPage &page = *host_.EditedPage();
    // Objects narrower or lower than 3 pixels could hardly be hit; they get 3 pixels around them.
    constexpr int kThinSlack = 3;
    for (int i = page.Count() - 1; i >= 0; --i) {
        TvlView *view = page.Object(i);
        if (view->Width < kThinSlack || view->Height < kThinSlack) {
            if (x >= view->Left - kThinSlack && x < view->Left + view->Width + kThinSlack &&
                y >= view->Top - kThinSlack && y < view->Top + view->Height + kThinSlack)
                return view;
        } else if (view->CoverRegion(false).contains(QPoint(x, y))) {
            return view;
        }
    }
    return nullptr;
}

void TvlMouseEditing::TakeBounds() {
    TvlPage &page = *host_.EditedPage();
    bounds_ = GetSelectionBounds(page, host_.Selection());
    startPlaces_.clear();
    if (!bounds_.Valid) return;
    for (TvlView *view : host_.Selection().Objects(page))
        startPlaces_[view] = {view->Left, view->Top, view->Width, view->Height};
}

const TvlSelectionBounds *TvlMouseEditing::ResizedBounds() const {
    return changeOpen_ && cursor_ != TvlCanvasCursor::Default && cursor_ != TvlCanvasCursor::HSplit &&
                   bounds_.Valid && host_.Selection().Count() > 1
               ? &bounds_
               : nullptr;
}

void TvlMouseEditing::ShowDragRect(bool show) {
    if (dragRectShown_ == show) return;
    host_.DrawXorRect(host_.DragRect());
    dragRectShown_ = show;
}

void TvlMouseEditing::ShowLinePreview(bool show) {
    if (linePreviewShown_ == show) return;
    host_.DrawLinePreview(host_.DragRect());
    linePreviewShown_ = show;
}

void TvlMouseEditing::ShowSplitLine(bool show) {
    if (splitLineShown_ == show) return;
    host_.DrawSplitLine(splitLine_);
    splitLineShown_ = show;
}

void TvlMouseEditing::ShowOutlines(bool show) {
    if (outlinesShown_ == show) return;
    host_.DrawOutlines();
    outlinesShown_ = show;
}

void TvlMouseEditing::Press(const TvlMouseInput &input) {
    if (host_.EditedPage() == nullptr) return;
    ctrlAtPress_ = (input.Modifiers & Qt::ControlModifier) != 0;
    if (skipNextMouseDown_) {
        skipNextMouseDown_ = false;
        return;
    }
    const bool left = input.Button == Qt::LeftButton;
    const bool right = input.Button == Qt::RightButton;
    if (!left && !right) return;
    // The handles are off while a button is down; a right press during a drag ends the drag.
    if (buttonDown_) {
        if (!right) return;
        ShowDragRect(false);
        ShowLinePreview(false);
        ShowSplitLine(false);
        ShowOutlines(false);
        EndChange();
    }
    rubberBanding_ = false;
    buttonDown_ = true;
    host_.SetCanvasButtonDown(true);
    int x = input.X;
    int y = input.Y;

    // Ctrl+drag draws a rubber band even over an object; so does drawing a new object.
    if (left && (ctrlAtPress_ || cursor_ == TvlCanvasCursor::Cross)) {
        if (cursor_ == TvlCanvasCursor::Cross) {
            ShowDragRect(false);
            if (host_.GridAlign()) SnapToGrid(host_.GridStepX(), host_.GridStepY(), x, y);
            oldDragRect_ = host_.DragRect();
        }
        rubberBanding_ = true;
        host_.DragRect() = {x, y, x, y};
        host_.ClearSelection();
        ShowDragRect(true);
        return;
    }
    if (left && cursor_ == TvlCanvasCursor::Pencil) {
        if (host_.GridAlign() && !SnapLineStart(*host_.EditedPage(), host_.GridStepX(), x, y))
            RoundToGrid(host_.GridStepX(), host_.GridStepY(), x, y);
        host_.DragRect() = {x, y, x, y};
        host_.ClearSelection();
        lastX_ = x;
        lastY_ = y;
        hasMoved_ = false;
        ShowLinePreview(true);
        return;
    }
    if (cursor_ == TvlCanvasCursor::Default) {
        TvlView *hit = HitTest(x, y);
        if (hit == nullptr) {
            host_.ClearSelection();
            if (left) {
                rubberBanding_ = true;
                host_.DragRect() = {x, y, x, y};
                ShowDragRect(true);
                return;
            }
        } else if ((input.Modifiers & Qt::ShiftModifier) != 0) {
            host_.ToggleSelected(hit);
        } else if (!host_.Selection().Contains(hit) ||
                   (host_.SelectedCount() == 1 && host_.Selection().Current() != hit)) {
            // An object already selected keeps the whole selection, so that it can be dragged;
            // the one object selected (by a rubber band, say) becomes current by the click.
            host_.Select({hit}, hit);
        }
    }
    // A move, resize or split starts from where the objects stand now.
    TakeBounds();
    lastX_ = x;
    lastY_ = y;
    hasMoved_ = false;
    moveUndoPending_ = true;
    bandPickupPending_ = true;
    grabbedEdge_ = geNone;
    selectionRegion_ = QRegion();

    if (right) {
        buttonDown_ = false;
        host_.SetCanvasButtonDown(false);
        host_.LeaveFormatControls();
        host_.ShowPopup();
        return;
    }
    if (host_.SelectionFeedback() == 0) ShowOutlines(true);
    if (cursor_ == TvlCanvasCursor::HSplit) ShowSplitLine(true);
}

void TvlMouseEditing::Release(const TvlMouseInput &input) {
    if (input.Button != Qt::LeftButton || !buttonDown_ || host_.EditedPage() == nullptr) return;
    buttonDown_ = false;
    ShowOutlines(false);
    host_.SetCanvasButtonDown(false);
    if (cursor_ == TvlCanvasCursor::Cross)
        ReleaseInsert();
    else if (cursor_ == TvlCanvasCursor::Pencil)
        ReleaseLine();
    else if (rubberBanding_)
        ReleaseRubberBand();
    else if (cursor_ == TvlCanvasCursor::HSplit && hasMoved_ && bounds_.Valid)
        ReleaseSplitter();
    else
        ReleaseEdit();
    // Whichever part took the release, no change of the drag stays open past it.
    EndChange();
    hasMoved_ = false;
    grabbedEdge_ = geNone;
}

void TvlMouseEditing::ReleaseInsert() {
    ShowDragRect(false);
    rubberBanding_ = false;
    rtl::TRect &drag = host_.DragRect();
    // A click without a drag places the preview that stood there.
    if (drag.Left == drag.Right && drag.Top == drag.Bottom) drag = oldDragRect_;
    drag = NormalizeRect(drag);
    const rtl::TRect rect = drag;
    // The next hover shows the preview again when insert mode stays.
    cursor_ = TvlCanvasCursor::Default;
    pointerMode_ = 1;
    host_.InsertObjectAt(rect, {});
}

void TvlMouseEditing::ReleaseLine() {
    ShowLinePreview(false);
    const rtl::TRect line = host_.DragRect();
    if ((line.Left != line.Right || line.Top != line.Bottom) && !Locked(dlInsertObjects))
        host_.InsertLineAt(line);
}

void TvlMouseEditing::ReleaseRubberBand() {
    ShowDragRect(false);
    rubberBanding_ = false;
    rtl::TRect &drag = host_.DragRect();
    drag = NormalizeRect(drag);
    TvlPage &page = *host_.EditedPage();
    const auto meets = [&drag](const TvlView &view) {
        return view.Left <= drag.Right && view.Left + view.Width >= drag.Left && view.Top <= drag.Bottom &&
               view.Top + view.Height >= drag.Top;
    };
    // Bands are picked only by a band that touches nothing else: a band drawn over a band's
    // objects means the objects. No object is current: the band designates none of them.
    std::vector<TvlView *> met;
    for (const std::unique_ptr<TvlView> &view : page.Objects)
        if (view->TypeCode != otBand && meets(*view)) met.push_back(view.get());
    if (met.empty()) {
        for (const std::unique_ptr<TvlView> &view : page.Objects)
            if (meets(*view)) met.push_back(view.get());
    }
    host_.Select(met, nullptr);
    host_.LeaveFormatControls();
}

void TvlMouseEditing::ReleaseSplitter() {
    ShowSplitLine(false);
    const TvlPage &page = *host_.EditedPage();
    const int d = splitLine_.Left - splitX_;
    if (leftView_ != nullptr && rightView_ != nullptr && page.Holds(leftView_) && page.Holds(rightView_) &&
        !Locked(dlResize | dlMove) && MaySize(*leftView_) && MaySize(*rightView_) && MayMove(*rightView_) &&
        leftView_->Width + d > 0 && rightView_->Width - d > 0) {
        leftView_->Width += d;
        rightView_->Left += d;
        rightView_->Width -= d;
    }
    FinishEdit();
}

void TvlMouseEditing::FinishEdit() {
    if (changeOpen_) {
        EndChange();
        return;
    }
    host_.DrawPage(selectionRegion_ + BuildSelectionRegion(*host_.EditedPage(), host_.Selection()));
    host_.LeaveFormatControls();
}

void TvlMouseEditing::ReleaseEdit() {
    const int count = host_.SelectedCount();
    // Nothing changed: the handles came back with the button.
    if (!hasMoved_ || moveUndoPending_ || count == 0) {
        host_.LeaveFormatControls();
        return;
    }
    if (count == 1) {
        TvlPage &page = *host_.EditedPage();
        TvlView *view = page.Object(TopSelectedIndex(page, host_.Selection()));
        NormalizeViewBounds(*view);
        if (cursor_ != TvlCanvasCursor::Default) view->AfterMove();
    }
    FinishEdit();
}

void TvlMouseEditing::DoubleClick(const TvlMouseInput &input) {
    if (input.Button != Qt::LeftButton || host_.EditedPage() == nullptr) return;
    ctrlAtPress_ = (input.Modifiers & Qt::ControlModifier) != 0;
    if (buttonDown_) Reset();
    const int count = host_.SelectedCount();
    if (count > 1) return;
    // The press that follows a double click belongs to it.
    skipNextMouseDown_ = true;
    if (count == 1)
        host_.EditSelectedObject(ctrlAtPress_);
    else if (host_.IsReportPage())
        host_.EditPageOptions();
    else
        host_.EditPageScript();
}

void TvlMouseEditing::Leave() {
    if ((pointerMode_ == 0 && !buttonDown_) || fieldDragActive_) {
        ShowDragRect(false);
        rtl::TRect &drag = host_.DragRect();
        drag = {drag.Left - 10000, drag.Top - 10000, drag.Right - 10000, drag.Bottom - 10000};
    }
    fieldDragActive_ = false;
}

bool TvlMouseEditing::FieldDragOver(int x, int y) {
    if (host_.EditedPage() == nullptr || Locked(dlInsertObjects) || !host_.IsReportPage()) return false;
    ShowDragRect(false);
    rtl::TRect &drag = host_.DragRect();
    if (!fieldDragActive_) {
        fieldDragActive_ = true;
        int width = 0;
        int height = 0;
        DefaultObjectSize(host_.GridStepX(), LastFontSize, width, height);
        drag = {0, 0, width, height};
    }
    if (host_.GridAlign()) SnapToGrid(host_.GridStepX(), host_.GridStepY(), x, y);
    // The field's text stands a little up and left of the pointer, under the dragged label.
    drag = {x - 4, y - 4, x - 4 + drag.Width(), y - 4 + drag.Height()};
    ShowDragRect(true);
    return true;
}

void TvlMouseEditing::FieldDrop(const std::string &fieldName) {
    if (!fieldDragActive_ || host_.EditedPage() == nullptr) return;
    ShowDragRect(false);
    const rtl::TRect rect = host_.DragRect();
    fieldDragActive_ = false;
    cursor_ = TvlCanvasCursor::Default;
    host_.InsertObjectAt(rect, fieldName);
}

void TvlMouseEditing::Reset() {
    ShowDragRect(false);
    ShowLinePreview(false);
    ShowSplitLine(false);
    ShowOutlines(false);
    if (buttonDown_) {
        buttonDown_ = false;
        host_.SetCanvasButtonDown(false);
    }
    // The handles came back with the button; the repaint of what the drag changed follows.
    EndChange();
    skipNextMouseDown_ = false;
    rubberBanding_ = false;
    fieldDragActive_ = false;
    grabbedEdge_ = geNone;
    pointerMode_ = 1;
    cursor_ = TvlCanvasCursor::Default;
}

}  // namespace vl
