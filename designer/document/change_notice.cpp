#include "designer/document/change_notice.h"

namespace vl {

void TvlChangeNotice::Merge(const TvlChangeNotice &other) {
    // A notice with no region stands for the whole page, and so does their union.
    const bool wasEmpty = Parts == 0;
    Parts |= other.Parts;
    PageIndex = other.PageIndex;
    Objects.insert(Objects.end(), other.Objects.begin(), other.Objects.end());
    PlacesOnly = wasEmpty ? other.PlacesOnly : PlacesOnly && other.PlacesOnly;
    if (wasEmpty) {
        Region = other.Region;
        HasRegion = other.HasRegion;
    } else if (HasRegion && other.HasRegion) {
        Region += other.Region;
    } else if (other.Parts != 0) {
        HasRegion = false;
    }
}

}  // namespace vl
