#pragma once

#include <cstdint>
#include <vector>

#include <QRegion>

// What one change of the design document tells its views. The document sends one notice per
// change, however many objects the change touched, so each view redraws or refills once.
namespace vl {

class TvlView;

// Bits of TvlChangeNotice::Parts.
inline constexpr uint8_t chObjects = 0x1;    // objects of the page changed, were added or went
inline constexpr uint8_t chPage = 0x2;       // the page itself: its size, type or options
inline constexpr uint8_t chSelection = 0x4;  // what is selected
inline constexpr uint8_t chPages = 0x8;      // the report's list of pages
inline constexpr uint8_t chModified = 0x10;  // the modified state
inline constexpr uint8_t chHistory = 0x20;   // the undo or redo steps
// What the DB fields window lists may have changed with: objects deleted or put back, properties
// edited. An insertion or a move leaves the lists as they were, and refilling them costs.
inline constexpr uint8_t chDataSources = 0x40;
// Another page of the report is shown, or the one shown was read anew: its objects are new ones.
inline constexpr uint8_t chPageShown = 0x80;

struct TvlChangeNotice {
    uint8_t Parts = 0;
    // The page the change was made on.
    int PageIndex = 0;
    // The objects that changed, as far as the change knows them; a view that cannot tell what
    // else moved takes the whole page.
    std::vector<TvlView *> Objects;
    // Page pixels to repaint; with HasRegion clear, the whole page.
    QRegion Region;
    bool HasRegion = false;
    // The change only moved or sized the objects: what the toolbars show of the selection (the
    // commands, the format) stays as it was, and only the inspector and the status follow.
    bool PlacesOnly = false;

    bool Has(uint8_t part) const { return (Parts & part) != 0; }
    // Takes in what another notice of the same change says.
    void Merge(const TvlChangeNotice &other);
};

}  // namespace vl
