#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_objects.h"

// The designer's selection: a SelectionMark on each object of the current page, and a count
// the window keeps in step with the marks. These helpers change the marks and return the count
// that goes with them, so a caller cannot forget to update it.
namespace vl {

class TvlBandView;
class TvlPage;
class TvlView;

// Index of the topmost (last) selected object; the last index of the page when nothing is
// selected (-1 for an empty page).
int TopSelectedIndex(const TvlPage &page);
// The first selected band object in list order; null when no band is selected.
TvlBandView *FindSelectedBand(const TvlPage &page);
// Whether a band of that band type is on the page.
bool PageHasBandType(const TvlPage &page, int bandType);
// The number of selected objects.
int CountSelected(const TvlPage &page);
// The selected objects in list order.
std::vector<TvlView *> SelectedObjects(const TvlPage &page);

// Every object unselected; returns the new count, 0.
int ClearSelection(TvlPage &page);
// Every object, bands too, selected; returns the number of objects.
int SelectAll(TvlPage &page);
// Every object that is not a band unselected; bands keep their mark. Returns 0: the count of
// the paste that follows starts from nothing, whatever bands stay marked.
int UnselectNonBands(TvlPage &page);

// The bounds of a multi-selection, which the mouse editing resizes proportionally.
struct TvlSelectionBounds {
    bool Valid = false;
    // Index on the page of the designated object: the one whose bottom-right corner carries
    // the resize handle.
    int DesignatedIndex = -1;
    int32_t OriginX = 10000;
    int32_t OriginY = 10000;
    // Origin to the designated object's bottom-right corner.
    rtl::TRect DragRect;
    rtl::TRect OldDragRect;
};

// The bounds of the selection, valid with two or more selected objects. Each selected object's
// SavedBounds takes its position and size. The designated object has the greatest right edge,
// then the greatest bottom edge; the first one found wins a full tie.
TvlSelectionBounds GetSelectionBounds(TvlPage &page, int selectedCount);

}  // namespace vl
