#include "designer/document/change_notice.h"

#include <algorithm>

namespace vl {

void TvlChangeNotice::Merge(const TvlChangeNotice &other) {
    // A notice with no region stands for the whole page, and so does their union.
    const bool wasEmpty = Parts == 0;
    Parts |= other.Parts;
    PageIndex = other.PageIndex;
    Objects.insert(Objects.end(), other.Objects.begin(), other.Objects.end());
    if (wasEmpty) {
        Region = other.Region;
        HasRegion = other.HasRegion;
    } else if (HasRegion && other.HasRegion) {
        Region = {std::min(Region.Left, other.Region.Left), std::min(Region.Top, other.Region.Top),
                  std::max(Region.Right, other.Region.Right), std::max(Region.Bottom, other.Region.Bottom)};
    } else if (other.Parts != 0) {
        HasRegion = false;
    }
}

}  // namespace vl
