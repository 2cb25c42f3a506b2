#pragma once

#include <functional>
#include <string>

#include "platform/format_settings.h"
#include "platform/graphics/graphics_objects.h"

// What the designer's status bar says: the object text of its third panel and the texts of
// the position box, worked out without the window. Positions and sizes are layout pixels;
// the box shows them in pixels ("10;20") or in the display units ("2.78; 5.56").
namespace vl {

class TvlSelection;
class TvlPage;

// "x;y" as integers in pixels; in millimetres or inches each value converted, with two
// decimals and the settings' decimal separator, joined by "; ".
std::string PositionText(int x_px, int y_px, int units,
                         const rtl::FormatSettings &settings = rtl::DefaultFormatSettings());
// The scale of a picture shown in a box of that size: "% " + width x 100 div picture width +
// "," + the same for the height ("% 200,100"). Empty for an empty picture.
std::string PictureScaleText(int width_px, int height_px, int pictureWidth_px, int pictureHeight_px);
// The scale of a multi-selection being resized: the bounds now over the bounds at the start,
// each factor x 100 to the nearest integer; a factor over a start of no extent is 0.
std::string SelectionScaleText(const rtl::TRect &bounds, const rtl::TRect &startBounds);

// The smallest left and top edges of the selected objects, each 10000 with nothing selected.
void StatusPosition(const TvlPage *page, const TvlSelection &selection, int &x_px, int &y_px);
// The third panel: empty unless exactly one object is selected; then its name, for a band
// followed by ": " and its band-type name, for another object whose text has a line by ": "
// and that first line.
std::string ObjectStatusText(const TvlPage *page, const TvlSelection &selection);

// What the position box shows besides its position symbol.
struct TvlPositionBoxState {
    int Units = 0;
    // A rectangle being dragged (an insertion, a rubber band, a line) or, with nothing selected
    // in select or line mode, the mouse position in its top-left.
    bool ShowDragRect = false;
    rtl::TRect DragRect;
    // The bounds of a multi-selection now and when its resize started.
    bool SelectionBoundsValid = false;
    rtl::TRect SelectionRect;
    rtl::TRect OldSelectionRect;
    // The canvas is in select or line mode.
    bool PointerMode = true;
};

struct TvlPositionBoxTexts {
    bool SizeSymbol = true;
    std::string Position;  // at kPositionTextX_px
    std::string Size;      // at the layout's SizeTextX_px
    std::string Scale;     // at its ScaleTextX_px
};

TvlPositionBoxTexts PositionBoxTexts(const TvlPage *page, const TvlSelection &selection,
                                     const TvlPositionBoxState &state,
                                     const rtl::FormatSettings &settings = rtl::DefaultFormatSettings());

// Where the position box draws its position text, after the position symbol at x 2.
inline constexpr int kPositionTextX_px = 20;

// Where the position box draws the rest, and how wide the status panel under it is. The
// defaults are the narrowest layout.
struct TvlPositionBoxLayout {
    int SizeSymbolX_px = 92;
    int SizeTextX_px = 110;
    int ScaleTextX_px = 170;
    int PanelWidth_px = 230;
};

// The width of a text in the box's font, in pixels.
using TvlTextWidth = std::function<int(const std::string &text)>;

// The layout in which the widest position and size the units can show (a corner and the size
// of the longest paper) stay whole: the size symbol and texts move right as far as the position
// text needs, the scale text as far as the size text needs, and the panel widens by as much.
// Never narrower than the defaults, whose room was measured for a smaller font.
TvlPositionBoxLayout PositionBoxLayout(int units, const TvlTextWidth &textWidth_px,
                                       const rtl::FormatSettings &settings = rtl::DefaultFormatSettings());

}  // namespace vl
