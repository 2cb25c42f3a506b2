#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "designer/document/change_notice.h"
#include "designer/document/selection.h"
#include "designer/document/undo_history.h"

// The document a designer window edits: the report, its current page, the selection, the undo
// and redo history and the modified state, below every window and without widgets. Every change
// of the template takes one path through it: the change records its undo step for every object
// it touches (bands that name a changed band included), is applied, marks the report modified
// and sends one notice to the views that listen.
namespace vl {

class TvlPage;
class TvlReport;
class TvlView;

using TvlChangeListener = std::function<void(const TvlChangeNotice &)>;

class TvlDesignDocument {
public:
    // The document edits `report` for its whole life: the designer replaces the report's
    // contents (New, Open), never the report.
    explicit TvlDesignDocument(TvlReport *report = nullptr) : report_(report) {}
    TvlDesignDocument(const TvlDesignDocument &) = delete;
    TvlDesignDocument &operator=(const TvlDesignDocument &) = delete;

    TvlReport *Report() const { return report_; }

    // The page shown is the document's alone: the engine and the views ask for it.
    int PageIndex() const { return pageIndex_; }
    // The report's page at PageIndex; null without a report, with no such page or none shown.
    TvlPage *CurPage() const;
    // Shows page `index` of the report, or none with -1 (while the report's pages are away).
    // Nothing stays selected. Inside an open change it adds its part to that change's notice,
    // otherwise it sends a notice of its own.
    void ShowPage(int index);

    // The selection, read-only: it changes through the calls below, each of which adds the
    // selection to the change that is open or else is told in a notice of its own. A change
    // held open (a mouse drag) is closed first: its step holds the objects it moved so far,
    // and what moves with the new selection is a step of its own.
    const TvlSelection &Selection() const { return selection_; }
    // The selected objects of the current page in page order; empty without a page.
    std::vector<TvlView *> SelectedObjects() const;
    // The bounds of a multi-selection as the objects stand now.
    TvlSelectionBounds SelectionBounds() const;
    // Exactly these objects selected, current the given one when it is among them (a click
    // designates it), otherwise none.
    void Select(const std::vector<TvlView *> &views, TvlView *current = nullptr);
    // These objects selected as well (a band dragged takes the objects lying on it along).
    void AddToSelection(const std::vector<TvlView *> &views);
    // A Shift-click: the object joins or leaves the selection.
    void ToggleSelected(TvlView *view);
    void ClearSelection();
    // Every object of the current page, bands too; the current object stays.
    void SelectAll();
    // Objects left the current page (deleted, replaced by an undo step): the selection lets
    // them go, so that it never points at a freed object.
    void DropObjectsOffPage();
    // The page's objects were replaced or freed: the selection and the undo steps point at
    // nothing any more. The page itself is not touched: it may be gone. The views hear that
    // the history changed; a page shown afterwards tells them the rest.
    void ForgetObjects();

    int UndoCount() const { return history_.UndoCount(); }
    int RedoCount() const { return history_.RedoCount(); }
    void SetDisableUndo(bool disable) { history_.DisableUndo = disable; }
    // Takes the top undo (redo false) or redo step on the current page; an applied step marks
    // the report modified, leaves nothing selected and is sent as one notice.
    TvlStepResult StepUndo(bool redo);

    bool Modified() const;
    // Inside an open change the state goes with its notice; otherwise a notice of its own.
    void SetModified(bool value);

    // The change path. BeginChange records the undo step of the outermost change, before it is
    // applied: for kind ukModified, ukDeleted or ukReordered the objects the change will touch
    // and the bands that name any of them; without a kind no step is recorded (page options,
    // the dictionary). EndChange closes it: the outermost one marks the report modified and
    // sends one notice with all that the changes inside it said. Changes nest; the inner ones
    // record nothing. An insertion that also sorted the page passes the order its objects had
    // before (PageOrder), so that its undo puts them back in it.
    void BeginChange(std::optional<TvlUndoKind> kind, const std::vector<TvlView *> &objects,
                     const TvlPageOrder *orderBefore = nullptr);
    void BeginSelectionChange(std::optional<TvlUndoKind> kind);
    void EndChange(const TvlChangeNotice &notice = {});
    // A change held open across events, as a mouse drag is from its first move to the
    // release: `end` closes it. Any other change, undo or redo step that comes while it is open
    // calls `end` first, so that it is recorded as a step of its own and is not folded into the
    // held one. The holder that closes its change itself lets go first with an empty `end`.
    void HoldChange(std::function<void()> end) { heldEnd_ = std::move(end); }
    // A change already applied that records no undo step (page options, page commands, the
    // dictionary): marks the report modified and sends a notice with the parts.
    void Changed(uint8_t parts);
    bool InChange() const { return openChanges_ > 0; }

    // A notice of what is no change of the template (a new selection, another page shown).
    // Whatever a listener raises is shown in the engine's error box, after every listener
    // heard.
    void Notify(const TvlChangeNotice &notice) noexcept;
    // Parts of what is no change of the template: added to the open change's notice, or sent
    // in a notice of their own.
    void Tell(uint8_t parts);
    // Every notice goes to every listener in the order they came, for the document's life.
    void Listen(TvlChangeListener listener);

private:
    friend struct TvlDesignTestAccess;
    // The selection changed: a part of the open change, or a notice of its own.
    void SelectionChanged();
    void EndHeldChange();
    bool Record(TvlUndoKind kind, const std::vector<TvlView *> &objects, const TvlPageOrder *orderBefore);

    TvlReport *const report_;
    int pageIndex_ = 0;
    TvlSelection selection_;
    TvlUndoHistory history_;
    int openChanges_ = 0;
    TvlChangeNotice pending_;
    // The parts the changes themselves add, kept apart until the notice goes: the first notice
    // merged in gives the region, and a part alone would stand for the whole page.
    uint8_t pendingParts_ = 0;
    std::function<void()> heldEnd_;
    // A change inside the open one deletes objects.
    bool removing_ = false;
    // A deque, so that a listener added while a notice goes round leaves the others in place.
    std::deque<TvlChangeListener> listeners_;
};

// One change as a scope: BeginChange when it opens, EndChange when it closes, also when the
// change ends in an exception, so a failed change still tells the views what it did.
class TvlDocumentChange {
public:
    TvlDocumentChange(TvlDesignDocument &document, std::optional<TvlUndoKind> kind,
                      const std::vector<TvlView *> &objects, const TvlPageOrder *orderBefore = nullptr)
        : document_(document) {
        document_.BeginChange(kind, objects, orderBefore);
        notice_.Parts = chObjects;
    }
    ~TvlDocumentChange() { document_.EndChange(notice_); }
    TvlDocumentChange(const TvlDocumentChange &) = delete;
    TvlDocumentChange &operator=(const TvlDocumentChange &) = delete;
    // What the closing notice says beside the change's objects: at least chObjects, the
    // region to repaint where the change knows it.
    TvlChangeNotice &Notice() { return notice_; }

private:
    TvlDesignDocument &document_;
    TvlChangeNotice notice_;
};

// The bands of the page that name one of the objects (as ChildBand or Master, without regard to
// case), other than the objects themselves: renaming or deleting a band changes them too.
std::vector<TvlView *> BandsNaming(const TvlPage &page, const std::vector<TvlView *> &objects);

}  // namespace vl
