#pragma once

#include <QRectF>
#include <cstdint>

#include "platform/imaging/wmf_context.h"
#include "platform/imaging/wmf_emf_writer.h"

// The device units of the enhanced metafile a replay writes, and its header's frame.
//
// The device units are the logical units of the reference window, the window in effect after the
// last record, and the frame is that window the right way round (a window of negative height has
// its origin at the frame's top as well: GDI draws onto a target of positive extents). The old
// metafile's viewport is in its own device's units; the reference viewport covers the frame, so
// every viewport maps into the frame's units by the same scale, and one the metafile never sets
// cancels out.
namespace rtl::wmf {

// The nearest 32-bit value, the ends of the range for anything beyond.
int32_t ClampToInt32(double value);

class TDeviceFrame {
public:
    explicit TDeviceFrame(const TMapping &reference);

    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Whether the bounds can be given in the header's 32-bit fields.
    bool FitsInt32() const;
    // The frame in device units.
    QRectF Frame() const { return QRectF(left_, top_, width_, height_); }
    // The viewport of the old metafile's device units in the frame's units. An extent is never
    // 0, which would map everything onto a line: a tiny one stays one unit.
    TPoint32 ViewportOrg(TPoint32 org) const;
    TPoint32 ViewportExt(TPoint32 ext) const;

    // The header's fields: the bounds (the frame, inclusive), the frame in hundredths of a
    // millimetre for the box of the placeable header (boxWidth x boxHeight logical units at
    // unitsPerInch), and a reference device of the frame's device units on that size.
    TEmfHeaderFields Header(int boxWidth, int boxHeight, int unitsPerInch, uint16_t handles) const;

private:
    double left_, top_, width_, height_;
    double viewLeft_, viewTop_, scaleX_, scaleY_;
};

}  // namespace rtl::wmf
