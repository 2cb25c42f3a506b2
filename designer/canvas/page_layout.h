#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <memory>
#include <vector>

#include "engine/view/hit_test.h"
#include "platform/graphics/graphics_objects.h"

// The arithmetic of the page canvas without a widget: where the canvas stands in the page
// area, the z-order the designer keeps, and the handles and regions of the selection. All
// positions are layout units, which the canvas shows as pixels.
namespace vl {

class TvlSelection;
class TvlPage;
class TvlView;

// Distance of the canvas from the top and left of the page area, and the room kept after it.
inline constexpr int kPageMargin_px = 10;
// A right-aligned page keeps this far from the right edge of the page area.
inline constexpr int kRightPageGap_px = 11;
// An unlimited page is three page heights tall (margins are drawn for the first).
inline constexpr int kUnlimitedHeightPages = 3;

struct TvlPagePlacement {
    // The canvas's bounds inside the page area; on a dialog page the window's client area.
    QRect Bounds;
    // A dialog page's canvas fills its window; the bounds are then the window's client size.
    bool FillsWindow = false;
    // The size of the scrolled content of the page area: the canvas and the room around it.
    QSize ScrollRange;
};

// Where the canvas stands: clientSize is the page area's client size, pageSize_px the page's
// size in layout pixels, pagePosition the preference (3 left, 4 right, 5 centre).
TvlPagePlacement PlacePagePanel(QSize clientSize, QSize pageSize_px, int pagePosition, bool unlimitedHeight,
                                bool dialogPage);

// The page area as its scroll bars leave it: the viewport with no scroll bar shown, and the
// room each bar takes from it where it shows (0 for a bar drawn over the viewport).
struct TvlPageArea {
    QSize Viewport_px;
    int VerticalBar_px = 0;
    int HorizontalBar_px = 0;
};

struct TvlScrollBars {
    bool Vertical = false;
    bool Horizontal = false;
    bool operator==(const TvlScrollBars &) const = default;
};

// The scroll bars a scroll area shows for content of that size, as a scroll area whose bars show
// as needed decides: none where the content fits the viewport without them; else the bar of each
// side the content overflows, once the other bar's room is taken.
TvlScrollBars ScrollBarsFor(QSize content_px, const TvlPageArea &area);

// Where the canvas of a report page stands in a page area whose scroll bars come and go: placed
// for the viewport that the bars its own scroll range calls for leave. Placed for the bars shown
// now, a page that needs none after one that did (or the other way round) stood where the old
// bars left room until it was placed again.
TvlPagePlacement PlacePageInArea(const TvlPageArea &area, QSize pageSize_px, int pagePosition,
                                 bool unlimitedHeight);

// left <= right and top <= bottom.
rtl::TRect NormalizeRect(rtl::TRect rect);
// A negative width or height is made positive by moving the object's left or top edge.
void NormalizeViewBounds(TvlView &view);

// The union of the covered regions, 10-pixel margin included, of the page's selected objects.
QRegion BuildSelectionRegion(const TvlPage &page, const TvlSelection &selection);

// One handle as the canvas draws it: the designated corner of a multi-selection is teal.
struct TvlHandleDot {
    QPoint Point;
    bool Designated = false;
    bool operator==(const TvlHandleDot &) const = default;
};
// The handles of a selected object (none for an unselected one), given how many objects are
// selected and whether it is the designated object of the selection.
std::vector<TvlHandleDot> ObjectHandleDots(const TvlView &view, const TvlSelection &selection,
                                           bool designated);

}  // namespace vl
