#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "designer/canvas/designer_page.h"
#include "designer/canvas/page_layout.h"
#include "designer/editing/clipboard.h"
#include "designer/editing/object_order.h"
#include "designer/editing/selection.h"
#include "designer/editing/selection_delete.h"
#include "designer/window/designer_form.h"
#include "designer/base/designer_globals.h"
#include "engine/page/page.h"
#include "preview/controls/toolbar_items.h"

// The window's selection, clipboard and undo commands: the pure work is done in
// designer/editing, this file wires the Edit menu, the popup menu and the standard toolbar to
// it and keeps the window's selection count, CurrentObject and command states in step.
namespace vl {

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
    UpdateUndoCommands();
}

void TvlDesignerForm::UpdateUndoCommands() {
    const bool canUndo = UndoCount() > 0;
    const bool canRedo = RedoCount() > 0;
    Button("UndoB")->setEnabled(canUndo);
    Item("N46")->setEnabled(canUndo);
    Button("RedoB")->setEnabled(canRedo);
    Item("N48")->setEnabled(canRedo);
}

// Showing the selection's format also enables the commands and refills the inspector.
void TvlDesignerForm::SelectionShown() {
    ShowSelectionFormat();
}

void TvlDesignerForm::SelectionChanged() {
    if (Page != nullptr) ClearSelection(*Page);
    selectedCount_ = 0;
    selectionBounds_ = {};
    SelectionShown();
}

void TvlDesignerForm::UpdateSelectionBounds() {
    selectionBounds_ = Page != nullptr ? GetSelectionBounds(*Page, selectedCount_) : TvlSelectionBounds{};
}

QPoint TvlDesignerForm::VisiblePageOrigin() const {
    QWidget *page = canvas_ != nullptr ? static_cast<QWidget *>(canvas_) : scrollBox1_->widget();
    // On a dialog page the canvas fills the page's own window, away from the page area.
    if (page == nullptr || !scrollBox1_->viewport()->isAncestorOf(page)) return {};
    const QPoint origin = page->mapFrom(scrollBox1_->viewport(), QPoint(0, 0));
    return {std::max(origin.x(), 0), std::max(origin.y(), 0)};
}

void TvlDesignerForm::CopyBClick() {
    if (Page == nullptr || ObjectClipboard == nullptr) return;
    CopyToClipboard(*Page, *ObjectClipboard);
    SelectionShown();
}

void TvlDesignerForm::CutBClick() {
    if (Page == nullptr || ObjectClipboard == nullptr) return;
    CopyToClipboard(*Page, *ObjectClipboard);
    DeleteSelection();
}

void TvlDesignerForm::DeleteSelection() {
    if (Page == nullptr) return;
    const std::vector<TvlView *> doomed = DeletableSelection(*Page, DesignLockFlags);
    if (!doomed.empty()) {
        RecordObjectsForUndo(ukDeleted, doomed);
        DeleteObjects(*Page, doomed);
    }
    currentObject_ = nullptr;
    SelectionChanged();
    RefreshFieldLists();
    RepaintPage();
}

void TvlDesignerForm::PstBClick() {
    if (Page == nullptr || ObjectClipboard == nullptr || (DesignLockFlags & dlInsertObjects) != 0) return;
    const TvlPasteResult result =
        PasteFromClipboard(*Page, *ObjectClipboard, {VisiblePageOrigin(), GridStepX()});
    selectedCount_ = result.SelectedCount;
    SortPageObjects(Page->Objects);
    UpdateSelectionBounds();
    SelectionShown();
    RepaintPage();
    if (!result.Pasted.empty()) RecordObjectsForUndo(ukInserted, result.Pasted);
}

void TvlDesignerForm::SelAllBClick() {
    if (Page == nullptr) return;
    selectedCount_ = SelectAll(*Page);
    UpdateSelectionBounds();
    SelectionShown();
    RepaintPage();
}

void TvlDesignerForm::ZB1Click() {
    if (Page == nullptr || !SelectionMayReorder(*Page, DesignLockFlags)) return;
    RecordSelectionForUndo(ukReordered);
    BringToFront(*Page, DesignLockFlags);
    UpdateSelectionBounds();
    RepaintPage();
}

void TvlDesignerForm::ZB2Click() {
    if (Page == nullptr || !SelectionMayReorder(*Page, DesignLockFlags)) return;
    RecordSelectionForUndo(ukReordered);
    SendToBack(*Page, DesignLockFlags);
    UpdateSelectionBounds();
    RepaintPage();
}

void TvlDesignerForm::RecordSelectionForUndo(TvlUndoKind kind) {
    if (Page == nullptr) return;
    undo_.DisableUndo = prefs_.DisableUndo;
    undo_.RecordSelection(kind, *Page, curPageIndex_);
    UpdateUndoCommands();
    SetModified(true);
}

void TvlDesignerForm::RecordObjectsForUndo(TvlUndoKind kind, const std::vector<TvlView *> &views) {
    if (Page == nullptr) return;
    undo_.DisableUndo = prefs_.DisableUndo;
    undo_.RecordObjects(kind, *Page, curPageIndex_, views);
    UpdateUndoCommands();
    SetModified(true);
}

void TvlDesignerForm::UndoBClick() {
    StepUndo(false);
}

void TvlDesignerForm::RedoBClick() {
    StepUndo(true);
}

void TvlDesignerForm::StepUndo(bool redo) {
    if (Page == nullptr) return;
    const TvlStepResult result = undo_.StepUndo(redo, *Page, curPageIndex_);
    UpdateUndoCommands();
    if (result != TvlStepResult::Applied) return;
    SetModified(true);
    // An undone insertion frees its objects, and every step may put others in their place.
    currentObject_ = nullptr;
    SelectionChanged();
    RefreshFieldLists();
    RepaintPage();
}

void TvlDesignerForm::ClearUndo() {
    undo_.ClearUndo();
    UpdateUndoCommands();
}

void TvlDesignerForm::ClearRedo() {
    undo_.ClearRedo();
    UpdateUndoCommands();
}

void TvlDesignerForm::TemplateObjectsReplaced() {
    ClearUndo();
    ClearRedo();
    selectedCount_ = 0;
    currentObject_ = nullptr;
    selectionBounds_ = {};
}

}  // namespace vl
