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

inline rtl::TMemoryStream StreamOf(const std::vector<uint8_t> &bytes) {
    return rtl::TMemoryStream(bytes);
}

inline bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace imaging_test
