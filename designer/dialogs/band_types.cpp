#include "designer/dialogs/band_types.h"

#include "designer/document/selection.h"
#include "engine/objects/band_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"

namespace vl {

namespace {

// Master, detail and subdetail bands (4 to 12), groups (16, 17) and child bands (21) may
// come any number of times.
bool RepeatableBandType(int type) {
    return (type >= 4 && type <= 12) || type == 16 || type == 17 || type == 21;
}

// Title, summary, page header and footer (0 to 3), column header and footer (14, 15) and
// groups (16, 17) make no sense inside another page.
bool OuterPageOnlyBandType(int type) {
    return (type >= 0 && type <= 3) || (type >= 14 && type <= 17);
}

}  // namespace

TvlBandTypeSwitches EnabledBandTypes(const TvlBandTypeSwitches &present, bool subreportPage) {
    TvlBandTypeSwitches enabled{};
    for (int type = 0; type < kChooserBandTypeCount; ++type) {
        enabled[type] = RepeatableBandType(type) || !present[type];
        if (subreportPage && OuterPageOnlyBandType(type)) enabled[type] = false;
    }
    return enabled;
}

TvlBandTypeSwitches EnabledBandTypes(const TvlPage &page, bool subreportPage) {
    TvlBandTypeSwitches present{};
    for (int type = 0; type < kChooserBandTypeCount; ++type) present[type] = PageHasBandType(page, type);
    return EnabledBandTypes(present, subreportPage);
}

int FirstEnabledBandType(const TvlBandTypeSwitches &enabled) {
    for (int type = 0; type < kChooserBandTypeCount; ++type)
        if (enabled[type]) return type;
    return -1;
}

}  // namespace vl
