#pragma once

#include <cstdint>
#include <initializer_list>

// Band types and band flags. A band object keeps its type in the low byte of FrameTyp and its
// flags in the Flags word; both travel in templates, so the numbers are fixed.
namespace vl {

inline constexpr int btReportTitle = 0;
inline constexpr int btReportSummary = 1;
inline constexpr int btPageHeader = 2;
inline constexpr int btPageFooter = 3;
inline constexpr int btMasterHeader = 4;
inline constexpr int btMasterData = 5;
inline constexpr int btMasterFooter = 6;
inline constexpr int btDetailHeader = 7;
inline constexpr int btDetailData = 8;
inline constexpr int btDetailFooter = 9;
inline constexpr int btSubDetailHeader = 10;
inline constexpr int btSubDetailData = 11;
inline constexpr int btSubDetailFooter = 12;
inline constexpr int btOverlay = 13;
inline constexpr int btColumnHeader = 14;
inline constexpr int btColumnFooter = 15;
inline constexpr int btGroupHeader = 16;
inline constexpr int btGroupFooter = 17;
inline constexpr int btCrossHeader = 18;
inline constexpr int btCrossData = 19;
inline constexpr int btCrossFooter = 20;
inline constexpr int btChild = 21;
inline constexpr int btNone = 22;

// BandFlags (the band object's Flags word).
inline constexpr uint16_t bfStretched = 0x1;
inline constexpr uint16_t bfFormNewPage = 0x2;
inline constexpr uint16_t bfPrintIfSubsetEmpty = 0x4;
inline constexpr uint16_t bfBreaked = 0x8;
inline constexpr uint16_t bfOnFirstPage = 0x10;
inline constexpr uint16_t bfOnLastPage = 0x20;
inline constexpr uint16_t bfRepeatHeader = 0x40;
inline constexpr uint16_t bfPrintChildIfInvisible = 0x80;

// A set of band types as bits 0 to 22, for the tables of which settings a band type offers.
using TvlBandTypeSet = uint32_t;

constexpr TvlBandTypeSet BandTypes(std::initializer_list<int> types) {
    TvlBandTypeSet set = 0;
    for (int type : types) set |= TvlBandTypeSet(1) << type;
    return set;
}

constexpr TvlBandTypeSet BandTypeRange(int first, int last) {
    TvlBandTypeSet set = 0;
    for (int type = first; type <= last; ++type) set |= TvlBandTypeSet(1) << type;
    return set;
}

constexpr bool InBandTypes(TvlBandTypeSet set, int type) {
    return type >= 0 && type <= btNone && (set >> type) & 1;
}

// The three data bands: the bands that walk a data source.
inline constexpr TvlBandTypeSet kDataBandTypes = BandTypes({btMasterData, btDetailData, btSubDetailData});
inline constexpr TvlBandTypeSet kAllBandTypes = BandTypeRange(btReportTitle, btNone);

}  // namespace vl
