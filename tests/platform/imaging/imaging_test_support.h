#pragma once

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/stream.h"

// Byte builders for hand-made picture files and small helpers shared by the imaging tests.
namespace imaging_test {

class Bytes {
public:
    Bytes &u8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes &u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes &u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes &i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes &raw(const std::vector<uint8_t> &bytes) {
        data.insert(data.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes &zeros(std::size_t count) {
        data.insert(data.end(), count, 0);
        return *this;
    }
    std::size_t size() const { return data.size(); }

    std::vector<uint8_t> data;
};

// A 40-byte info header.
inline Bytes InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                        uint32_t colorsUsed = 0) {
    Bytes b;
    b.u32(40).i32(width).i32(height).u16(1).u16(bitCount).u32(compression).u32(0).i32(3780).i32(3780);
    b.u32(colorsUsed).u32(0);
    return b;
}

// A BMP file: file header, then dib (header, table, masks) and the rows.
inline std::vector<uint8_t> BmpFile(const Bytes &dib, const Bytes &rows) {
    Bytes b;
    const uint32_t offBits = static_cast<uint32_t>(14 + dib.size());
    b.u8('B').u8('M').u32(static_cast<uint32_t>(offBits + rows.size())).u32(0).u32(offBits);
    b.raw(dib.data).raw(rows.data);
    return b.data;
}

// A rectangle as a metafile header stores it: left, top, right, bottom.
struct Box {
    int32_t left, top, right, bottom;
};

// An enhanced metafile of only its header and end record, with these bounds (device units)
// and frame (hundredths of a millimetre); no reference device, so 96 pixels per inch.
inline std::vector<uint8_t> EmfWithBounds(Box bounds, Box frame) {
    Bytes b;
    b.u32(1).u32(108).i32(bounds.left).i32(bounds.top).i32(bounds.right).i32(bounds.bottom);
    b.i32(frame.left).i32(frame.top).i32(frame.right).i32(frame.bottom).u32(0x464D4520);
    b.zeros(108 - b.size());
    b.u32(14).u32(20).zeros(12);  // end-of-file record
    return b.data;
}

// An enhanced metafile of 96 x 48 pixels, whose frame is 2540 x 1270 hundredths of a millimetre.
inline std::vector<uint8_t> Emf() {
    return EmfWithBounds({0, 0, 95, 47}, {0, 0, 2540, 1270});
}

// A placeable metafile of a 1440 x 720 box at 1440 units per inch: the placeable header (with
// a checksum one bit off unless `goodChecksum`), the metafile header, which gives the file's
// size in words, and the records.
inline std::vector<uint8_t> PlaceableWmf(uint32_t sizeWords, const Bytes &records, bool goodChecksum = true) {
    Bytes b;
    b.u32(0x9AC6CDD7).u16(0).u16(0).u16(0).u16(1440).u16(720).u16(1440).u32(0);
    uint16_t sum = 0;
    for (std::size_t i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(b.data[i] | (b.data[i + 1] << 8));
    b.u16(goodChecksum ? sum : sum ^ 1);
    b.u16(1).u16(9).u16(0x300).u32(sizeWords).u16(0).u32(0).u16(0);
    return b.raw(records.data).data;
}

inline rtl::TMemoryStream StreamOf(const std::vector<uint8_t> &bytes) {
    return rtl::TMemoryStream(bytes);
}

inline bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace imaging_test
