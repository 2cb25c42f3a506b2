/*
 * Picks the selected objects that a delete may remove, honouring the page-wide lock and each
 * object's own restriction, then removes them from the page.
 */
#include "designer/editing/selection_delete.h"

#include <unordered_set>

#include "designer/base/designer_globals.h"
#include "designer/document/band_refs.h"
#include "designer/document/selection.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "platform/strings.h"

namespace vl {

std::vector<TvlView *> DeletableSelection(const TvlPage &page, const TvlSelection &selection,
                                          uint16_t lockFlags) {
    std::vector<TvlView *> views;
    if ((lockFlags & dlDeleteObjects) != 0) return views;
    for (TvlView *view : selection.Objects(page))
        if ((view->Restrictions & rfDontDelete) == 0) views.push_back(view);
    return views;
}

void DeleteObjects(TvlPage &page, const std::vector<TvlView *> &views) {
    const std::unordered_set<const TvlView *> doomed(views.begin(), views.end());
    // Going top-down means deleting object i keeps the indexes still to be visited valid; pointers
    // that are not on the page are ignored.
    for (int i = page.Count() - 1; i >= 0; --i) {
        TvlView *view = page.Object(i);
        if (doomed.count(view) == 0) continue;
        // A child band's name is cleared from the page's references before the band goes.
        if (const auto *band = dynamic_cast<const TvlBandView *>(view); band && band->BandType() == btChild)
            RenameBandRefs(page, band->Name, std::string());
        page.Delete(i);
    }
}

}  // namespace vl
