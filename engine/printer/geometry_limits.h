#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/printer/page_info.h"
#include "engine/printer/paper_table.h"

// How far positions and sizes read from a file may reach. No paper is longer than the
// longest one of the paper table; a hundred times that holds every object a page can show,
// with room for objects parked off the page. Geometry beyond it comes only from damaged or
// hostile files, and would make drawing and page forming leave the range of int (a text a
// billion units tall is a million pages).
namespace vl {

constexpr int32_t LongestPaperSide_mm10() {
    int32_t longest = 0;
    for (const TPaperInfo &paper : kPaperTable)
        longest = std::max({longest, paper.width_mm10, paper.height_mm10});
    return longest;
}

inline constexpr int32_t kMaxGeometry_units =
    static_cast<int32_t>(100.0 * LongestPaperSide_mm10() * kLayoutUnitsPerInch / 254.0);
static_assert(kMaxGeometry_units > 400000 && kMaxGeometry_units < 1000000);

// A position or size as read from a file, kept within the limits above.
constexpr int32_t ClampGeometry(int32_t units) {
    return std::clamp(units, -kMaxGeometry_units, kMaxGeometry_units);
}

// Positions and heights a run works out (sums of band heights, stretched texts, shifts) are
// summed in 64 bits and held within a billion units either way, as the page limits are: a
// script may still set any value, and the results must stay in int.
inline constexpr int64_t kFarUnits = 1'000'000'000;

constexpr int32_t ClampRunUnits(int64_t units) {
    return static_cast<int32_t>(std::clamp(units, -kFarUnits, kFarUnits));
}

}  // namespace vl
