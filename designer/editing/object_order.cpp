/*
 * Reorders a page's object list, whose order is the drawing order. BringToFront and SendToBack use
 * a stable partition to move the selected objects that may move to one end. SortPageObjects then
 * restores the band block at the bottom. Because every partition is stable, each group keeps its
 * relative order.
 */
#include "designer/editing/object_order.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"

namespace vl {

namespace {

// An empty slot counts as not a band.
bool IsBand(const std::unique_ptr<TvlView> &view) {
    return view && view->TypeCode == otBand;
}

// An object moves only if it is selected and neither the move lock nor its own restriction holds
// it.
bool MayMove(const TvlView &view, const TvlSelection &selection, uint16_t lockFlags) {
    return MayReorder(lockFlags, view.Restrictions) && selection.Contains(&view);
}

}  // namespace

bool MayReorder(uint16_t lockFlags, uint16_t restrictions) {
    return (lockFlags & dlMove) == 0 && (restrictions & rfDontMove) == 0;
}

bool SelectionMayReorder(const TvlPage &page, const TvlSelection &selection, uint16_t lockFlags) {
    return std::any_of(page.Objects.begin(), page.Objects.end(), [&selection, lockFlags](const auto &view) {
        return MayMove(*view, selection, lockFlags);
    });
}

void BringToFront(TvlPage &page, const TvlSelection &selection, uint16_t lockFlags) {
    // The predicate is true for the objects that stay, so they come first and the moved objects
    // end up last, on top. Selected bands are moved too, but the sort afterwards puts them back
    // into the band block.
    std::stable_partition(
        page.Objects.begin(), page.Objects.end(),
        [&selection, lockFlags](const auto &view) { return !MayMove(*view, selection, lockFlags); });
    SortPageObjects(page.Objects);
}

void SendToBack(TvlPage &page, const TvlSelection &selection, uint16_t lockFlags) {
    std::stable_partition(
        page.Objects.begin(), page.Objects.end(),
        [&selection, lockFlags](const auto &view) { return MayMove(*view, selection, lockFlags); });
    SortPageObjects(page.Objects);
}

void SortPageObjects(std::vector<std::unique_ptr<TvlView>> &objects) {
    // After this partition the band block runs from the start to bandEnd.
    std::stable_partition(objects.begin(), objects.end(), IsBand);
    const auto bandEnd = std::find_if_not(objects.begin(), objects.end(), IsBand);
    const auto overlay = std::find_if(objects.begin(), bandEnd, [](const std::unique_ptr<TvlView> &view) {
        return view->FrameTyp == btOverlay;
    });
    // Rotating moves only the first overlay band to index 0, shifting the bands before it up by
    // one.
    if (overlay != bandEnd) std::rotate(objects.begin(), overlay, overlay + 1);
    // Moving each cross band, in list order, to the end of the band block leaves them there in
    // their order, after the other bands.
    std::stable_partition(objects.begin(), bandEnd, [](const std::unique_ptr<TvlView> &view) {
        return !IsCrossBandType(view->FrameTyp);
    });
}

}  // namespace vl
