/*
 * Reads Windows device-independent bitmaps into QImage and writes 24-bit BMP files. DecodeDib
 * drives the read. ReadHeader turns the core or info header into a DibHeader and refuses depths
 * and compressions it cannot draw. ReadColorTable reads the palette for 8 bits and below. The
 * bytes that remain are checked against the header's claims before the image is allocated, and
 * DecodeRows or DecodeRle fills it. ApplyIconMask or an alpha check finishes the image.
 * DecodeBmpFile strips the 14-byte file header first. EncodeBmpFile flattens onto white and writes
 * bottom-up rows.
 */
#include "platform/imaging/bmp_codec.h"

#include <QPainter>
#include <bit>
#include <cstring>
#include <string>

#include "platform/imaging/graphic.h"

namespace rtl {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV3HeaderSize = 56;  // the first with an alpha mask

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;

// 96 dots per inch is 96 / 0.0254 ≈ 3779.5 dots per metre; this value goes on every decoded image
// and into every encoded file.
constexpr int kDotsPerMeterAt96Dpi = 3780;

// A run of two bytes paints at most 255 pixels, so an encoder's stream of any picture holds
// at least a byte per 128 pixels. Deltas and an early end leave pixels unpainted more cheaply,
// but a stream claiming more than twice that is refused before the claimed picture is
// allocated: a few bytes must not make a quarter of a gigabyte of image.
constexpr int64_t kMaxRlePixelsPerByte = 256;

// Little-endian reads with no bounds check; each caller makes sure the bytes lie inside the buffer
// first.
uint16_t U16(const uint8_t *p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t *p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Every decoding error leaves through here as EInvalidGraphic, with the format named at the front
// of the message.
[[noreturn]] void Fail(const std::string &message) {
    throw EInvalidGraphic("Bitmap: " + message);
}

// One colour channel described by a bit mask, widened to 8 bits.
struct Channel {
    uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    // Shift is the mask's lowest set bit and Bits the number of set bits; mask 0x03E0 gives Shift
    // 5 and Bits 5.
    explicit Channel(uint32_t mask = 0) : Mask(mask) {
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Bits = std::popcount(mask >> Shift);
    }
    // A channel of 8 bits or more keeps its top 8 bits; a narrower one is scaled to 0..255, so a
    // 5-bit 31 gives 255 and 16 gives 16*255/31 = 131. A zero mask reads 0.
    int Of(uint32_t value) const {
        if (Bits == 0) return 0;
        const uint32_t v = (value & Mask) >> Shift;
        if (Bits >= 8) return static_cast<int>(v >> (Bits - 8));
        return static_cast<int>(v * 255 / ((1u << Bits) - 1));
    }
};

// The fields both header forms share, filled by ReadHeader, so the decoders need not know which
// form the data used.
struct DibHeader {
    uint32_t HeaderSize = 0;
    int64_t Width = 0;
    int64_t Height = 0;  // rows of colour data (an icon's mask not counted)
    bool TopDown = false;
    int BitCount = 0;
    uint32_t Compression = BI_RGB;
    uint32_t ColorsUsed = 0;
    uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    std::size_t TableOffset = 0;       // where the colour table starts
    // 3 for the core header's blue-green-red triples, 4 for the info headers' quads.
    int TableEntrySize = 4;
};

// size counts the bytes from the header on. With iconImage the height is halved, because an icon's
// header counts its colour rows and mask rows together.
DibHeader ReadHeader(const uint8_t *data, std::size_t size, bool iconImage) {
    DibHeader h;
    if (size < 4) Fail("the header is missing");
    h.HeaderSize = U32(data);
    // Only the 12-byte core header and headers of 40 bytes or more are known; sizes in between are
    // refused.
    if (h.HeaderSize != kCoreHeaderSize && h.HeaderSize < kInfoHeaderSize)
        Fail("unknown header size " + std::to_string(h.HeaderSize));
    if (h.HeaderSize > size) Fail("the header is cut short");
    int64_t height = 0;
    if (h.HeaderSize == kCoreHeaderSize) {
        h.Width = U16(data + 4);
        height = U16(data + 6);
        h.BitCount = U16(data + 10);
        h.TableEntrySize = 3;
    } else {
        // Info headers hold signed 32-bit width and height; a negative height means top-down rows.
        h.Width = static_cast<int32_t>(U32(data + 4));
        height = static_cast<int32_t>(U32(data + 8));
        h.BitCount = U16(data + 14);
        h.Compression = U32(data + 16);
        h.ColorsUsed = U32(data + 32);
        // A header of 52 bytes or more holds the red, green and blue masks itself at offset 40;
        // one of 56 bytes or more adds alpha at 52.
        if (h.HeaderSize >= kInfoHeaderSize + 12)
            for (int i = 0; i < 3; ++i) h.Masks[i] = U32(data + 40 + 4 * i);
        if (h.HeaderSize >= kV3HeaderSize) h.Masks[3] = U32(data + 52);
    }
    h.TableOffset = h.HeaderSize;
    // A 40-byte header keeps its masks after itself, where the colour table would start.
    const int extraMasks = h.HeaderSize == kInfoHeaderSize ? (h.Compression == BI_BITFIELDS        ? 3
                                                              : h.Compression == BI_ALPHABITFIELDS ? 4
                                                                                                   : 0)
                                                           : 0;
    if (extraMasks > 0) {
        if (h.TableOffset + 4 * extraMasks > size) Fail("the colour masks are cut short");
        for (int i = 0; i < extraMasks; ++i) h.Masks[i] = U32(data + h.TableOffset + 4 * i);
        h.TableOffset += 4 * extraMasks;
    }
    // From here on alpha bit fields are handled as plain bit fields; any alpha mask that was read
    // already sits in Masks[3].
    if (h.Compression == BI_ALPHABITFIELDS) h.Compression = BI_BITFIELDS;

    // A 32-bit icon keeps its alpha channel in the fourth byte of every pixel.
    if (iconImage && h.BitCount == 32 && h.Masks[3] == 0) h.Masks[3] = 0xFF000000u;

    // A header height of -20 gives 20 top-down rows; an icon's 64 gives 32 colour rows.
    h.TopDown = height < 0;
    h.Height = height < 0 ? -height : height;
    if (iconImage) h.Height /= 2;
    // Core widths are unsigned 16-bit, so only an info header can give a negative width.
    if (h.Width < 0) Fail("negative width " + std::to_string(h.Width));
    switch (h.BitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            Fail("unsupported colour depth of " + std::to_string(h.BitCount) + " bits");
    }
    // RLE8 needs 8 bits, RLE4 needs 4 bits, and bit fields need 16 or 32. Every other pairing is
    // refused here, so the decoders need not check it.
    const bool compressionFits = h.Compression == BI_RGB || (h.Compression == BI_RLE8 && h.BitCount == 8) ||
                                 (h.Compression == BI_RLE4 && h.BitCount == 4) ||
                                 (h.Compression == BI_BITFIELDS && (h.BitCount == 16 || h.BitCount == 32));
    if (!compressionFits)
        Fail("unsupported compression " + std::to_string(h.Compression) + " at " +
             std::to_string(h.BitCount) + " bits");
    // The run-length decoder only lays rows bottom-up.
    if ((h.Compression == BI_RLE8 || h.Compression == BI_RLE4) && h.TopDown)
        Fail("a run-length encoded bitmap cannot be top-down");
    CheckGraphicSize(h.Width, h.Height, "Bitmap");
    return h;
}

// Only depths of 8 bits or less get a table. Its length is ColorsUsed when that lies between 1 and
// 2^bits, and the full 2^bits otherwise: 8 bits with ColorsUsed 0 or 300 reads 256 entries. The
// whole table must fit within size.
std::vector<QRgb> ReadColorTable(const DibHeader &h, const uint8_t *data, std::size_t size) {
    std::vector<QRgb> table;
    if (h.BitCount > 8) return table;
    const uint32_t full = 1u << h.BitCount;
    const uint32_t count = (h.ColorsUsed == 0 || h.ColorsUsed > full) ? full : h.ColorsUsed;
    if (h.TableOffset + std::size_t(count) * h.TableEntrySize > size) Fail("the colour table is cut short");
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t *e = data + h.TableOffset + std::size_t(i) * h.TableEntrySize;
        // Entries are stored blue, green, red; a quad's fourth byte is ignored.
        table.push_back(qRgb(e[2], e[1], e[0]));
    }
    return table;
}

// Entries past the table are drawn black, as Windows draws them.
QRgb TableColor(const std::vector<QRgb> &table, uint32_t index) {
    return index < table.size() ? table[index] : qRgb(0, 0, 0);
}

void DecodeRows(const DibHeader &h, const std::vector<QRgb> &table, const uint8_t *rows, QImage &image) {
    const int width = static_cast<int>(h.Width);
    const int height = static_cast<int>(h.Height);
    // Source rows are padded to a multiple of 4 bytes: ten 24-bit pixels take 30 bytes, padded to
    // 32.
    const std::size_t stride = (std::size_t(width) * h.BitCount + 31) / 32 * 4;
    uint32_t masks[4] = {h.Masks[0], h.Masks[1], h.Masks[2], h.Masks[3]};
    // Without bit fields, 16 bits are read as 5-5-5 and 32 bits as 8-8-8. masks[3] keeps whatever
    // alpha mask the header or the icon rule gave.
    if (h.Compression != BI_BITFIELDS) {
        if (h.BitCount == 16) {
            masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    for (int y = 0; y < height; ++y) {
        // Output rows are always top-down, so a bottom-up source row height-1-y lands at row y.
        const uint8_t *src = rows + stride * std::size_t(h.TopDown ? y : height - 1 - y);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (h.BitCount) {
                case 1:
                    dst[x] = TableColor(table, (src[x >> 3] >> (7 - (x & 7))) & 1);
                    break;
                case 4:
                    dst[x] = TableColor(table, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
                    break;
                case 8:
                    dst[x] = TableColor(table, src[x]);
                    break;
                case 24:
                    dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                    break;
                default: {
                    const uint32_t v = h.BitCount == 16 ? U16(src + 2 * x) : U32(src + 4 * x);
                    // Without an alpha mask every pixel is opaque.
                    const int a = alpha.Mask ? alpha.Of(v) : 255;
                    dst[x] = qRgba(red.Of(v), green.Of(v), blue.Of(v), a);
                }
            }
        }
    }
}

// Run-length encoded 8 or 4-bit rows (always bottom-up). Pixels a delta skips stay at colour 0.
void DecodeRle(const DibHeader &h, const std::vector<QRgb> &table, const uint8_t *p, const uint8_t *end,
               QImage &image) {
    const int width = static_cast<int>(h.Width);
    const int height = static_cast<int>(h.Height);
    const bool four = h.BitCount == 4;
    // Filled with table entry 0 first, so pixels a delta skips, or that the stream never reaches,
    // show that colour.
    image.fill(TableColor(table, 0));
    int x = 0;
    int row = 0;  // counted from the bottom
    // Pixels past the right edge or the top are counted but not drawn, so an overlong run cannot
    // write outside the image.
    auto put = [&](uint32_t index) {
        if (x < width && row < height)
            reinterpret_cast<QRgb *>(image.scanLine(height - 1 - row))[x] = TableColor(table, index);
        ++x;
    };
    // Decoding also stops once the rows reach the height, even without an end code.
    while (row < height) {
        if (end - p < 2) Fail("the run-length data is cut short");
        const int count = p[0];
        const int code = p[1];
        p += 2;
        // An encoded run repeats one byte count times; at 4 bits the byte's two nibbles alternate,
        // high nibble first.
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? code & 0xF : code >> 4) : code);
        } else if (code == 0) {
            x = 0;
            ++row;
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            if (end - p < 2) Fail("the run-length data is cut short");
            x += p[0];
            row += p[1];
            p += 2;
        } else {
            // An absolute run's bytes are padded to an even count: five 4-bit pixels take 3 bytes
            // and skip 4.
            const std::size_t bytes = four ? (code + 1) / 2 : code;
            const std::size_t padded = (bytes + 1) & ~std::size_t(1);
            if (std::size_t(end - p) < bytes) Fail("the run-length data is cut short");
            for (int i = 0; i < code; ++i) put(four ? ((i & 1) ? p[i / 2] & 0xF : p[i / 2] >> 4) : p[i]);
            // The padding byte may be missing at the very end of the data, so only what is there
            // is skipped.
            p += std::min(padded, std::size_t(end - p));
        }
    }
}

// An icon's one-bit mask after the colour rows: set bits are transparent. Icons with an
// alpha channel carry a mask too, but the alpha wins; a missing mask leaves all opaque.
void ApplyIconMask(const DibHeader &h, const uint8_t *maskRows, const uint8_t *end, QImage &image) {
    const int width = static_cast<int>(h.Width);
    const int height = static_cast<int>(h.Height);
    // A 32-bit icon with any nonzero alpha keeps its alpha channel, and its mask is not read.
    if (h.BitCount == 32) {
        for (int y = 0; y < height; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (qAlpha(line[x]) != 0) return;
        }
    }
    // Mask rows take 1 bit per pixel, padded to 4 bytes: 20 pixels take 4 bytes per row.
    const std::size_t stride = (std::size_t(width) + 31) / 32 * 4;
    if (maskRows > end || std::size_t(end - maskRows) < stride * height) {
        // A 32-bit icon reaching here had all alpha 0, so it becomes RGB32 instead of fully
        // transparent. Other depths already carry opaque colours.
        if (h.BitCount == 32) image = image.convertToFormat(QImage::Format_RGB32);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t *src = maskRows + stride * std::size_t(h.TopDown ? y : height - 1 - y);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool transparent = (src[x >> 3] >> (7 - (x & 7))) & 1;
            // Opaque pixels get alpha 255, which a 32-bit icon with zero alpha needs.
            dst[x] = transparent ? qRgba(0, 0, 0, 0) : (dst[x] | 0xFF000000u);
        }
    }
}

}  // namespace

QImage DecodeDib(const uint8_t *data, std::size_t size, std::size_t pixelOffset, bool iconImage) {
    const DibHeader h = ReadHeader(data, size, iconImage);
    const std::vector<QRgb> table = ReadColorTable(h, data, size);
    // Above 8 bits, ColorsUsed entries of 4 bytes may still follow the header; they are stepped
    // over but not read.
    const std::size_t tableEnd =
        h.TableOffset + (h.BitCount <= 8 ? table.size() * h.TableEntrySize : std::size_t(h.ColorsUsed) * 4);
    std::size_t rowsAt = pixelOffset == 0 ? tableEnd : pixelOffset;
    // A pixel offset beyond the data falls back to the end of the table rather than failing.
    if (rowsAt > size) rowsAt = tableEnd;
    // A zero width or height returns a null image only after the header and table have passed
    // their checks.
    if (h.Width == 0 || h.Height == 0) return {};

    // The size the data can hold is checked before the image is made: a header claims what
    // it likes, the bytes after it are what there is.
    const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
    const std::size_t dataBytes = size - std::min(rowsAt, size);
    const std::size_t stride = (std::size_t(h.Width) * h.BitCount + 31) / 32 * 4;
    const std::size_t rowBytes = stride * std::size_t(h.Height);
    // Ten data bytes may claim at most 2560 pixels, so a 100 x 100 run-length picture behind them
    // fails before any allocation.
    if (rle && h.Width * h.Height > kMaxRlePixelsPerByte * int64_t(dataBytes))
        Fail("the run-length data of " + std::to_string(dataBytes) + " bytes cannot hold " +
             std::to_string(h.Width) + " x " + std::to_string(h.Height) + " pixels");
    // Uncompressed rows must all be present: 100 rows of 32 bytes need 3200 bytes after rowsAt.
    if (!rle && dataBytes < rowBytes)
        Fail("the pixel rows are cut short (" + std::to_string(dataBytes) + " of " +
             std::to_string(rowBytes) + " bytes)");

    const bool hasAlpha = iconImage || h.Masks[3] != 0;
    QImage image(static_cast<int>(h.Width), static_cast<int>(h.Height),
                 hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // QImage gives a null image when it cannot allocate its pixels.
    if (image.isNull()) Fail("no memory for " + std::to_string(h.Width) + " x " + std::to_string(h.Height));
    image.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    if (rle) {
        DecodeRle(h, table, data + std::min(rowsAt, size), data + size, image);
        return image;
    }
    DecodeRows(h, table, data + rowsAt, image);
    if (iconImage) {
        // The mask follows the colour rows directly; ApplyIconMask checks whether enough of it is
        // there.
        ApplyIconMask(h, data + rowsAt + rowBytes, data + size, image);
    } else if (hasAlpha) {
        // Many writers leave the alpha bits 0 although they mean an opaque picture.
        bool anyAlpha = false;
        for (int y = 0; y < image.height() && !anyAlpha; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 0) {
                    anyAlpha = true;
                    break;
                }
        }
        // Every pixel had alpha 0, so the alpha channel is dropped and the picture shows opaque.
        if (!anyAlpha) image = image.convertToFormat(QImage::Format_RGB32);
    }
    return image;
}

QImage DecodeBmpFile(const uint8_t *data, std::size_t size) {
    if (size < kFileHeaderSize || data[0] != 'B' || data[1] != 'M') Fail("not a BMP file");
    const std::size_t offBits = U32(data + 10);
    // bfOffBits counts from the file's start, but DecodeDib counts from the info header, so 14 is
    // taken off: 54 becomes 40, just after a 40-byte header. An offset of 14 or less becomes 0,
    // meaning the rows follow the table.
    const std::size_t pixelOffset = offBits > kFileHeaderSize ? offBits - kFileHeaderSize : 0;
    return DecodeDib(data + kFileHeaderSize, size - kFileHeaderSize, pixelOffset, false);
}

std::vector<uint8_t> EncodeBmpFile(const QImage &source) {
    // Drawing onto a white RGB888 image flattens transparency onto white and turns any source
    // format into 3 bytes per pixel. A null source gives a 0 by 0 image and a file of only the 54
    // header bytes.
    QImage image(source.width(), source.height(), QImage::Format_RGB888);
    image.fill(Qt::white);
    if (!source.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    }
    const int width = image.width();
    const int height = image.height();
    const std::size_t stride = (std::size_t(width) * 24 + 31) / 32 * 4;
    const std::size_t offBits = kFileHeaderSize + kInfoHeaderSize;
    const std::size_t fileSize = offBits + stride * height;
    // Zero-filled, so every header field not written below stays 0, as do the row padding bytes.
    std::vector<uint8_t> out(fileSize, 0);
    auto put16 = [&](std::size_t at, uint16_t v) {
        out[at] = v & 0xFF;
        out[at + 1] = v >> 8;
    };
    auto put32 = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(fileSize));
    put32(10, static_cast<uint32_t>(offBits));
    put32(14, kInfoHeaderSize);
    put32(18, static_cast<uint32_t>(width));
    // A positive height marks the rows as bottom-up, which is how the loop below lays them out.
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(30, BI_RGB);
    put32(34, static_cast<uint32_t>(stride * height));
    put32(38, kDotsPerMeterAt96Dpi);
    put32(42, kDotsPerMeterAt96Dpi);
    for (int y = 0; y < height; ++y) {
        const uint8_t *src = image.constScanLine(y);
        // Image row y goes to file row height-1-y, and each pixel's red and blue bytes swap places
        // to give the file's blue-green-red order.
        uint8_t *dst = out.data() + offBits + stride * std::size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return out;
}

}  // namespace rtl
