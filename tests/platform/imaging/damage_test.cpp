/*
 * Makes small valid files in five formats: BMP from the encoder, baseline and progressive JPEG,
 * and a hand-built ICO and EMF header. It then loads 300 randomly damaged copies of each through
 * NewGraphic, expecting each load either to succeed with a consistent width or to throw
 * EInvalidGraphic and leave the graphic empty.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/imaging/bitmap_graphic.h"
#include "platform/imaging/bmp_codec.h"
#include "platform/imaging/icon_graphic.h"
#include "platform/imaging/jpeg_codec.h"
#include "platform/imaging/jpeg_image.h"
#include "platform/imaging/metafile_graphic.h"
#include "tests/platform/imaging/imaging_test_support.h"

namespace rtl {
namespace {

using imaging_test::Bytes;

QImage Sample(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 20, y * 30, (x + y) * 10));
    return image;
}

std::vector<uint8_t> JpegOf(bool progressive) {
    TMemoryStream stream;
    TJpegEncodeOptions options;
    options.Progressive = progressive;
    EncodeJpeg(Sample(12, 9), stream, options);
    return stream.Bytes();
}

std::vector<uint8_t> IcoOf() {
    // The DIB height is 4 for a 2 x 2 icon, because an icon's DIB height counts the colour rows
    // and the mask rows together.
    Bytes dib = imaging_test::InfoHeader(2, 4, 8, 0, 2);
    // This adds two colour-table entries, two 8-bit pixel rows padded to 4 bytes, and two zero
    // mask rows.
    dib.u32(0x000000FF).u32(0x00FF0000).u32(0x00000100).u32(0x00000001).u32(0).u32(0);
    Bytes b;
    // Directory, then one entry: 2 x 2, 1 plane, 8 bits.
    b.u16(0).u16(1).u16(1).u8(2).u8(2).u8(0).u8(0).u16(1).u16(8);
    // Offset 22 is the 6-byte directory plus the 16-byte entry.
    b.u32(static_cast<uint32_t>(dib.size())).u32(22).raw(dib.data);
    return b.data;
}

std::vector<uint8_t> EmfOf() {
    Bytes b;
    b.u32(1).u32(88).zeros(16).i32(0).i32(0).i32(1000).i32(500).u32(0x464D4520);
    return b.zeros(88 - b.size()).data;
}

// Damaged copies of good files: bytes overwritten, files cut, sizes in headers changed.
// Each must load as a picture or raise EInvalidGraphic; none may crash or read out of
// bounds (run under a sanitizer to see the latter).
TEST(DamagedGraphics, LoadOrFailCleanlyButNeverCrash) {
    const struct {
        const char *name;
        std::vector<uint8_t> file;
        TGraphicFormat format;
    } samples[] = {
        {"BMP", EncodeBmpFile(Sample(5, 4)), TGraphicFormat::Bitmap},
        {"JPEG", JpegOf(false), TGraphicFormat::JPEG},
        {"progressive JPEG", JpegOf(true), TGraphicFormat::JPEG},
        {"ICO", IcoOf(), TGraphicFormat::Icon},
        {"EMF", EmfOf(), TGraphicFormat::Metafile},
    };
    // A fixed seed damages the same bytes on every run, so failures reproduce.
    std::mt19937 random(20261214);
    for (const auto &sample : samples) {
        SCOPED_TRACE(sample.name);
        int loaded = 0;
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> file = sample.file;
            // Between 1 and 4 damages are made to each copy.
            const int damages = 1 + static_cast<int>(random() % 4);
            for (int d = 0; d < damages; ++d) {
                const std::size_t at = random() % file.size();
                switch (random() % 3) {
                    case 0:
                        file[at] = static_cast<uint8_t>(random());
                        break;
                    case 1:
                        file[at] = 0xFF;
                        break;
                    default:
                        // Truncation never goes below one byte, because the next damage takes
                        // random() % file.size().
                        file.resize(std::max<std::size_t>(at, 1));
                }
            }
            std::unique_ptr<TGraphic> graphic = NewGraphic(sample.format);
            TMemoryStream stream(file);
            try {
                graphic->LoadFromStream(stream);
                ++loaded;
                const QImage image = graphic->ToImage();
                // Metafiles and empty graphics skip the width comparison.
                if (!graphic->Empty() && sample.format != TGraphicFormat::Metafile) {
                    EXPECT_EQ(image.width(), graphic->Width());
                }
            } catch (const EInvalidGraphic &) {
                // A failed load must leave the graphic empty.
                EXPECT_TRUE(graphic->Empty());
            }
        }
        // At least one damaged copy must still load, so the success path is exercised too.
        EXPECT_GT(loaded, 0);
    }
}

}  // namespace
}  // namespace rtl
