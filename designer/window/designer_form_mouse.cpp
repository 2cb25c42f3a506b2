/*
 * Lets the window's page canvas be edited with the mouse. TvlFormMouseHost builds its
 * TvlMouseEditing over itself and a TvlMouseEventAdapter over that editing and the form's canvas,
 * then makes the adapter the canvas's mouse handler. Canvas events go to the editing, which calls
 * back through the host into the form, the document and the canvas. A drag's changes are gathered
 * in one document change, opened by BeginDragChange and closed by EndDragChange. The form's own
 * mouse methods reach the editing through mouseHost_ and do nothing while it is null.
 */
#include <QCursor>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <optional>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/mouse_editing.h"
#include "designer/canvas/mouse_events.h"
#include "designer/document/design_document.h"
#include "designer/window/designer_form.h"
#include "engine/page/page.h"

// The mouse editing of the page canvas: the window's side of it. The editing itself is
// TvlMouseEditing; this host gives it the window's page, preferences, selection and commands.
namespace vl {

class TvlFormMouseHost : public TvlMouseEditHost {
public:
    explicit TvlFormMouseHost(TvlDesignerForm &form)
        : form_(form), editing_(*this), events_(editing_, *form.canvas_) {
        // Needs a canvas: CreateMouseEditing builds the host only when canvas_ is set.
        form_.canvas_->SetMouseHandler(&events_);
    }
    // The window ends a drag before it lets the host go; a change still open closes here, and
    // the document keeps no way back to this host.
    ~TvlFormMouseHost() override {
        // The canvas may already be gone when the host goes, so it is checked first.
        if (form_.canvas_ != nullptr) form_.canvas_->SetMouseHandler(nullptr);
        if (dragChange_) form_.Document().HoldChange(nullptr);
    }

    TvlMouseEditing &Editing() { return editing_; }
    TvlMouseEventAdapter &Events() { return events_; }

    TvlPage *EditedPage() override { return form_.CurPage(); }
    // Without a page this is false; a page of any type other than ptDialog counts as a report
    // page.
    bool IsReportPage() override { return EditedPage() != nullptr && EditedPage()->PageType != ptDialog; }
    // Both axes use the same GridSize, so the grid is square.
    int GridStepX() override { return form_.prefs_.GridSize; }
    int GridStepY() override { return form_.prefs_.GridSize; }
    bool GridAlign() override { return form_.prefs_.GridAlign; }
    int SelectionFeedback() override { return form_.prefs_.Selection; }
    uint16_t LockFlags() override { return DesignLockFlags; }
    int InsertKind() override { return form_.InsertKind(); }
    int CanvasWidth() override { return form_.canvas_->width(); }

    const TvlSelection &Selection() override { return form_.document_.Selection(); }
    void Select(const std::vector<TvlView *> &views, TvlView *current) override {
        form_.document_.Select(views, current);
    }
    void AddToSelection(const std::vector<TvlView *> &views) override {
        form_.document_.AddToSelection(views);
    }
    void ToggleSelected(TvlView *view) override { form_.document_.ToggleSelected(view); }
    void ClearSelection() override { form_.document_.ClearSelection(); }
    rtl::TRect &DragRect() override { return form_.DragRect; }
    void SetShowDragRect(bool show) override { form_.ShowDragRect = show; }
    void RepaintPositionBox() override { form_.RepaintPositionBox(); }

    void DrawXorRect(const rtl::TRect &rect) override { form_.canvas_->DrawXorRect(rect); }
    void DrawLinePreview(const rtl::TRect &rect) override { form_.canvas_->DrawLinePreview(rect); }
    void DrawSplitLine(const rtl::TRect &rect) override { form_.canvas_->DrawSplitLine(rect); }
    void DrawOutlines() override { form_.canvas_->DrawOutlines(); }
    // An object that cannot draw itself shows its error; the drag goes on.
    void DrawPage(const QRegion &region) override {
        Guarded([&] { form_.canvas_->DrawPage(kDrawAllObjects, region); });
    }
    void SetCanvasButtonDown(bool down) override { form_.canvas_->SetButtonDown(down); }

    bool AutoScroll(int x, int y) override {
        QScrollArea *box = form_.scrollBox1_;
        // Scrolls only while the canvas sits in the scroll content; moved into another parent, the
        // mouse editing gets no scrolling.
        if (box == nullptr || form_.canvas_->parentWidget() != form_.scrollContent_) return false;
        const QPoint at = form_.canvas_->mapTo(form_.scrollContent_, QPoint(x, y));
        const QSize client = box->viewport()->size();
        // Moves the bar just far enough to bring the point into view. With old 100 and extent 400,
        // position 550 gives 150 and position 80 gives 80. It answers true only if the value
        // changed, so a bar that is already at its end stops the auto-scroll.
        const auto follow = [](QScrollBar *bar, int position, int clientExtent) {
            const int old = bar->value();
            if (position > old + clientExtent)
                bar->setValue(position - clientExtent);
            else if (position < old)
                bar->setValue(position);
            return bar->value() != old;
        };
        // Both bars are followed before the results are combined, so a diagonal drag scrolls both
        // ways.
        const bool horizontal = follow(box->horizontalScrollBar(), at.x(), client.width());
        const bool vertical = follow(box->verticalScrollBar(), at.y(), client.height());
        return horizontal || vertical;
    }

    void BeginDragChange() override {
        TvlDesignDocument &document = form_.Document();
        // The change opens with the selection as it is before the drag moves it; emplace closes
        // any change still held.
        dragChange_.emplace(document, ukModified, form_.Document().SelectedObjects());
        // Another change while the button is still down (a key, a menu command) comes after
        // what the drag did so far, as a step of its own.
        document.HoldChange([this] { editing_.EndChange(); });
    }
    void EndDragChange(const QRegion &region) override {
        // Without an open drag change there is nothing to close.
        if (!dragChange_) return;
        // The callback is withdrawn before the change closes, so the document no longer calls back
        // into the editing for it.
        form_.Document().HoldChange(nullptr);
        dragChange_->Notice().Region = region;
        dragChange_->Notice().HasRegion = true;
        dragChange_->Notice().PlacesOnly = true;
        // The notice repaints the region, the handles with it, and shows the selection.
        dragChange_.reset();
    }
    void LeaveFormatControls() override { form_.LeaveFormatControls(); }
    void ShowPopup() override {
        // The menu is filled for the current state first, then run at the mouse position.
        Guarded([this] {
            form_.Popup1Popup();
            if (form_.popup1_ != nullptr) form_.popup1_->exec(QCursor::pos());
        });
    }
    void EditSelectedObject(bool memo) override {
        Guarded([this, memo] {
            if (memo)
                form_.RunMemoEditor(nullptr);
            else
                form_.EditSelectedObject();
        });
    }
    void EditPageOptions() override {
        Guarded([this] { form_.PgB3Click(); });
    }
    void EditPageScript() override {
        Guarded([this] {
            if (form_.CurPage() != nullptr) form_.CurPage()->EditScript();
        });
    }
    void InsertObjectAt(const rtl::TRect &rect, const std::string &fieldName) override {
        Guarded([&] { form_.InsertObjectAt(rect, fieldName); });
    }
    void InsertLineAt(const rtl::TRect &dragRect) override {
        Guarded([&] { form_.InsertLineAt(dragRect); });
    }

private:
    // Members are built in this order: editing_ before events_, which takes it, and both after
    // form_, which they use.
    TvlDesignerForm &form_;
    TvlMouseEditing editing_;
    TvlMouseEventAdapter events_;
    std::optional<TvlDocumentChange> dragChange_;
};

void TvlDesignerForm::CreateMouseEditing() {
    // Without a canvas no host exists, and each form method below checks mouseHost_ for null.
    if (canvas_ != nullptr) mouseHost_ = std::make_shared<TvlFormMouseHost>(*this);
}

const TvlSelectionBounds *TvlDesignerForm::ResizedBounds() const {
    return mouseHost_ != nullptr ? mouseHost_->Editing().ResizedBounds() : nullptr;
}

void TvlDesignerForm::ResetMouseState() {
    if (mouseHost_ == nullptr) return;
    // The editing drops its state before the adapter restores the cursor for the state it now
    // reads.
    mouseHost_->Editing().Reset();
    mouseHost_->Events().ShowCursor();
}

void TvlDesignerForm::MouseCaptureLost() {
    if (mouseHost_ != nullptr) mouseHost_->Events().CaptureLost();
}

}  // namespace vl
