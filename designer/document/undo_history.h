#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/view.h"

// The designer's undo and redo: two bounded stacks of steps. A step records, before a change,
// the objects of one page that the change touches, by object ID and list position, with their
// saved records where the change loses what they were. Undoing a step restores the page from it and
// pushes the inverse step onto the other stack first, so redo works the same way.
//
// The page a step belongs to can change under it without a step of its own (a page-type
// change, a template opened). The window clears both stacks then; a step is still checked
// against the page before it is applied, and one that no longer fits is dropped whole rather
// than applied in part. A preview reads the template back into new objects under the IDs of
// the old ones, so the steps, which name objects by ID, stay. A changed object that only moved in the
// page's order since (the page sorted when shown) is found by its ID, so its step still fits.
namespace vl {

class TvlSelection;
class TvlPage;

enum TvlUndoKind : uint8_t { ukInserted = 0, ukDeleted = 1, ukModified = 2, ukReordered = 3 };

// Each stack keeps the last 100 steps.
inline constexpr int kMaxUndoSteps = 100;

// An object as a step keeps it: its kind and class, and its template record as its own writer
// saves it. The record is a fraction of a live copy's size, is made without building an object,
// and is read straight into the object it restores.
struct TvlSavedObject {
    uint8_t TypeCode = 0;
    std::string ClassName;
    std::vector<uint8_t> Record;
    bool Empty() const { return Record.empty(); }
};

struct TvlUndoNode {
    int32_t ObjectID = 0;
    // The object as it was, for ukDeleted and ukModified.
    TvlSavedObject Saved;
    // The object's index on the page when the step was recorded.
    int32_t Position = 0;
};

struct TvlUndoRecord {
    TvlUndoKind Kind = ukModified;
    int32_t PageIndex = 0;
    // ukDeleted nodes are in ascending position, so inserting them in order puts every object
    // back at its index.
    std::vector<TvlUndoNode> Nodes;
    // Other objects the same change altered in place (a band whose reference to a deleted band
    // was cleared): their copies, found by ID, since the step's own nodes may move them. They
    // are put back together with the nodes, so the step is undone whole.
    std::vector<TvlUndoNode> Touched;
    // The IDs of the page's objects in the order the step leaves them, where its nodes alone
    // would not: an insertion that also sorted the page (a band pasted below the texts) gives
    // the other objects their order back when undone, and its redo sorts them again. Empty
    // for every other step.
    std::vector<int32_t> Order;
};

// The IDs of a page's objects in page order.
using TvlPageOrder = std::vector<int32_t>;
TvlPageOrder PageOrder(const TvlPage &page);

// One object of a step and its index on the page.
struct TvlUndoPair {
    TvlView *Object = nullptr;
    int32_t Position = 0;
};

class TvlUndoBuffer {
public:
    int Count() const { return static_cast<int>(steps_.size()); }
    const TvlUndoRecord &Top() const { return steps_.back(); }
    TvlUndoRecord &Top() { return steps_.back(); }
    const TvlUndoRecord &Step(int index) const { return steps_[static_cast<std::size_t>(index)]; }
    // A full stack drops its oldest step.
    void Push(TvlUndoRecord record);
    TvlUndoRecord Pop();
    void Clear() { steps_.clear(); }

private:
    std::deque<TvlUndoRecord> steps_;
};

enum class TvlStepResult {
    Empty,      // no step to take
    OtherPage,  // the step belongs to another page and stays
    Dropped,    // the step no longer fits its page and was thrown away
    Applied,
};

class TvlUndoHistory {
public:
    // Set by the designer's preferences: nothing is recorded.
    bool DisableUndo = false;

    int UndoCount() const { return undo_.Count(); }
    int RedoCount() const { return redo_.Count(); }
    // The step Undo would take next; null when there is none.
    const TvlUndoRecord *LastStep() const { return undo_.Count() > 0 ? &undo_.Top() : nullptr; }

    // Records a step for the selected objects of the page (for ukReordered, every object).
    // Returns whether a step was recorded.
    bool RecordSelection(TvlUndoKind kind, const TvlPage &page, const TvlSelection &selection, int pageIndex);
    // Records a step for the given objects of the page (for ukReordered, every object).
    // Objects flagged flNotInUndo are left out, except from a reorder, whose step must hold
    // the whole page to put it back. Every new change empties the redo stack.
    bool RecordObjects(TvlUndoKind kind, const TvlPage &page, int pageIndex,
                       const std::vector<TvlView *> &views);
    // As RecordObjects, with the objects the change alters beside them; for ukModified they join
    // the step's nodes, for the other kinds they are kept as its touched objects.
    bool RecordObjects(TvlUndoKind kind, const TvlPage &page, int pageIndex,
                       const std::vector<TvlView *> &views, const std::vector<TvlView *> &touched);
    // Records the step of objects just inserted into the page, whose other objects stood in
    // `orderBefore` before the insertion. Where the insertion also changed their order (it
    // sorted the page), undoing the step puts them back in that order.
    bool RecordInserted(const TvlPage &page, int pageIndex, const std::vector<TvlView *> &views,
                        const TvlPageOrder &orderBefore);
    // Appends a step built from the pairs to the buffer; saves the objects for ukDeleted and
    // ukModified. Nothing is pushed when saving fails.
    static void PushUndoRecord(TvlUndoBuffer &buffer, TvlUndoKind kind, int pageIndex,
                               std::vector<TvlUndoPair> pairs, const std::vector<TvlView *> &touched = {});

    // Undoes the top undo step (redo false) or redoes the top redo step (redo true) on the
    // page, which is the one at curPageIndex.
    TvlStepResult StepUndo(bool redo, TvlPage &page, int curPageIndex);

    void ClearUndo() { undo_.Clear(); }
    void ClearRedo() { redo_.Clear(); }

private:
    TvlUndoBuffer undo_;
    TvlUndoBuffer redo_;
};

// Whether the step can be applied to the page as a whole: every object it names by ID is there
// (and, for a deletion, not there any more), every position lies inside the list, a changed
// object has its ID and class at its position, and a reorder names every object of the page
// once; every touched object is on the page, with its class, and is none of the step's nodes;
// an order names every object the page holds once the nodes are applied, each once.
bool UndoStepFits(const TvlUndoRecord &record, const TvlPage &page);

}  // namespace vl
