#include "designer/document/undo_history.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "designer/document/selection.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/view/view.h"

namespace vl {

namespace {

bool KeepsCopies(TvlUndoKind kind) {
    return kind == ukDeleted || kind == ukModified;
}

std::unique_ptr<TvlView> CopyOfObject(TvlView &view) {
    std::unique_ptr<TvlView> copy = NewReportObject(view.TypeCode, view.ClassName());
    if (!copy) throw rtl::EInvalidOperation("Object " + view.Name + " has no type an undo step can copy");
    AssignViewByStream(*copy, view);
    copy->ID = view.ID;
    return copy;
}

bool SameClass(const TvlView &a, const TvlView &b) {
    return a.TypeCode == b.TypeCode && a.ClassName() == b.ClassName();
}

// The page's objects by ID: a step names thousands of objects on a page of tens of thousands,
// and looking each up along the list would cost the product of both.
class ObjectPositions {
public:
    explicit ObjectPositions(const TvlPage &page) {
        positions_.reserve(page.Objects.size());
        for (int i = 0; i < page.Count(); ++i) positions_.emplace(page.Object(i)->ID, i);
    }
    // The first position of the ID, as TvlPage::FindObjectByID; -1 when it is not there.
    int Find(int32_t id) const {
        const auto found = positions_.find(id);
        return found != positions_.end() ? found->second : -1;
    }

private:
    std::unordered_map<int32_t, int> positions_;
};

// The inverse of a step, as pairs taken from the page before the step is applied.
TvlUndoKind InversePairs(const TvlUndoRecord &record, const TvlPage &page, std::vector<TvlUndoPair> &pairs) {
    std::optional<ObjectPositions> positions;
    if (record.Kind == ukInserted || record.Kind == ukReordered) positions.emplace(page);
    pairs.reserve(record.Nodes.size());
    for (const TvlUndoNode &node : record.Nodes) {
        switch (record.Kind) {
            case ukInserted:
            case ukReordered: {
                const int position = positions->Find(node.ObjectID);
                pairs.push_back({page.Object(position), position});
                break;
            }
            case ukDeleted:
                pairs.push_back({node.Copy.get(), node.Position});
                break;
            case ukModified:
                pairs.push_back({page.Object(node.Position), node.Position});
                break;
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

// Puts the copies of a deletion back. Their positions ascend, each counting the copies put
// back before it, so one merge of the page's list with the copies gives what inserting them
// one by one would, without moving the rest of the list once per copy.
void InsertCopies(TvlUndoRecord &record, TvlPage &page) {
    const bool ascending = std::adjacent_find(record.Nodes.begin(), record.Nodes.end(),
                                              [](const TvlUndoNode &a, const TvlUndoNode &b) {
                                                  return a.Position >= b.Position;
                                              }) == record.Nodes.end();
    if (!ascending) {
        for (TvlUndoNode &node : record.Nodes) page.Insert(node.Position, std::move(node.Copy));
        return;
    }
    std::vector<std::unique_ptr<TvlView>> merged;
    merged.reserve(page.Objects.size() + record.Nodes.size());
    auto next = page.Objects.begin();
    for (TvlUndoNode &node : record.Nodes) {
        while (static_cast<int32_t>(merged.size()) < node.Position) merged.push_back(std::move(*next++));
        merged.push_back(std::move(node.Copy));
    }
    merged.insert(merged.end(), std::make_move_iterator(next), std::make_move_iterator(page.Objects.end()));
    page.Objects = std::move(merged);
}

void ApplyStep(TvlUndoRecord &record, TvlPage &page) {
    switch (record.Kind) {
        case ukInserted: {
            // The first object of each ID goes, as a deletion by FindObjectByID would take it.
            const ObjectPositions positions(page);
            std::vector<bool> doomed(page.Objects.size(), false);
            for (const TvlUndoNode &node : record.Nodes)
                doomed[static_cast<std::size_t>(positions.Find(node.ObjectID))] = true;
            std::size_t kept = 0;
            for (std::size_t i = 0; i < page.Objects.size(); ++i)
                if (!doomed[i]) page.Objects[kept++] = std::move(page.Objects[i]);
            page.Objects.resize(kept);
            break;
        }
        case ukDeleted:
            InsertCopies(record, page);
            break;
        case ukModified:
            for (const TvlUndoNode &node : record.Nodes)
                AssignViewByStream(*page.Object(node.Position), *node.Copy);
            break;
        case ukReordered: {
            // Every object is found before any is moved out of its slot.
            const ObjectPositions positions(page);
            std::vector<int> from;
            from.reserve(record.Nodes.size());
            for (const TvlUndoNode &node : record.Nodes) from.push_back(positions.Find(node.ObjectID));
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
    if (Count() >= kMaxUndoSteps) steps_.pop_front();
    steps_.push_back(std::move(record));
}

TvlUndoRecord TvlUndoBuffer::Pop() {
    TvlUndoRecord record = std::move(steps_.back());
    steps_.pop_back();
    return record;
}

bool TvlUndoHistory::RecordSelection(TvlUndoKind kind, const TvlPage &page, const TvlSelection &selection,
                                     int pageIndex) {
    return RecordObjects(kind, page, pageIndex, selection.Objects(page));
}

bool TvlUndoHistory::RecordObjects(TvlUndoKind kind, const TvlPage &page, int pageIndex,
                                   const std::vector<TvlView *> &views) {
    return RecordObjects(kind, page, pageIndex, views, {});
}

bool TvlUndoHistory::RecordObjects(TvlUndoKind kind, const TvlPage &page, int pageIndex,
                                   const std::vector<TvlView *> &views,
                                   const std::vector<TvlView *> &touched) {
    if (DisableUndo) return false;
    std::vector<TvlView *> others;
    std::vector<TvlView *> merged;
    const std::vector<TvlView *> *own = &views;
    if (kind == ukModified && !touched.empty()) {
        // Changed in place like the step's own objects, so they are simply more of its nodes.
        merged = views;
        merged.insert(merged.end(), touched.begin(), touched.end());
        own = &merged;
    } else if (kind != ukReordered) {
        // A touched object that is also one of the step's own is already held by it.
        const std::unordered_set<const TvlView *> stepObjects(views.begin(), views.end());
        const std::unordered_set<const TvlView *> wanted(touched.begin(), touched.end());
        for (const auto &view : page.Objects)
            if (wanted.count(view.get()) != 0 && stepObjects.count(view.get()) == 0 &&
                (view->Flags & flNotInUndo) == 0)
                others.push_back(view.get());
    }
    redo_.Clear();
    std::vector<TvlUndoPair> pairs;
    if (kind == ukReordered) {
        for (int i = 0; i < page.Count(); ++i) pairs.push_back({page.Object(i), i});
    } else {
        const std::unordered_set<const TvlView *> wanted(own->begin(), own->end());
        for (int i = 0; i < page.Count(); ++i) {
            TvlView *view = page.Object(i);
            if (wanted.count(view) != 0 && (view->Flags & flNotInUndo) == 0) pairs.push_back({view, i});
        }
    }
    if (pairs.empty()) return false;
    PushUndoRecord(undo_, kind, pageIndex, std::move(pairs), others);
    return true;
}

void TvlUndoHistory::PushUndoRecord(TvlUndoBuffer &buffer, TvlUndoKind kind, int pageIndex,
                                    std::vector<TvlUndoPair> pairs, const std::vector<TvlView *> &touched) {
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
    for (TvlView *view : touched) {
        TvlUndoNode node;
        node.ObjectID = view->ID;
        node.Copy = CopyOfObject(*view);
        record.Touched.push_back(std::move(node));
    }
    buffer.Push(std::move(record));
}

bool UndoStepFits(const TvlUndoRecord &record, const TvlPage &page) {
    const int count = page.Count();
    const ObjectPositions onPage(page);
    std::unordered_set<int32_t> ids;
    ids.reserve(record.Nodes.size());
    std::vector<bool> positionTaken(record.Kind == ukReordered ? static_cast<std::size_t>(count) : 0, false);
    int inserted = 0;
    for (const TvlUndoNode &node : record.Nodes) {
        if (!ids.insert(node.ObjectID).second) return false;
        switch (record.Kind) {
            case ukInserted:
                if (onPage.Find(node.ObjectID) < 0) return false;
                break;
            case ukDeleted:
                // Inserted in ascending order: each position counts the copies put back before it.
                if (!node.Copy || onPage.Find(node.ObjectID) >= 0) return false;
                if (node.Position < 0 || node.Position > count + inserted) return false;
                ++inserted;
                break;
            case ukModified: {
                if (!node.Copy || node.Position < 0 || node.Position >= count) return false;
                const TvlView &object = *page.Object(node.Position);
                if (object.ID != node.ObjectID || !SameClass(object, *node.Copy)) return false;
                break;
            }
            case ukReordered: {
                if (onPage.Find(node.ObjectID) < 0) return false;
                if (node.Position < 0 || node.Position >= count) return false;
                const auto slot = static_cast<std::size_t>(node.Position);
                if (positionTaken[slot]) return false;
                positionTaken[slot] = true;
                break;
            }
        }
    }
    for (const TvlUndoNode &node : record.Touched) {
        if (!node.Copy || !ids.insert(node.ObjectID).second) return false;
        const int position = onPage.Find(node.ObjectID);
        if (position < 0 || !SameClass(*page.Object(position), *node.Copy)) return false;
    }
    return record.Kind != ukReordered || static_cast<int>(record.Nodes.size()) == count;
}

TvlStepResult TvlUndoHistory::StepUndo(bool redo, TvlPage &page, int curPageIndex) {
    TvlUndoBuffer &buffer = redo ? redo_ : undo_;
    TvlUndoBuffer &other = redo ? undo_ : redo_;
    if (buffer.Count() == 0) return TvlStepResult::Empty;
    if (buffer.Top().PageIndex != curPageIndex) return TvlStepResult::OtherPage;
    if (!UndoStepFits(buffer.Top(), page)) {
        buffer.Pop();
        return TvlStepResult::Dropped;
    }
    std::vector<TvlUndoPair> pairs;
    const TvlUndoKind inverse = InversePairs(buffer.Top(), page, pairs);
    std::vector<TvlView *> touched;
    touched.reserve(buffer.Top().Touched.size());
    {
        const ObjectPositions positions(page);
        for (const TvlUndoNode &node : buffer.Top().Touched)
            touched.push_back(page.Object(positions.Find(node.ObjectID)));
    }
    // The inverse step copies what the step is about to change, so it is made first.
    PushUndoRecord(other, inverse, curPageIndex, std::move(pairs), touched);
    TvlUndoRecord step = buffer.Pop();
    ApplyStep(step, page);
    // Touched objects are none of the step's nodes, so the nodes' own changes left them in
    // place; they are found by ID all the same, as their positions are not the step's business.
    for (std::size_t i = 0; i < step.Touched.size(); ++i)
        AssignViewByStream(*touched[i], *step.Touched[i].Copy);
    return TvlStepResult::Applied;
}

}  // namespace vl
