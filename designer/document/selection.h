#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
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

class TvlSelection {
public:
    bool Contains(const TvlView *view) const { return members_.count(view) != 0; }
    int Count() const { return static_cast<int>(members_.size()); }
    bool Empty() const { return members_.empty(); }

    void Add(TvlView *view);
    // Also forgets the object as the current one and its saved bounds.
    void Remove(const TvlView *view);
    void Set(TvlView *view, bool selected);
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
    std::unordered_set<const TvlView *> members_;
    std::unordered_map<const TvlView *, TvlSavedBounds> saved_;
};

// Index of the topmost (last) selected object; the last index of the page when nothing is
// selected (-1 for an empty page).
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
