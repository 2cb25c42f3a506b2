#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

// The Windows bitmap formats: the BMP file (a 14-byte file header before a device-independent
// bitmap) and the device-independent bitmap alone, as icons hold it. Read: 1, 4 and 8 bits
// with a colour table (also run-length encoded 4 and 8 bits), 16 and 32 bits with or without
// bit-field masks, and 24 bits, bottom-up and top-down rows, the old 12-byte core header and
// the 40 to 124-byte info headers. Written: 24-bit BMP files.
namespace rtl {

// Raises EInvalidGraphic for data that is not a bitmap or ends before its rows. A bitmap of
// width or height 0 gives a null image.
QImage DecodeBmpFile(const uint8_t *data, std::size_t size);

// The device-independent bitmap at data (info header first). An icon's bitmap holds the
// colour rows and then a one-bit transparency mask, and its header counts both in its height;
// with iconImage the mask (or the 32-bit alpha channel) makes the transparent pixels.
// pixelOffset is where the rows start, counted from data; 0 means right after the colour table.
QImage DecodeDib(const uint8_t *data, std::size_t size, std::size_t pixelOffset, bool iconImage);

// The image as a 24-bit BMP file at 96 dpi; transparent pixels become white.
std::vector<uint8_t> EncodeBmpFile(const QImage &image);

}  // namespace rtl
