#pragma once

#include <cstdint>

// The columns of a page as a run forms them and the designer draws them. The page's
// ColumnCount keeps what was read or set, so a template saves as it was loaded; what is used
// is bounded here to what fits the page.
namespace vl {

class TvlPage;

// ColumnCount (0 taken as 1), but no more than fit between the print limits at one layout
// unit each with their gaps.
int32_t ColumnsThatFit(const TvlPage &page);
// The width each of those columns gets, worked out in 64 bits.
int32_t FittingColumnWidth(const TvlPage &page);

}  // namespace vl
