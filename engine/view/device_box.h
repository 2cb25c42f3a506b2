#pragma once

#include <cstdint>

#include "platform/graphics/graphics_objects.h"

// Where one object lands on one device. Drawing converts the object's layout rectangle, gaps
// and frame width to the zoom and shift of the drawing into this box and draws from it; the
// object's own fields stay in layout units, so a drawing that fails half-way, or one on the
// printer at 333 %, leaves nothing of its device pixels in the template.
namespace vl {

// An object's rectangle in layout units, as it is drawn: its own fields, except a line, which
// keeps one direction (a band is drawn at its fields, which its page keeps across the sheet).
struct TvlLayoutRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TvlLayoutRect &) const = default;
};

// The scale of one drawing: layout units times the zoom, plus the shift in device pixels.
struct TvlDrawScale {
    double ZoomX = 1.0;
    double ZoomY = 1.0;
    int32_t ShiftX_px = 0;
    int32_t ShiftY_px = 0;
};

// What the drawing code needs of an object besides its rectangle.
struct TvlFrameLook {
    int32_t GapX_units = 0;
    int32_t GapY_units = 0;
    float FrameWidth_px = 1.0f;  // at 100 %
    uint16_t FrameTyp = 0;
};

struct TvlDeviceBox {
    // Left, top, width and height in device pixels.
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // The right and bottom edge before rounding: (x + dx) * zoom + shift.
    double Right = 0;
    double Bottom = 0;
    // The gaps between frame and text, widened by the part of the frame line inside the object.
    int GapX = 0;
    int GapY = 0;
    float FrameWidth = 1.0f;
    uint16_t FrameTyp = 0;
    // The scale the box was made at (1 in the designer, whatever the caller asked).
    double ZoomX = 1.0;
    double ZoomY = 1.0;
    // The rectangle inside the frame lines, right and bottom exclusive.
    rtl::TRect DrawRect;

    int RoundedRight() const;
    int RoundedBottom() const;
};

// Converts a layout rectangle and its frame to device pixels. Rounding takes halves to the
// even neighbour; coordinates are held within a billion pixels, whatever a damaged file or a
// script put into the fields.
TvlDeviceBox ScaleToDevice(const TvlLayoutRect &rect, const TvlFrameLook &look, const TvlDrawScale &scale);

// Rounds a device coordinate, halves to even, held within a billion pixels; NaN gives 0.
int RoundDevicePx(double value);

}  // namespace vl
