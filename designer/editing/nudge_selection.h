#pragma once

#include <cstdint>
#include <vector>

#include "engine/view/device_box.h"

// The arrow keys on the selection: a one-pixel move or resize, and the walk to the nearest
// object on one side of a single selected object (which Alt turns into a move up to it).
namespace vl {

class TvlSelection;
class TvlView;

// Moves the views by (h, v), or with `resize` grows them by (h, v). A view that may not be
// resized (lock 0x4, restriction 0x10) moves instead; one that may not be moved (lock 0x8,
// restriction 0x20) stays. A size never goes below 0: a saved negative size breaks the
// template.
void NudgeViews(const std::vector<TvlView *> &views, int h, int v, bool resize, uint16_t lockFlags);

enum class TvlWalkDirection { Left, Right, Up, Down };

// No candidate on that side scores this or more.
inline constexpr int kNoWalkScore = 10000;

// How far `candidate` lies from `selected` in the direction: the gap across the direction plus
// the distance along it. kNoWalkScore and more when it is not on that side.
int WalkScore(const TvlLayoutRect &selected, const TvlLayoutRect &candidate, TvlWalkDirection direction);

// The index in `objects` of the nearest object that is neither selected nor a band: the
// smallest score below kNoWalkScore, the first in list order among equals; -1 for none.
int NearestObjectIndex(const std::vector<TvlView *> &objects, const TvlView &selected,
                       const TvlSelection &selection, TvlWalkDirection direction);

// Where `selected` goes when moved up to `target` in the direction; its own place when the two
// already overlap on that side.
TvlLayoutRect TouchPosition(const TvlLayoutRect &selected, const TvlLayoutRect &target,
                            TvlWalkDirection direction);

}  // namespace vl
