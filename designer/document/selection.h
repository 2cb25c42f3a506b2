#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics/graphics_objects.h"

// The designer's selection, held by the document and not by the objects: the engine's objects
// know nothing of it, so a report run or a copy of an object cannot disturb it. Membership is
// by object, the count is the number of members (it cannot drift from them), and the order of
// "the selected objects" is always the page's own order.
namespace vl {

class TvlBandView;
class TvlPage;
class TvlView;

// The bounds of a multi-selection, which the mouse editing resizes proportionally.
struct TvlSelectionBounds {
    bool Valid = false;
    // Index on the page of the designated object: the one whose bottom-right corner carries
    // the resize handle.
    int DesignatedIndex = -1;
    int32_t OriginX = 10000;
    int32_t OriginY = 10000;
    // Origin to the designated object's bottom-right corner.
    rtl::TRect DragRect;
    rtl::TRect OldDragRect;
};

// An object's position and size as the selection bounds found them, the base a proportional
// resize scales from.
struct TvlSavedBounds {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// A set of objects by address, open addressing with linear probing in one array: a drag, a
// nudge or a paint asks it about every object of the page, and a node-based set costs a cache
// miss or two per question where this costs about one probe.
class TvlObjectSet {
public:
    bool Contains(const TvlView *view) const;
    // True when the object was not in the set yet.
    bool Insert(const TvlView *view);
    // True when the object was in the set.
    bool Erase(const TvlView *view);
    void Clear();
    // Room for count members without growing.
    void Reserve(std::size_t count);
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Erases every member for which keep is false.
    template <typename Keep>
    void KeepIf(Keep keep) {
        for (const TvlView *&slot : slots_)
            if (IsMember(slot) && !keep(slot)) {
                slot = Tombstone();
                --size_;
            }
    }

private:
    static const TvlView *Tombstone();
    static bool IsMember(const TvlView *slot) { return slot != nullptr && slot != Tombstone(); }
    std::size_t Home(const TvlView *view) const;
    void Rehash(std::size_t capacity);

    // A power of two long; null is a free slot, Tombstone() one whose member was erased.
    std::vector<const TvlView *> slots_;
    std::size_t size_ = 0;
    // Members and tombstones: what a probe may have to walk over.
    std::size_t used_ = 0;
};

class TvlSelection {
public:
    bool Contains(const TvlView *view) const { return members_.Contains(view); }
    int Count() const { return static_cast<int>(members_.Size()); }
    bool Empty() const { return members_.Empty(); }

    void Add(TvlView *view);
    // Also forgets the object as the current one and its saved bounds.
    void Remove(const TvlView *view);
    void Set(TvlView *view, bool selected);
    // Room for that many selected objects: selecting a whole page grows the set once.
    void Reserve(std::size_t count) { members_.Reserve(count); }
    // Nothing selected, no current object, no bounds.
    void Clear();

    // Members that are no longer objects of the page are dropped (the current object too):
    // they were deleted or replaced, and the selection must never point at a freed object.
    void KeepOnly(const TvlPage &page);

    // The selected objects in the page's order.
    std::vector<TvlView *> Objects(const TvlPage &page) const;

    // The object the single-object commands act on.
    TvlView *Current = nullptr;
    TvlSelectionBounds Bounds;

    // The bounds GetSelectionBounds saved for the object; zeros for one it did not see.
    TvlSavedBounds SavedBoundsOf(const TvlView *view) const;
    void SaveBounds(const TvlView *view, const TvlSavedBounds &bounds) { saved_[view] = bounds; }

private:
    TvlObjectSet members_;
    std::unordered_map<const TvlView *, TvlSavedBounds> saved_;
};

// Index of the topmost (last) selected object, -1 with no selection: a repaint of the selection
// draws up to it.
int TopmostSelectedIndex(const TvlPage &page, const TvlSelection &selection);
// The same, but the last index of the page when nothing is selected (-1 for an empty page).
int TopSelectedIndex(const TvlPage &page, const TvlSelection &selection);
// The first selected band object in list order; null when no band is selected.
TvlBandView *FindSelectedBand(const TvlPage &page, const TvlSelection &selection);
// Whether a band of that band type is on the page.
bool PageHasBandType(const TvlPage &page, int bandType);
// The selected objects in list order.
std::vector<TvlView *> SelectedObjects(const TvlPage &page, const TvlSelection &selection);

// Every object unselected; returns the new count, 0.
int ClearSelection(TvlSelection &selection);
// Every object, bands too, selected; returns the number of objects.
int SelectAll(const TvlPage &page, TvlSelection &selection);
// Every object that is not a band unselected; bands stay selected (a paste goes into the
// first of them). Returns the new count.
int UnselectNonBands(const TvlPage &page, TvlSelection &selection);

// The bounds of the selection, valid with two or more selected objects. The saved bounds of
// each selected object take its position and size. The designated object has the greatest
// right edge, then the greatest bottom edge; the first one found wins a full tie.
TvlSelectionBounds GetSelectionBounds(const TvlPage &page, TvlSelection &selection);

}  // namespace vl
