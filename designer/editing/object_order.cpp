#include "designer/editing/object_order.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "designer/base/designer_globals.h"
#include "designer/canvas/page_layout.h"
#include "designer/document/selection.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"

namespace vl {

namespace {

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

}  // namespace vl
