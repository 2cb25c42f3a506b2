#include "designer/editing/object_order.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "designer/window/designer_globals.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"

namespace vl {

namespace {

using ObjectList = std::vector<std::unique_ptr<TvlView>>;

int BandTypeOf(const TvlView &view) {
    const auto *band = dynamic_cast<const TvlBandView *>(&view);
    return band != nullptr ? band->BandType() : -1;
}

bool IsBand(const std::unique_ptr<TvlView> &view) {
    return view->TypeCode == otBand;
}

bool MayMove(const TvlView &view, uint16_t lockFlags) {
    return view.SelectionMark && MayReorder(lockFlags, view.Restrictions);
}

}  // namespace

void OrderPageObjects(TvlPage &page) {
    ObjectList &objects = page.Objects;
    const auto bandsEnd = std::stable_partition(objects.begin(), objects.end(), IsBand);
    const auto overlay = std::find_if(objects.begin(), bandsEnd,
                                      [](const auto &view) { return BandTypeOf(*view) == btOverlay; });
    if (overlay != bandsEnd) std::rotate(objects.begin(), overlay, overlay + 1);
    std::stable_partition(objects.begin(), bandsEnd,
                          [](const auto &view) { return !IsCrossBandType(BandTypeOf(*view)); });
}

bool MayReorder(uint16_t lockFlags, uint16_t restrictions) {
    return (lockFlags & dlMove) == 0 && (restrictions & rfDontMove) == 0;
}

bool SelectionMayReorder(const TvlPage &page, uint16_t lockFlags) {
    return std::any_of(page.Objects.begin(), page.Objects.end(),
                       [lockFlags](const auto &view) { return MayMove(*view, lockFlags); });
}

void BringToFront(TvlPage &page, uint16_t lockFlags) {
    std::stable_partition(page.Objects.begin(), page.Objects.end(),
                          [lockFlags](const auto &view) { return !MayMove(*view, lockFlags); });
    OrderPageObjects(page);
}

void SendToBack(TvlPage &page, uint16_t lockFlags) {
    std::stable_partition(page.Objects.begin(), page.Objects.end(),
                          [lockFlags](const auto &view) { return MayMove(*view, lockFlags); });
    OrderPageObjects(page);
}

}  // namespace vl
