#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The z-order of a page's objects: the list order is the drawing order, index 0 lowest. Bands
// stay below everything else, so that a text object sent to the back is still drawn over its
// band.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlView;

// Bands below everything else: all bands first in their order, the first overlay band at 0,
// the cross bands (cross header, data, footer) at the end of the band block in their order.
// The other objects keep their order above the bands.
void SortPageObjects(std::vector<std::unique_ptr<TvlView>> &objects);

// Whether the selected object may change its place in the z-order: lock 0x8 (move) and
// restriction 0x20 (no move) keep it where it is.
bool MayReorder(uint16_t lockFlags, uint16_t restrictions);

// Whether any selected object of the page may change its place.
bool SelectionMayReorder(const TvlPage &page, const TvlSelection &selection, uint16_t lockFlags);

// Every selected object that may move goes on top (BringToFront) or to the bottom
// (SendToBack), keeping the relative order of the moved objects; then the bands are put below
// again.
void BringToFront(TvlPage &page, const TvlSelection &selection, uint16_t lockFlags);
void SendToBack(TvlPage &page, const TvlSelection &selection, uint16_t lockFlags);

}  // namespace vl
