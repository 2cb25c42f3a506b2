#include <algorithm>
#include <cstdint>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/page/page_links.h"

// The printing limits of a page in layout units. With margins off the page covers the whole
// sheet. With margins on, a margin of 0 means "as far as the printer reaches": the limit is
// then the edge of the printable area (Info's offsets and printable size), so a template made
// for one printer still prints inside another's reach.
//
// Margins and paper sizes out of all reason (a damaged file, a script) are summed in 64 bits
// and the limits held within a billion units either way, so that the widths callers work out
// from two limits still fit an int.
namespace vl {

namespace {

constexpr int64_t kFarUnits = 1'000'000'000;

int32_t ClampUnits(int64_t value) {
    return static_cast<int32_t>(std::clamp(value, -kFarUnits, kFarUnits));
}

}  // namespace

int32_t TvlPage::PrintLeft() const {
    if (!UseMargins) return 0;
    return ClampUnits(LeftMargin_units != 0 ? LeftMargin_units : Info.offsetX_units);
}

int32_t TvlPage::PrintTop() const {
    if (!UseMargins) return 0;
    return ClampUnits(TopMargin_units != 0 ? TopMargin_units : Info.offsetY_units);
}

int32_t TvlPage::PrintRight() const {
    if (!UseMargins) return ClampUnits(Info.paperWidth_units);
    return ClampUnits(RightMargin_units != 0 ? int64_t(Info.paperWidth_units) - RightMargin_units
                                             : int64_t(Info.offsetX_units) + Info.printableWidth_units);
}

int32_t ColumnsThatFit(const TvlPage &page) {
    const int64_t asked = page.ColumnCount > 0 ? page.ColumnCount : 1;
    const int64_t width = int64_t(page.PrintRight()) - page.PrintLeft();
    // n columns of one unit need n + (n - 1) x gap units; overlapping columns (a negative
    // gap) are counted as touching ones.
    const int64_t gap = std::max<int64_t>(page.ColumnGap_units, 0);
    const int64_t fit = std::max<int64_t>((width + gap) / (1 + gap), 1);
    return static_cast<int32_t>(std::min(asked, fit));
}

int32_t FittingColumnWidth(const TvlPage &page) {
    const int64_t columns = ColumnsThatFit(page);
    return ClampUnits((int64_t(page.PrintRight()) - page.PrintLeft() - (columns - 1) * page.ColumnGap_units) /
                      columns);
}

int32_t TvlPage::PrintBottom() const {
    int64_t bottom = Info.paperHeight_units;
    if (UseMargins)
        bottom = BottomMargin_units != 0 ? int64_t(Info.paperHeight_units) - BottomMargin_units
                                         : int64_t(Info.offsetY_units) + Info.printableHeight_units;
    // During a run the page footer is kept free at the bottom.
    if (DocumentMode == dmPrinting && PageLinks.PageFooterHeightUnits)
        bottom -= PageLinks.PageFooterHeightUnits(*this);
    return ClampUnits(bottom);
}

}  // namespace vl
