/*
 * Turns the device-independent bitmaps held in metafile records into QImages for the player.
 * DibOfRecord checks the header's bit count, compression and colour usage, then takes one of three
 * paths: 32-bit rows with alpha copied by PremultipliedRows, whole JPEG or PNG images decoded by
 * EmbeddedImage, or the header and bits joined into one buffer for DecodeDib. MonoDibOfRecord
 * handles uncompressed one-bit bitmaps itself and passes every other one to DibOfRecord. Both
 * charge the player for the pixels they produce, and they report errors through the record.
 */
#include "platform/imaging/emf_dib.h"

#include <cstring>
#include <vector>

#include "platform/imaging/bmp_codec.h"
#include "platform/imaging/emf_player.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/jpeg_codec.h"
#include "platform/stream.h"

namespace rtl::emf {

namespace {

// The size of BITMAPINFOHEADER; a smaller cbBmi is taken for the 12-byte core header.
constexpr uint64_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionJpeg = 4;
constexpr uint32_t kCompressionPng = 5;
// DIB_PAL_COLORS: the table holds indices into the selected palette rather than colours, which
// DibOfRecord refuses.
constexpr uint32_t kUsagePaletteIndices = 1;

// A bitmap whose bits are a whole JPEG or PNG image, which its header only sizes.
// Its errors are named by the record that holds it (DibOfRecord), as the decoders' are.
QImage EmbeddedImage(uint32_t compression, const uint8_t *bits, uint64_t cbBits) {
    QImage image;
    if (compression == kCompressionJpeg) {
        // The JPEG decoder reads from a stream, so the bits are copied into one.
        TMemoryStream stream(std::vector<uint8_t>(bits, bits + cbBits));
        image = DecodeJpeg(stream);
    } else if (!image.loadFromData(bits, static_cast<int>(cbBits), "PNG")) {
        throw EInvalidGraphic("its PNG bitmap cannot be read");
    }
    return image;
}

// 32-bit rows whose fourth byte is alpha, premultiplied as ALPHABLEND takes them.
QImage PremultipliedRows(const TRecord &record, uint64_t offBmi, uint64_t offBits, uint64_t cbBits) {
    const int32_t width = record.I32(offBmi + 4);
    const int32_t height = record.I32(offBmi + 8);
    // Only a positive width and a nonzero height give rows, and INT32_MIN is excluded too; any
    // other header yields an empty image.
    if (width <= 0 || height == 0 || height == INT32_MIN) return {};
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);
    const uint64_t stride = uint64_t(width) * 4;
    // Rows are four bytes a pixel with no padding, so a width of 100 needs 400 bytes a row.
    if (stride * rows > cbBits) record.Fail("a bitmap's rows run past its bits");
    const uint8_t *bits = record.At(offBits, rows, stride);
    QImage image(width, static_cast<int>(rows), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        record.Fail("no memory for a " + std::to_string(width) + " x " + std::to_string(rows) + " bitmap");
    for (uint64_t y = 0; y < rows; ++y) {
        // A positive height stores rows bottom-up, so with 3 rows output row 0 comes from source
        // row 2.
        const uint64_t from = height > 0 ? rows - 1 - y : y;
        uint32_t *line = reinterpret_cast<uint32_t *>(image.scanLine(static_cast<int>(y)));
        const uint8_t *p = bits + from * stride;
        for (int32_t x = 0; x < width; ++x, p += 4) {
            // Premultiplied colours above their alpha are not premultiplied: clamp them.
            const int a = p[3];
            // Source bytes are blue, green, red, alpha; a red of 200 under an alpha of 128 becomes
            // 128.
            line[x] = qRgba(std::min<int>(p[2], a), std::min<int>(p[1], a), std::min<int>(p[0], a), a);
        }
    }
    return image;
}

}  // namespace

QImage DibOfRecord(TPlayer &player, const TRecord &record, uint64_t offBmi, uint64_t cbBmi, uint64_t offBits,
                   uint64_t cbBits, const TDibOptions &options) {
    // A record without a header or bits carries no bitmap, and the empty image tells the caller
    // so.
    if (cbBmi == 0 || cbBits == 0) return {};
    const uint8_t *info = record.At(offBmi, cbBmi);
    const uint8_t *bits = record.At(offBits, cbBits);
    if (options.Usage == kUsagePaletteIndices) record.Refuse("a bitmap of palette indices");
    const bool core = cbBmi < kInfoHeaderSize;  // the old 12-byte header
    const uint32_t compression = core ? 0 : record.U32(offBmi + 16);
    const uint16_t bitCount = core ? record.U16(offBmi + 10) : record.U16(offBmi + 14);
    if (compression != kCompressionJpeg && compression != kCompressionPng) {
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32)
            record.Refuse("a bitmap of " + std::to_string(bitCount) + " bits a pixel");
        // Compressions 0 to 3 and 6 pass here; any other is refused before decoding.
        if (compression > 3 && compression != 6)
            record.Refuse("a bitmap of compression " + std::to_string(compression));
    }
    // Only the decoders' errors are named here: the record's own Fail already names it.
    QImage image;
    // Alpha is kept only for uncompressed 32-bit bitmaps, and only when the caller asks for it.
    if (options.Alpha && bitCount == 32 && compression == 0) {
        image = PremultipliedRows(record, offBmi, offBits, cbBits);
    } else {
        try {
            if (compression == kCompressionJpeg || compression == kCompressionPng) {
                image = EmbeddedImage(compression, bits, cbBits);
            } else {
                // The decoder reads the header, the table and the rows from one buffer.
                std::vector<uint8_t> dib(cbBmi + cbBits);
                std::memcpy(dib.data(), info, cbBmi);
                std::memcpy(dib.data() + cbBmi, bits, cbBits);
                image = DecodeDib(dib.data(), dib.size(), cbBmi, false);
            }
        } catch (const EInvalidGraphic &error) {
            record.Fail(error.what());
        }
    }
    // The charge is one unit per 64 pixels, so a 640 x 480 image costs 4800.
    player.Spend(record, uint64_t(image.width()) * uint64_t(image.height()) / 64);
    return image;
}

QImage MonoDibOfRecord(TPlayer &player, const TRecord &record, uint64_t offBmi, uint64_t cbBmi,
                       uint64_t offBits, uint64_t cbBits) {
    if (cbBmi < kInfoHeaderSize || cbBits == 0) return {};
    const int32_t width = record.I32(offBmi + 4);
    const int32_t height = record.I32(offBmi + 8);
    const uint16_t bitCount = record.U16(offBmi + 14);
    // Anything other than a plain one-bit bitmap with a full header goes the general way.
    if (bitCount != 1 || record.U32(offBmi + 16) != 0 || width <= 0 || height == 0 || height == INT32_MIN)
        return DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits);
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);
    // Rows are padded to 32 bits, so a width of 33 needs 5 bytes of pixels but takes 8.
    const uint64_t stride = (uint64_t(width) + 31) / 32 * 4;
    if (stride * rows > cbBits) record.Fail("a monochrome bitmap's rows run past its bits");
    // The charge comes before the image is allocated, whereas DibOfRecord charges after decoding.
    player.Spend(record, uint64_t(width) * rows / 64);
    const uint8_t *bits = record.At(offBits, rows, stride);
    QImage image(width, static_cast<int>(rows), QImage::Format_Mono);
    if (image.isNull())
        record.Fail("no memory for a " + std::to_string(width) + " x " + std::to_string(rows) + " bitmap");
    // The file's colour table is not read on this path: bit 0 is black and bit 1 is white.
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    const std::size_t rowBytes = static_cast<std::size_t>((uint64_t(width) + 7) / 8);
    for (uint64_t y = 0; y < rows; ++y) {
        const uint64_t from = height > 0 ? rows - 1 - y : y;  // bottom-up unless the height is negative
        // Only rowBytes are copied from each row, which leaves the padding out.
        std::memcpy(image.scanLine(static_cast<int>(y)), bits + from * stride, rowBytes);
    }
    return image;
}

}  // namespace rtl::emf
