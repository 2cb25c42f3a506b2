#pragma once

#include <string>

#include "engine/view/device_box.h"
#include "platform/graphics/graphics_objects.h"

// What a new object on the page takes: its size before the user gives it one, its place from
// the rectangle drawn, a band's base name and a line's bounds from its start and end points.
namespace vl {

// The drag of a DB field from the DB fields window onto the page carries the field's name as
// UTF-8 under this type.
inline constexpr char kFieldMimeType[] = "application/x-vl-db-field";

// Objects toolbar modes (the Tag of the down button).
inline constexpr int kInsertSelect = -1;
inline constexpr int kInsertText = 0;
inline constexpr int kInsertPicture = 1;
inline constexpr int kInsertBand = 2;
inline constexpr int kInsertSubReport = 3;
inline constexpr int kInsertLine = 4;
// Add-in buttons carry this plus their row in the add-in table.
inline constexpr int kInsertAddInBase = 10;

// An object drawn or dropped with no size that has none of its own.
inline constexpr int kPlainObjectSize_px = 36;
// A cross band wider than the canvas (less this margin) would cover the whole page: it is made
// this narrow instead.
inline constexpr int kCrossBandMargin_px = 10;
inline constexpr int kNarrowCrossBandWidth_px = 40;

// The default size of a new text object: 96 x 20, or 108 x 18 on grid 18; fonts of 12 to 16
// points need a height of 20 or 24.
void DefaultObjectSize(int gridStep, int fontSize, int &width, int &height);

// The rectangle the insert preview shows with its top-left at (x, y): the default object size,
// as wide as the canvas for a band. A click without a drag on a report page inserts this.
rtl::TRect InsertPreviewRect(int x, int y, int gridStep, int fontSize, bool band, int canvasWidth);

// Where a new object goes.
struct TvlInsertPlace {
    bool DialogPage = false;
    bool TextObject = false;
    // The band type of a new band, -1 for any other object.
    int BandType = -1;
    int GridStep = 8;
    int FontSize = 10;
    int CanvasWidth = 0;
    // The size the object's class gives a new instance (0 x 0 for most).
    int OwnWidth = 0;
    int OwnHeight = 0;
};

// The bounds of a new object drawn as `rect` (any corner order). A rectangle with no width or
// no height is a click: on a report page the object takes the preview's rectangle; on a dialog
// page, which shows no preview, a text object takes the default size, another object its own
// size or 36 x 36. An object whose class gives it a size keeps that size; a cross band wider
// than the canvas gets width 40.
TvlLayoutRect NewObjectBounds(const rtl::TRect &rect, const TvlInsertPlace &place);

// The base name of a new band: its type's name with the first blank removed and the letter
// after it upper-cased ("Subdetail footer" gives SubdetailFooter).
std::string BandBaseName(const std::string &bandTypeName);

// A line drawn from dragRect's top-left (start) to its bottom-right (end). Extents come out
// positive; where a negative extent is the larger one the line starts at the end point on that
// axis, since a line is drawn along its larger extent from its top-left.
TvlLayoutRect LineBounds(const rtl::TRect &dragRect);

}  // namespace vl
