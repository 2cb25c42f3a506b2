#include "designer/document/band_refs.h"

#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "platform/strings.h"

namespace vl {

void RenameBandRefs(TvlPage &page, const std::string &oldName, const std::string &newName) {
    if (oldName.empty()) return;
    for (int i = 0; i < page.Count(); ++i) {
        auto *band = dynamic_cast<TvlBandView *>(page.Object(i));
        if (band == nullptr) continue;
        if (rtl::AnsiSameText(band->ChildBand, oldName)) band->ChildBand = newName;
        // A group header that lost its data band's name would silently print without it.
        if (rtl::AnsiSameText(band->Master, oldName)) band->Master = newName;
    }
}

}  // namespace vl
