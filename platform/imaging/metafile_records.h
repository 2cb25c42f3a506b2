#pragma once

#include <cstdint>
#include <vector>

#include <QRectF>

// The records of a metafile made ready for the SVG converter, which plays enhanced metafiles
// only. Both functions check every record's size against the bytes there (through libuemf)
// before reading it, and every count and offset the converter reads in it against the record,
// and raise EInvalidGraphic naming the record that does not fit.
namespace rtl {

struct TDrawableMetafile {
    std::vector<uint8_t> Emf;  // an enhanced metafile
    // The part of the converted picture that is the metafile's own extent: its frame for an
    // enhanced metafile, its window for an old one, in the converter's SVG units (device
    // units with the origin moved to the header's bounds).
    QRectF Frame;
};

// An enhanced metafile as it is, except that pens made by EMR_CREATEPEN become the same pens
// made by EMR_EXTCREATEPEN, whose width the converter honours; text given by glyph numbers
// becomes the characters the glyphs show in its font; the header gives no description or
// pixel format; records that draw nothing and that the converter would read past (comments,
// Beziers without points, small text without characters, blits without a bitmap header) are
// left out; and brush patterns are handed on at one size.
TDrawableMetafile DrawableFromEmf(const std::vector<uint8_t> &emf);

// A placeable Windows metafile replayed into an enhanced metafile record by record: the same
// drawing in the same logical units, with the window (or, without one, the placeable box) as
// frame. Text is decoded by the code page of its font's character set (GB2312 as CP936,
// others as Latin-1). Records that draw nothing on paper (palettes, escapes, regions) are left
// out.
TDrawableMetafile DrawableFromWmf(const std::vector<uint8_t> &wmf);

}  // namespace rtl
