#pragma once

#include <cstddef>
#include <cstdint>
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

// The bounds of a multi-selection, worked out from the selected objects whenever they are asked
// for; the mouse editing keeps a copy from the press while it resizes them proportionally.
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
    // A member; null for an empty set.
    const TvlView *Any() const;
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

// The selected objects and the current one. The document holds the selection of a designer
// window and hands out only a const view of it; every change goes through the document.
class TvlSelection {
public:
    bool Contains(const TvlView *view) const { return members_.Contains(view); }
    int Count() const { return static_cast<int>(members_.Size()); }
    bool Empty() const { return members_.Empty(); }
    // The object a click designated, the reference of the alignment commands: only a click
    // sets it (Select with a current object, Toggle), and it is none once it leaves the
    // selection. A rubber band, select all, an insertion, a paste or a walk designates none,
    // so the alignment then takes the topmost selected object.
    TvlView *Current() const { return current_; }

    // Adds or takes away one member; the current object goes with its object.
    void Add(TvlView *view);
    void Remove(const TvlView *view);
    void Set(TvlView *view, bool selected);
    // Room for that many selected objects: selecting a whole page grows the set once.
    void Reserve(std::size_t count) { members_.Reserve(count); }
    // Nothing selected, no current object.
    void Clear();

    // Exactly these objects selected, current the given one when it is among them (a click),
    // otherwise none.
    void Select(const std::vector<TvlView *> &views, TvlView *current = nullptr);
    // These objects selected as well; the current object stays.
    void Add(const std::vector<TvlView *> &views);
    // A Shift-click: the object joins or leaves the selection. With one object left selected
    // that one is current (not the object just unselected); with none, none; with several,
    // the current one stays while it is selected.
    void Toggle(TvlView *view);

    // Members that are no longer objects of the page are dropped (the current object too):
    // they were deleted or replaced, and the selection must never point at a freed object.
    void KeepOnly(const TvlPage &page);

    // The selected objects in the page's order.
    std::vector<TvlView *> Objects(const TvlPage &page) const;

private:
    // The current object leaves with its object.
    void DropStaleCurrent();

    TvlObjectSet members_;
    TvlView *current_ = nullptr;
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
// Every object, bands too, selected; returns the number of objects.
int SelectAll(const TvlPage &page, TvlSelection &selection);

// The bounds of the selection, valid with two or more selected objects; OldDragRect is DragRect.
// The designated object has the greatest right edge, then the greatest bottom edge; the first
// one found wins a full tie.
TvlSelectionBounds GetSelectionBounds(const TvlPage &page, const TvlSelection &selection);

}  // namespace vl
