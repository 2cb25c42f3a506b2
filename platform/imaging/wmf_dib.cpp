#include "platform/imaging/wmf_dib.h"

#include <algorithm>
#include <cstring>

#include "platform/imaging/wmf_record_reader.h"

namespace rtl::wmf {

namespace {

// The header sizes: the old core header, then the info header and its longer versions.
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
// Compressions after an info header of 40 bytes that put their masks between it and the table.
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;

template <typename T>
void Store(std::vector<uint8_t> &bytes, T value) {
    const auto *p = reinterpret_cast<const uint8_t *>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
}

uint64_t TableEntries(uint16_t bitCount, uint32_t colorsUsed) {
    if (colorsUsed != 0) return colorsUsed;
    return bitCount >= 1 && bitCount <= 8 ? uint64_t{1} << bitCount : 0;
}

}  // namespace

bool IsDibHeader(const uint8_t *p, std::size_t size) {
    if (size < 4) return false;
    switch (LoadField<uint32_t>(p)) {
        case kCoreHeaderBytes:
        case kInfoHeaderBytes:
        case 52:   // with the colour masks
        case 56:   // with the alpha mask too
        case 64:   // OS/2's second version
        case 108:  // version 4
        case 124:  // version 5
            return true;
        default:
            return false;
    }
}

TDibParts SplitDib(const uint8_t *dib, std::size_t size) {
    if (size < 4) throw ERecordDamaged("is damaged: its bitmap's header lies outside it");
    const uint32_t headerBytes = LoadField<uint32_t>(dib);
    const bool core = headerBytes == kCoreHeaderBytes;
    if (!core && headerBytes < kInfoHeaderBytes)
        throw ERecordDamaged("is damaged: its bitmap's header has no known size");
    if (headerBytes > size) throw ERecordDamaged("is damaged: its bitmap's header lies outside it");
    TDibParts parts;
    uint64_t infoBytes = headerBytes;
    if (core) {
        parts.BitCount = LoadField<uint16_t>(dib + 10);
        infoBytes += 3 * TableEntries(parts.BitCount, 0);
    } else {
        parts.BitCount = LoadField<uint16_t>(dib + 14);
        const uint32_t compression = LoadField<uint32_t>(dib + 16);
        if (headerBytes == kInfoHeaderBytes && compression == kBitFields) infoBytes += 12;
        if (headerBytes == kInfoHeaderBytes && compression == kAlphaBitFields) infoBytes += 16;
        infoBytes += 4 * TableEntries(parts.BitCount, LoadField<uint32_t>(dib + 32));
    }
    if (infoBytes > size) throw ERecordDamaged("is damaged: its bitmap's colour table lies outside it");
    parts.InfoBytes = static_cast<std::size_t>(infoBytes);
    parts.BitsBytes = size - parts.InfoBytes;
    return parts;
}

std::vector<uint8_t> MonochromeDib(int width, int height, std::size_t rowBytes, const uint8_t *bits) {
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
    std::vector<uint8_t> dib;
    dib.reserve(kInfoHeaderBytes + 8 + imageBytes);
    Store<uint32_t>(dib, kInfoHeaderBytes);
    Store<int32_t>(dib, width);
    Store<int32_t>(dib, height);
    Store<uint16_t>(dib, 1);  // planes
    Store<uint16_t>(dib, 1);  // bits a pixel
    Store<uint32_t>(dib, 0);  // uncompressed
    Store<uint32_t>(dib, static_cast<uint32_t>(imageBytes));
    Store<int32_t>(dib, 0);
    Store<int32_t>(dib, 0);
    Store<uint32_t>(dib, 2);  // colours used
    Store<uint32_t>(dib, 0);
    Store<uint32_t>(dib, 0x00000000);  // black
    Store<uint32_t>(dib, 0x00FFFFFF);  // white
    // A device-independent bitmap's rows go from the bottom up, each padded to four bytes.
    const std::size_t copied = std::min(rowBytes, stride);
    for (int row = height - 1; row >= 0; --row) {
        const uint8_t *source = bits + static_cast<std::size_t>(row) * rowBytes;
        dib.insert(dib.end(), source, source + copied);
        dib.insert(dib.end(), stride - copied, 0);
    }
    return dib;
}

}  // namespace rtl::wmf
