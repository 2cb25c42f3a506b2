/*
 * Records undo steps as lists of nodes in two bounded buffers. Each node holds an object ID, a
 * position and, for deletions and modifications, a streamed copy of the object. Recording pushes
 * onto the undo buffer and clears redo. StepUndo checks the top step against the page with
 * UndoStepFits and records its inverse into the other buffer from the page as it stands. Only then
 * does it pop and apply the step. Objects are matched by ID, so copies carry their source's ID.
 */
#include "designer/editing/undo_history.h"

#include <algorithm>
#include <set>

#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/view/view.h"

namespace vl {

namespace {

// An insertion is undone by ID alone and a reorder by IDs and positions, so only these two kinds
// need object copies.
bool KeepsCopies(TvlUndoKind kind) {
    return kind == ukDeleted || kind == ukModified;
}

std::unique_ptr<TvlView> CopyOfObject(TvlView &view) {
    std::unique_ptr<TvlView> copy = NewReportObject(view.TypeCode, view.ClassName());
    // When this throws during PushUndoRecord, the record is never pushed, and in StepUndo nothing
    // has yet been popped or applied.
    if (!copy) throw rtl::EInvalidOperation("Object " + view.Name + " has no type an undo step can copy");
    AssignViewByStream(*copy, view);
    // The ID is set after the stream copy, so that FindObjectByID finds the copy once it is put
    // back.
    copy->ID = view.ID;
    return copy;
}

bool SameClass(const TvlView &a, const TvlView &b) {
    return a.TypeCode == b.TypeCode && a.ClassName() == b.ClassName();
}

// The inverse of a step, as pairs taken from the page before the step is applied.
TvlUndoKind InversePairs(const TvlUndoRecord &record, const TvlPage &page, std::vector<TvlUndoPair> &pairs) {
    // For an insertion, the inverse takes the objects now on the page and keeps copies of them.
    // For a deletion, it takes the stored copies, read only for their IDs. For a modification, it
    // takes the current objects, keeping their present state. For a reorder, it takes each
    // object's present position. Example: a reorder putting A at 0 and B at 1, on a page holding B
    // then A, yields an inverse putting A at 1 and B at 0.
    for (const TvlUndoNode &node : record.Nodes) {
        switch (record.Kind) {
            case ukInserted: {
                const int position = page.FindObjectByID(node.ObjectID);
                pairs.push_back({page.Object(position), position});
                break;
            }
            case ukDeleted:
                pairs.push_back({node.Copy.get(), node.Position});
                break;
            case ukModified:
                pairs.push_back({page.Object(node.Position), node.Position});
                break;
            case ukReordered: {
                const int position = page.FindObjectByID(node.ObjectID);
                pairs.push_back({page.Object(position), position});
                break;
            }
        }
    }
    switch (record.Kind) {
        case ukInserted:
            return ukDeleted;
        case ukDeleted:
            return ukInserted;
        default:
            return record.Kind;
    }
}

void ApplyStep(TvlUndoRecord &record, TvlPage &page) {
    switch (record.Kind) {
        case ukInserted:
            for (const TvlUndoNode &node : record.Nodes) page.Delete(page.FindObjectByID(node.ObjectID));
            break;
        case ukDeleted:
            // The copies move into the page, leaving the record's copies empty; the nodes are in
            // ascending position order.
            for (TvlUndoNode &node : record.Nodes) page.Insert(node.Position, std::move(node.Copy));
            break;
        case ukModified:
            for (const TvlUndoNode &node : record.Nodes)
                AssignViewByStream(*page.Object(node.Position), *node.Copy);
            break;
        case ukReordered: {
            // Every object is found before any is moved out of its slot.
            std::vector<int> from;
            for (const TvlUndoNode &node : record.Nodes) from.push_back(page.FindObjectByID(node.ObjectID));
            // UndoStepFits has made the nodes cover every position exactly once, so each slot gets
            // filled.
            std::vector<std::unique_ptr<TvlView>> ordered(page.Objects.size());
            for (std::size_t i = 0; i < record.Nodes.size(); ++i)
                ordered[static_cast<std::size_t>(record.Nodes[i].Position)] =
                    std::move(page.Objects[static_cast<std::size_t>(from[i])]);
            page.Objects = std::move(ordered);
            break;
        }
    }
}

}  // namespace

void TvlUndoBuffer::Push(TvlUndoRecord record) {
    // At kMaxUndoSteps the oldest step is dropped before the new one goes on top.
    if (Count() >= kMaxUndoSteps) steps_.pop_front();
    steps_.push_back(std::move(record));
}

TvlUndoRecord TvlUndoBuffer::Pop() {
    TvlUndoRecord record = std::move(steps_.back());
    steps_.pop_back();
    return record;
}

bool TvlUndoHistory::RecordSelection(TvlUndoKind kind, const TvlPage &page, int pageIndex) {
    std::vector<TvlView *> views;
    for (const auto &view : page.Objects)
        if (view->SelectionMark) views.push_back(view.get());
    return RecordObjects(kind, page, pageIndex, views);
}

bool TvlUndoHistory::RecordObjects(TvlUndoKind kind, const TvlPage &page, int pageIndex,
                                   const std::vector<TvlView *> &views) {
    // With DisableUndo nothing is recorded and the redo steps are kept.
    if (DisableUndo) return false;
    redo_.Clear();
    std::vector<TvlUndoPair> pairs;
    // A reorder records every object's current position, whatever views holds. Other kinds take
    // views in page order, skipping objects not on the page and those flagged flNotInUndo.
    if (kind == ukReordered) {
        for (int i = 0; i < page.Count(); ++i) pairs.push_back({page.Object(i), i});
    } else {
        const std::set<const TvlView *> wanted(views.begin(), views.end());
        for (int i = 0; i < page.Count(); ++i) {
            TvlView *view = page.Object(i);
            if (wanted.count(view) != 0 && (view->Flags & flNotInUndo) == 0) pairs.push_back({view, i});
        }
    }
    // The redo buffer has already been cleared, even when nothing gets recorded.
    if (pairs.empty()) return false;
    PushUndoRecord(undo_, kind, pageIndex, std::move(pairs));
    return true;
}

void TvlUndoHistory::PushUndoRecord(TvlUndoBuffer &buffer, TvlUndoKind kind, int pageIndex,
                                    std::vector<TvlUndoPair> pairs) {
    // Ascending order makes reinsertion work. Example: objects deleted from positions 1 and 3 of
    // A, B, C, D leave A, C. Inserting B at 1 gives A, B, C, and then D at 3 gives A, B, C, D.
    if (kind == ukDeleted)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const TvlUndoPair &a, const TvlUndoPair &b) { return a.Position < b.Position; });
    TvlUndoRecord record;
    record.Kind = kind;
    record.PageIndex = pageIndex;
    record.Nodes.reserve(pairs.size());
    for (const TvlUndoPair &pair : pairs) {
        TvlUndoNode node;
        node.ObjectID = pair.Object->ID;
        node.Position = pair.Position;
        if (KeepsCopies(kind)) node.Copy = CopyOfObject(*pair.Object);
        record.Nodes.push_back(std::move(node));
    }
    buffer.Push(std::move(record));
}

bool UndoStepFits(const TvlUndoRecord &record, const TvlPage &page) {
    const int count = page.Count();
    std::set<int32_t> ids;
    std::set<int32_t> positions;
    int inserted = 0;
    for (const TvlUndoNode &node : record.Nodes) {
        if (!ids.insert(node.ObjectID).second) return false;
        switch (record.Kind) {
            case ukInserted:
                if (page.FindObjectByID(node.ObjectID) < 0) return false;
                break;
            case ukDeleted:
                // Inserted in ascending order: each position counts the copies put back before it.
                if (!node.Copy || page.FindObjectByID(node.ObjectID) >= 0) return false;
                // count + inserted lets a copy go back at the end of the list as it has grown so
                // far.
                if (node.Position < 0 || node.Position > count + inserted) return false;
                ++inserted;
                break;
            case ukModified: {
                if (!node.Copy || node.Position < 0 || node.Position >= count) return false;
                const TvlView &object = *page.Object(node.Position);
                if (object.ID != node.ObjectID || !SameClass(object, *node.Copy)) return false;
                break;
            }
            case ukReordered:
                if (page.FindObjectByID(node.ObjectID) < 0) return false;
                if (node.Position < 0 || node.Position >= count || !positions.insert(node.Position).second)
                    return false;
                break;
        }
    }
    // A reorder must name every object on the page, each at a distinct position.
    return record.Kind != ukReordered || static_cast<int>(record.Nodes.size()) == count;
}

TvlStepResult TvlUndoHistory::StepUndo(bool redo, TvlPage &page, int curPageIndex) {
    TvlUndoBuffer &buffer = redo ? redo_ : undo_;
    TvlUndoBuffer &other = redo ? undo_ : redo_;
    if (buffer.Count() == 0) return TvlStepResult::Empty;
    // A step recorded for another page stays on its buffer untouched.
    if (buffer.Top().PageIndex != curPageIndex) return TvlStepResult::OtherPage;
    if (!UndoStepFits(buffer.Top(), page)) {
        // A step that does not fit is discarded without being applied; the steps below it stay.
        buffer.Pop();
        return TvlStepResult::Dropped;
    }
    std::vector<TvlUndoPair> pairs;
    const TvlUndoKind inverse = InversePairs(buffer.Top(), page, pairs);
    // The inverse step copies what the step is about to change, so it is made first.
    PushUndoRecord(other, inverse, curPageIndex, std::move(pairs));
    TvlUndoRecord step = buffer.Pop();
    ApplyStep(step, page);
    return TvlStepResult::Applied;
}

}  // namespace vl
