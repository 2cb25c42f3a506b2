#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/document/design_document.h"
#include "designer/document/selection.h"
#include "designer/editing/clipboard.h"
#include "designer/editing/object_order.h"
#include "designer/editing/selection_delete.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"
#include "preview/controls/toolbar_items.h"

// The window's selection, clipboard and undo commands: the pure work is done in
// designer/editing, this file wires the Edit menu, the popup menu and the standard toolbar to
// it and keeps the window's selection count, CurrentObject and command states in step.
namespace vl {

namespace {

constexpr int kUndoDroppedTextId = 53640;
constexpr int kRedoDroppedTextId = 53641;
constexpr int kDroppedStepCaptionId = 55206;

}  // namespace

void TvlDesignerForm::ConnectEditCommands() {
    const auto command = [this](void (TvlDesignerForm::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    // The menu items of these commands are connected from the menu table.
    const struct {
        const char *button;
        void (TvlDesignerForm::*handler)();
    } commands[] = {
        {"CutB", &TvlDesignerForm::CutBClick},   {"CopyB", &TvlDesignerForm::CopyBClick},
        {"PstB", &TvlDesignerForm::PstBClick},   {"SelAllB", &TvlDesignerForm::SelAllBClick},
        {"ZB1", &TvlDesignerForm::ZB1Click},     {"ZB2", &TvlDesignerForm::ZB2Click},
        {"UndoB", &TvlDesignerForm::UndoBClick}, {"RedoB", &TvlDesignerForm::RedoBClick},
    };
    for (const auto &entry : commands) Button(entry.button)->OnClick = command(entry.handler);
    document_.Listen([this](const TvlChangeNotice &notice) { DocumentChanged(notice); });
    UpdateUndoCommands();
}

void TvlDesignerForm::DocumentChanged(const TvlChangeNotice &notice) {
    if (notice.Has(chHistory)) UpdateUndoCommands();
    if (notice.Has(chPages)) UpdatePageTabs();
    if (notice.Has(chPageShown)) PageShown();
    // The views of what changed, each once for the whole change. A new selection alone moves
    // only the handles: the canvas erases those it shows and draws the new ones. An object
    // that cannot draw itself shows its error, and the other views still follow the change.
    if (canvas_ != nullptr && !canvas_->PaintSuspended) {
        Guarded([&] {
            if (notice.Has(chObjects) || notice.Has(chPage) || notice.Has(chPageShown)) {
                if (notice.HasRegion && !notice.Has(chPage) && !notice.Has(chPageShown) &&
                    CurPage() != nullptr)
                    // Every object in the region, as an object added under others is covered by them.
                    canvas_->DrawPage(kDrawAllObjects, notice.Region);
                else
                    canvas_->DrawPage(kDrawAllObjects);
            } else if (notice.Has(chSelection)) {
                canvas_->ShowSelection();
            }
        });
    }
    if (notice.Has(chDataSources)) RefreshFieldLists();
    if (notice.PlacesOnly && !notice.Has(chSelection) && !notice.Has(chPage))
        RefreshInspectorAndStatus();
    else if (notice.Has(chObjects) || notice.Has(chSelection) || notice.Has(chPage))
        ShowSelectionState();
    else if (notice.Has(chPageShown)) {
        // Nothing is selected on a page just shown; the format controls keep what they show.
        EnableCommands();
        RefreshInspectorAndStatus();
    }
    // On a prepared page only the flag changes: Save stays as the lock table left it.
    if (notice.Has(chModified) && FirstInstance) {
        const bool saveEnabled = document_.Modified() && (DesignLockFlags & dlSave) == 0;
        Button("FileBtn3")->setEnabled(saveEnabled);
        Item("N20")->setEnabled(saveEnabled);
    }
}

void TvlDesignerForm::UpdateUndoCommands() {
    const bool canUndo = UndoCount() > 0;
    const bool canRedo = RedoCount() > 0;
    Button("UndoB")->setEnabled(canUndo);
    Item("N46")->setEnabled(canUndo);
    Button("RedoB")->setEnabled(canRedo);
    Item("N48")->setEnabled(canRedo);
}

void TvlDesignerForm::SelectionChanged() {
    LeaveFormatControls();
    document_.ClearSelection();
}

QPoint TvlDesignerForm::VisiblePageOrigin() const {
    QWidget *page = canvas_ != nullptr ? static_cast<QWidget *>(canvas_) : scrollBox1_->widget();
    // On a dialog page the canvas fills the page's own window, away from the page area.
    if (page == nullptr || !scrollBox1_->viewport()->isAncestorOf(page)) return {};
    const QPoint origin = page->mapFrom(scrollBox1_->viewport(), QPoint(0, 0));
    return {std::max(origin.x(), 0), std::max(origin.y(), 0)};
}

void TvlDesignerForm::CopyBClick() {
    if (CurPage() == nullptr || ObjectClipboard == nullptr) return;
    CopyToClipboard(*CurPage(), document_.Selection(), *ObjectClipboard);
    // Showing the selection's format also enables Paste.
    ShowSelectionFormat();
}

void TvlDesignerForm::CutBClick() {
    if (CurPage() == nullptr || ObjectClipboard == nullptr) return;
    CopyToClipboard(*CurPage(), document_.Selection(), *ObjectClipboard);
    DeleteSelection();
}

void TvlDesignerForm::DeleteSelection() {
    if (CurPage() == nullptr) return;
    const std::vector<TvlView *> doomed =
        DeletableSelection(*CurPage(), document_.Selection(), DesignLockFlags);
    if (doomed.empty()) {
        // Nothing deleted, yet the selection goes.
        SelectionChanged();
        return;
    }
    // One step holds the deleted objects and the bands whose references to them go. Nothing is
    // left selected by the time the views hear of the change.
    TvlDocumentChange change(Document(), ukDeleted, doomed);
    change.Notice().Parts |= chDataSources;
    // A subreport names the tab of the page it shows: with it gone, the tab shows "Page<n>".
    if (std::any_of(doomed.begin(), doomed.end(),
                    [](const TvlView *view) { return view->TypeCode == otSubReport; }))
        change.Notice().Parts |= chPages;
    DeleteObjects(*CurPage(), doomed);
    document_.ClearSelection();
}

void TvlDesignerForm::PstBClick() {
    if (CurPage() == nullptr || ObjectClipboard == nullptr || (DesignLockFlags & dlInsertObjects) != 0)
        return;
    LeaveFormatControls();
    // The sort below may move objects that were there before; the undo step puts them back.
    const TvlPageOrder orderBefore = PageOrder(*CurPage());
    const TvlPasteResult result = PasteFromClipboard(*CurPage(), document_.Selection(), *ObjectClipboard,
                                                     {VisiblePageOrigin(), prefs_.GridSize, Report()});
    SortPageObjects(CurPage()->Objects);
    if (result.Pasted.empty()) {
        // Nothing pasted, yet the selection left what it was.
        document_.Select(result.Selected);
        return;
    }
    // The pasted objects exist now: their step is recorded as the change opens.
    TvlDocumentChange change(Document(), ukInserted, result.Pasted, &orderBefore);
    document_.Select(result.Selected);
}

void TvlDesignerForm::SelAllBClick() {
    if (CurPage() == nullptr) return;
    LeaveFormatControls();
    document_.SelectAll();
}

void TvlDesignerForm::ZB1Click() {
    if (CurPage() == nullptr || !SelectionMayReorder(*CurPage(), document_.Selection(), DesignLockFlags))
        return;
    TvlDocumentChange change(Document(), ukReordered, SelectedObjects());
    BringToFront(*CurPage(), document_.Selection(), DesignLockFlags);
}

void TvlDesignerForm::ZB2Click() {
    if (CurPage() == nullptr || !SelectionMayReorder(*CurPage(), document_.Selection(), DesignLockFlags))
        return;
    TvlDocumentChange change(Document(), ukReordered, SelectedObjects());
    SendToBack(*CurPage(), document_.Selection(), DesignLockFlags);
}

namespace {

// The document's notice repaints the page, leaves nothing selected and refills the inspector and
// the field lists. A step the page changed under in a way it cannot follow is gone, and the user
// learns why the command did nothing.
void StepUndo(TvlDesignDocument &document, bool redo) {
    if (document.CurPage() == nullptr || document.StepUndo(redo) != TvlStepResult::Dropped) return;
    ShowMessageBox(LoadResourceText(redo ? kRedoDroppedTextId : kUndoDroppedTextId),
                   LoadResourceText(kDroppedStepCaptionId), mbOk | mbIconError);
}

}  // namespace

void TvlDesignerForm::UndoBClick() {
    StepUndo(Document(), false);
}

void TvlDesignerForm::RedoBClick() {
    StepUndo(Document(), true);
}

}  // namespace vl
