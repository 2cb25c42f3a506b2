#include "designer/document/undo_history.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "designer/document/selection.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/view/view.h"
#include "platform/exceptions.h"
#include "platform/stream.h"

namespace vl {

namespace {

bool KeepsCopies(TvlUndoKind kind) {
    return kind == ukDeleted || kind == ukModified;
}

// The view's template record, written through `buffer`, which keeps its room for the next one.
TvlSavedObject SaveObject(TvlView &view, rtl::TMemoryStream &buffer) {
    TvlSavedObject saved;
    saved.TypeCode = view.TypeCode;
    saved.ClassName = view.ClassName();
    StreamFormatVersion = kCurrentStreamVersion;
    buffer.Clear();
    const uint8_t mode = view.RecordMode;
    view.RecordMode = rmTemplate;
    view.SaveToStream(buffer);
    view.RecordMode = mode;
    saved.Record.assign(buffer.Memory(), buffer.Memory() + buffer.Size());
    return saved;
}

// Reads the saved record into the object, as AssignViewByStream would from a copy.
void LoadSaved(TvlView &target, const TvlSavedObject &saved) {
    target.TypeCode = saved.TypeCode;
    StreamFormatVersion = kCurrentStreamVersion;
    rtl::TMemoryStream stream(saved.Record);
    const uint8_t mode = target.RecordMode;
    target.RecordMode = rmTemplate;
    target.LoadFromStream(stream);
    target.RecordMode = mode;
}

// A new object made from the saved one, with its ID.
std::unique_ptr<TvlView> MakeSaved(const TvlSavedObject &saved, int32_t id) {
    std::unique_ptr<TvlView> view = NewReportObject(saved.TypeCode, saved.ClassName);
    if (!view)
        throw rtl::EInvalidOperation("An undo step holds an object of class " + saved.ClassName +
                                     ", which cannot be made");
    LoadSaved(*view, saved);
    view->ID = id;
    return view;
}

bool SameClass(const TvlView &view, const TvlSavedObject &saved) {
    return view.TypeCode == saved.TypeCode && view.ClassName() == saved.ClassName;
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

// The objects of `views` that are on the page and not flagged flNotInUndo, with their positions,
// in page order. The views mostly come in page order (a selection is listed so), and one walk
// along the page finds them then; in any other order they are looked up in a set.
std::vector<TvlUndoPair> PairsOnPage(const TvlPage &page, const std::vector<TvlView *> &views) {
    std::vector<TvlUndoPair> pairs;
    pairs.reserve(views.size());
    std::size_t next = 0;
    for (int i = 0; i < page.Count() && next < views.size(); ++i) {
        TvlView *view = page.Object(i);
        if (view != views[next]) continue;
        ++next;
        if ((view->Flags & flNotInUndo) == 0) pairs.push_back({view, i});
    }
    if (next == views.size()) return pairs;
    pairs.clear();
    const std::unordered_set<const TvlView *> wanted(views.begin(), views.end());
    for (int i = 0; i < page.Count(); ++i) {
        TvlView *view = page.Object(i);
        if (wanted.count(view) != 0 && (view->Flags & flNotInUndo) == 0) pairs.push_back({view, i});
    }
    return pairs;
}

// The inverse of a step, as pairs taken from the page before the step is applied.
TvlUndoKind InversePairs(const TvlUndoRecord &record, const TvlPage &page,
                         const std::vector<std::unique_ptr<TvlView>> &restored,
                         std::vector<TvlUndoPair> &pairs) {
    std::optional<ObjectPositions> positions;
    if (record.Kind == ukInserted || record.Kind == ukReordered) positions.emplace(page);
    pairs.reserve(record.Nodes.size());
    for (std::size_t i = 0; i < record.Nodes.size(); ++i) {
        const TvlUndoNode &node = record.Nodes[i];
        switch (record.Kind) {
            case ukInserted:
            case ukReordered: {
                const int position = positions->Find(node.ObjectID);
                pairs.push_back({page.Object(position), position});
                break;
            }
            case ukDeleted:
                pairs.push_back({restored[i].get(), node.Position});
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
void InsertCopies(const TvlUndoRecord &record, std::vector<std::unique_ptr<TvlView>> &restored,
                  TvlPage &page) {
    const bool ascending = std::adjacent_find(record.Nodes.begin(), record.Nodes.end(),
                                              [](const TvlUndoNode &a, const TvlUndoNode &b) {
                                                  return a.Position >= b.Position;
                                              }) == record.Nodes.end();
    if (!ascending) {
        for (std::size_t i = 0; i < record.Nodes.size(); ++i)
            page.Insert(record.Nodes[i].Position, std::move(restored[i]));
        return;
    }
    std::vector<std::unique_ptr<TvlView>> merged;
    merged.reserve(page.Objects.size() + record.Nodes.size());
    auto next = page.Objects.begin();
    for (std::size_t i = 0; i < record.Nodes.size(); ++i) {
        while (static_cast<int32_t>(merged.size()) < record.Nodes[i].Position)
            merged.push_back(std::move(*next++));
        merged.push_back(std::move(restored[i]));
    }
    merged.insert(merged.end(), std::make_move_iterator(next), std::make_move_iterator(page.Objects.end()));
    page.Objects = std::move(merged);
}

void ApplyStep(const TvlUndoRecord &record, std::vector<std::unique_ptr<TvlView>> &restored, TvlPage &page) {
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
            InsertCopies(record, restored, page);
            break;
        case ukModified:
            for (const TvlUndoNode &node : record.Nodes) LoadSaved(*page.Object(node.Position), node.Saved);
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

// A changed object that only moved in the page's order since its step was recorded (the page
// sorted when shown again) is looked for by its ID: the step is about the object, not about
// the place it stood.
void FollowMovedObjects(TvlUndoRecord &record, const TvlPage &page) {
    if (record.Kind != ukModified) return;
    std::optional<ObjectPositions> positions;
    for (TvlUndoNode &node : record.Nodes) {
        if (node.Position >= 0 && node.Position < page.Count() &&
            page.Object(node.Position)->ID == node.ObjectID)
            continue;
        if (!positions) positions.emplace(page);
        const int position = positions->Find(node.ObjectID);
        if (position >= 0) node.Position = position;
    }
}

// Whether the step's order names exactly the objects the page holds once its nodes are applied.
bool OrderFits(const TvlUndoRecord &record, const TvlPage &page) {
    std::vector<int32_t> nodeIds;
    nodeIds.reserve(record.Nodes.size());
    for (const TvlUndoNode &node : record.Nodes) nodeIds.push_back(node.ObjectID);
    std::sort(nodeIds.begin(), nodeIds.end());
    std::vector<int32_t> after;
    after.reserve(page.Objects.size() + nodeIds.size());
    for (const auto &view : page.Objects)
        if (record.Kind != ukInserted || !std::binary_search(nodeIds.begin(), nodeIds.end(), view->ID))
            after.push_back(view->ID);
    if (record.Kind == ukDeleted) after.insert(after.end(), nodeIds.begin(), nodeIds.end());
    std::vector<int32_t> order = record.Order;
    std::sort(order.begin(), order.end());
    std::sort(after.begin(), after.end());
    return order == after && std::adjacent_find(order.begin(), order.end()) == order.end();
}

void PutInOrder(TvlPage &page, const std::vector<int32_t> &order) {
    const ObjectPositions positions(page);
    std::vector<std::unique_ptr<TvlView>> ordered;
    ordered.reserve(order.size());
    for (const int32_t id : order)
        ordered.push_back(std::move(page.Objects[static_cast<std::size_t>(positions.Find(id))]));
    page.Objects = std::move(ordered);
}

}  // namespace

TvlPageOrder PageOrder(const TvlPage &page) {
    TvlPageOrder order;
    order.reserve(page.Objects.size());
    for (const auto &view : page.Objects) order.push_back(view->ID);
    return order;
}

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
    } else if (kind != ukReordered && !touched.empty()) {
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
        pairs.reserve(page.Objects.size());
        for (int i = 0; i < page.Count(); ++i) pairs.push_back({page.Object(i), i});
    } else {
        pairs = PairsOnPage(page, *own);
    }
    if (pairs.empty()) return false;
    PushUndoRecord(undo_, kind, pageIndex, std::move(pairs), others);
    return true;
}

bool TvlUndoHistory::RecordInserted(const TvlPage &page, int pageIndex, const std::vector<TvlView *> &views,
                                    const TvlPageOrder &orderBefore) {
    if (!RecordObjects(ukInserted, page, pageIndex, views)) return false;
    TvlUndoRecord &step = undo_.Top();
    std::vector<int32_t> added;
    added.reserve(step.Nodes.size());
    for (const TvlUndoNode &node : step.Nodes) added.push_back(node.ObjectID);
    std::sort(added.begin(), added.end());
    TvlPageOrder kept;
    kept.reserve(page.Objects.size());
    for (const auto &view : page.Objects)
        if (!std::binary_search(added.begin(), added.end(), view->ID)) kept.push_back(view->ID);
    // The others kept their order: taking the new objects away is all the undo does.
    if (kept == orderBefore) return true;
    // The order is held only where it names the same objects, as anything else could never fit.
    TvlPageOrder before = orderBefore;
    std::sort(before.begin(), before.end());
    std::sort(kept.begin(), kept.end());
    if (before == kept) step.Order = orderBefore;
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
    rtl::TMemoryStream records;
    for (const TvlUndoPair &pair : pairs) {
        TvlUndoNode node;
        node.ObjectID = pair.Object->ID;
        node.Position = pair.Position;
        if (KeepsCopies(kind)) node.Saved = SaveObject(*pair.Object, records);
        record.Nodes.push_back(std::move(node));
    }
    for (TvlView *view : touched) {
        TvlUndoNode node;
        node.ObjectID = view->ID;
        node.Saved = SaveObject(*view, records);
        record.Touched.push_back(std::move(node));
    }
    buffer.Push(std::move(record));
}

bool UndoStepFits(const TvlUndoRecord &record, const TvlPage &page) {
    const int count = page.Count();
    // Only a step that names objects by ID alone needs them looked up.
    std::optional<ObjectPositions> positions;
    const auto onPage = [&](int32_t id) {
        if (!positions) positions.emplace(page);
        return positions->Find(id);
    };
    std::vector<int32_t> ids;
    ids.reserve(record.Nodes.size() + record.Touched.size());
    std::vector<bool> positionTaken(record.Kind == ukReordered ? static_cast<std::size_t>(count) : 0, false);
    int inserted = 0;
    for (const TvlUndoNode &node : record.Nodes) {
        ids.push_back(node.ObjectID);
        switch (record.Kind) {
            case ukInserted:
                if (onPage(node.ObjectID) < 0) return false;
                break;
            case ukDeleted:
                // Inserted in ascending order: each position counts the copies put back before it.
                if (node.Saved.Empty() || onPage(node.ObjectID) >= 0) return false;
                if (node.Position < 0 || node.Position > count + inserted) return false;
                ++inserted;
                break;
            case ukModified: {
                if (node.Saved.Empty() || node.Position < 0 || node.Position >= count) return false;
                const TvlView &object = *page.Object(node.Position);
                if (object.ID != node.ObjectID || !SameClass(object, node.Saved)) return false;
                break;
            }
            case ukReordered: {
                if (onPage(node.ObjectID) < 0) return false;
                if (node.Position < 0 || node.Position >= count) return false;
                const auto slot = static_cast<std::size_t>(node.Position);
                if (positionTaken[slot]) return false;
                positionTaken[slot] = true;
                break;
            }
        }
    }
    for (const TvlUndoNode &node : record.Touched) {
        if (node.Saved.Empty()) return false;
        ids.push_back(node.ObjectID);
        const int position = onPage(node.ObjectID);
        if (position < 0 || !SameClass(*page.Object(position), node.Saved)) return false;
    }
    // No object twice, among the nodes and the touched objects together.
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
    if (!record.Order.empty() && !OrderFits(record, page)) return false;
    return record.Kind != ukReordered || static_cast<int>(record.Nodes.size()) == count;
}

TvlStepResult TvlUndoHistory::StepUndo(bool redo, TvlPage &page, int curPageIndex) {
    TvlUndoBuffer &buffer = redo ? redo_ : undo_;
    TvlUndoBuffer &other = redo ? undo_ : redo_;
    if (buffer.Count() == 0) return TvlStepResult::Empty;
    if (buffer.Top().PageIndex != curPageIndex) return TvlStepResult::OtherPage;
    FollowMovedObjects(buffer.Top(), page);
    if (!UndoStepFits(buffer.Top(), page)) {
        buffer.Pop();
        return TvlStepResult::Dropped;
    }
    // A deletion's objects are made again before anything changes, so a failure leaves the
    // page and both stacks as they were.
    std::vector<std::unique_ptr<TvlView>> restored;
    if (buffer.Top().Kind == ukDeleted) {
        restored.reserve(buffer.Top().Nodes.size());
        for (const TvlUndoNode &node : buffer.Top().Nodes)
            restored.push_back(MakeSaved(node.Saved, node.ObjectID));
    }
    std::vector<TvlUndoPair> pairs;
    const TvlUndoKind inverse = InversePairs(buffer.Top(), page, restored, pairs);
    std::vector<TvlView *> touched;
    if (!buffer.Top().Touched.empty()) {
        const ObjectPositions positions(page);
        touched.reserve(buffer.Top().Touched.size());
        for (const TvlUndoNode &node : buffer.Top().Touched)
            touched.push_back(page.Object(positions.Find(node.ObjectID)));
    }
    // The inverse step copies what the step is about to change, so it is made first. A step
    // that reorders the page has an inverse that puts the present order back.
    TvlPageOrder inverseOrder;
    if (!buffer.Top().Order.empty()) inverseOrder = PageOrder(page);
    PushUndoRecord(other, inverse, curPageIndex, std::move(pairs), touched);
    other.Top().Order = std::move(inverseOrder);
    TvlUndoRecord step = buffer.Pop();
    ApplyStep(step, restored, page);
    // Touched objects are none of the step's nodes, so the nodes' own changes left them in
    // place; they are found by ID all the same, as their positions are not the step's business.
    for (std::size_t i = 0; i < step.Touched.size(); ++i) LoadSaved(*touched[i], step.Touched[i].Saved);
    if (!step.Order.empty()) PutInOrder(page, step.Order);
    return TvlStepResult::Applied;
}

}  // namespace vl
