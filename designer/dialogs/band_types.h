#pragma once

#include <array>

// Which band types the band-type chooser offers. A page has at most one band of each "unique"
// type (title, summary, page header and footer, overlay, column header and footer, the cross
// bands); the page that a subreport object shows prints inside another page, so it takes no
// title, summary, page or column bands and no groups.
namespace vl {

class TvlPage;

inline constexpr int kChooserBandTypeCount = 22;  // 0 "Report title" to 21 "Child"

using TvlBandTypeSwitches = std::array<bool, kChooserBandTypeCount>;

// The types of `present` (one switch per type: a band of it is on the page) that may be added.
TvlBandTypeSwitches EnabledBandTypes(const TvlBandTypeSwitches &present, bool subreportPage);
TvlBandTypeSwitches EnabledBandTypes(const TvlPage &page, bool subreportPage);
// The first enabled type, -1 when none is.
int FirstEnabledBandType(const TvlBandTypeSwitches &enabled);

}  // namespace vl
