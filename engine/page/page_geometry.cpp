#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"

// The printing limits of a page in layout units. With margins off the page covers the whole
// sheet. With margins on, a margin of 0 means "as far as the printer reaches": the limit is
// then the edge of the printable area (Info's offsets and printable size), so a template made
// for one printer still prints inside another's reach.
namespace vl {

int32_t TvlPage::PrintLeft() const {
    if (!UseMargins) return 0;
    return LeftMargin_units != 0 ? LeftMargin_units : Info.offsetX_units;
}

int32_t TvlPage::PrintTop() const {
    if (!UseMargins) return 0;
    return TopMargin_units != 0 ? TopMargin_units : Info.offsetY_units;
}

int32_t TvlPage::PrintRight() const {
    if (!UseMargins) return Info.paperWidth_units;
    return RightMargin_units != 0 ? Info.paperWidth_units - RightMargin_units
                                  : Info.offsetX_units + Info.printableWidth_units;
}

int32_t TvlPage::PrintBottom() const {
    int32_t bottom = Info.paperHeight_units;
    if (UseMargins)
        bottom = BottomMargin_units != 0 ? Info.paperHeight_units - BottomMargin_units
                                         : Info.offsetY_units + Info.printableHeight_units;
    // During a run the page footer is kept free at the bottom.
    if (DocumentMode == dmPrinting && PageLinks.PageFooterHeightUnits)
        bottom -= PageLinks.PageFooterHeightUnits(*this);
    return bottom;
}

}  // namespace vl
