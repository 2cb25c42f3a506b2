#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bitmaps of an old metafile's records as an enhanced metafile's records carry them: a
// device-independent bitmap is handed on as it is, split where its bits start; the monochrome
// device-dependent bitmap of an old pattern brush becomes a device-independent one.
namespace rtl::wmf {

// A device-independent bitmap: its header with the masks and the colour table after it, then
// the bits, which are whatever the record holds after them (the player's decoder checks them
// against the header).
struct TDibParts {
    std::size_t InfoBytes = 0;
    std::size_t BitsBytes = 0;
    uint16_t BitCount = 0;
};

// The parts of the bitmap in the size bytes at dib. Every bit depth and compression is taken;
// raises ERecordDamaged when the header is of no known size or it or the colour table does not
// lie within size.
TDibParts SplitDib(const uint8_t *dib, std::size_t size);

// Whether the bytes at p start with a device-independent bitmap's header (its size field holds
// one of the header sizes) rather than an old Bitmap16, whose first field is a type of 0 and
// whose width follows.
bool IsDibHeader(const uint8_t *p, std::size_t size);

// A monochrome device-dependent bitmap (rows of rowBytes, top row first) as a packed
// device-independent bitmap of one bit a pixel: black for 0, white for 1 (as a monochrome
// pattern brush draws them, the player takes the colours from the drawing's text and background
// colours instead). width and height are at least 1, and rowBytes holds a row.
std::vector<uint8_t> MonochromeDib(int width, int height, std::size_t rowBytes, const uint8_t *bits);

}  // namespace rtl::wmf
