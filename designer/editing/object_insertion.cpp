/*
 * Computes the geometry of newly inserted objects. DefaultObjectSize supplies the text-object size
 * that InsertPreviewRect uses for the click preview and NewObjectBounds uses for clicks on either
 * kind of page. BandBaseName builds a band's name and LineBounds makes a dragged line's extents
 * positive. Every function is a pure calculation on its arguments.
 */
#include "designer/editing/object_insertion.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/view/view.h"

namespace vl {

void DefaultObjectSize(int gridStep, int fontSize, int &width, int &height) {
    // The font checks come after the grid choice and override its height: grid 18 with font 14
    // gives 108 x 24; grid 8 with font 12 gives 96 x 20.
    width = gridStep == 18 ? 108 : 96;
    height = gridStep == 18 ? 18 : 20;
    if (fontSize == 12 || fontSize == 13) height = 20;
    if (fontSize >= 14 && fontSize <= 16) height = 24;
}

rtl::TRect InsertPreviewRect(int x, int y, int gridStep, int fontSize, bool band, int canvasWidth) {
    int width = 0;
    int height = 0;
    DefaultObjectSize(gridStep, fontSize, width, height);
    if (band) width = canvasWidth;
    return {x, y, x + width, y + height};
}

TvlLayoutRect NewObjectBounds(const rtl::TRect &rect, const TvlInsertPlace &place) {
    // Normalising first lets the drag run in any direction.
    rtl::TRect drawn{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                     std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
    // Only an extent of exactly zero counts as a click; a one-pixel drag keeps its drawn size.
    if (drawn.Width() == 0 || drawn.Height() == 0) {
        if (!place.DialogPage) {
            drawn = InsertPreviewRect(drawn.Left, drawn.Top, place.GridStep, place.FontSize,
                                      place.BandType >= 0, place.CanvasWidth);
        } else {
            int width = kPlainObjectSize_px;
            int height = kPlainObjectSize_px;
            if (place.TextObject) {
                DefaultObjectSize(place.GridStep, place.FontSize, width, height);
            } else if (place.OwnWidth != 0 || place.OwnHeight != 0) {
                width = place.OwnWidth;
                height = place.OwnHeight;
            }
            drawn.Right = drawn.Left + width;
            drawn.Bottom = drawn.Top + height;
        }
    }
    // A class size replaces the drawn one unless both of its extents are 0; if only one is set,
    // the other keeps its 0.
    TvlLayoutRect bounds{drawn.Left, drawn.Top, place.OwnWidth, place.OwnHeight};
    if (place.OwnWidth == 0 && place.OwnHeight == 0) {
        bounds.Width = drawn.Width();
        bounds.Height = drawn.Height();
    }
    // Example: canvas 500 leaves room for 490; a cross band 495 wide gets width 40.
    if (IsCrossBandType(place.BandType) && bounds.Width > place.CanvasWidth - kCrossBandMargin_px)
        bounds.Width = kNarrowCrossBandWidth_px;
    return bounds;
}

std::string BandBaseName(const std::string &bandTypeName) {
    std::string name = bandTypeName;
    const size_t blank = name.find(' ');
    if (blank == std::string::npos) return name;
    // After the erase, index blank holds the letter that followed the blank; the size check covers
    // a name ending in a blank.
    name.erase(blank, 1);
    if (blank < name.size())
        name[blank] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[blank])));
    return name;
}

TvlLayoutRect LineBounds(const rtl::TRect &dragRect) {
    TvlLayoutRect bounds{dragRect.Left, dragRect.Top, dragRect.Right - dragRect.Left,
                         dragRect.Bottom - dragRect.Top};
    // Example: a drag from (100, 50) to (40, 60) gives width 60 and height 10; since 60 > 10 the
    // line starts at x 40, giving bounds (40, 50, 60, 10).
    if (bounds.Width < 0) {
        bounds.Width = -bounds.Width;
        if (bounds.Width > std::abs(bounds.Height)) bounds.Left = dragRect.Right;
    }
    if (bounds.Height < 0) {
        bounds.Height = -bounds.Height;
        if (bounds.Height > std::abs(bounds.Width)) bounds.Top = dragRect.Bottom;
    }
    return bounds;
}

}  // namespace vl
