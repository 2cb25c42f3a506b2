/*
 * Builds BMP files byte by byte and checks that the decoder, the encoder and TBitmapGraphic handle
 * them. Table, Rows, IndexRows and DirectRows produce the colour table and pixel rows, and the
 * support helpers InfoHeader and BmpFile wrap them into files. Decode passes the bytes to
 * DecodeBmpFile, and ExpectPicture compares the result with a Picture, which lists its top row
 * first. The broken-file cases match the exact text of each EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include "platform/imaging/bitmap_graphic.h"
#include "platform/imaging/bmp_codec.h"
#include "platform/imaging/graphic.h"
#include "tests/platform/imaging/imaging_test_support.h"

namespace rtl {
namespace {

using imaging_test::BmpFile;
using imaging_test::Bytes;
using imaging_test::InfoHeader;

// Every bitmap below is 3 x 2, so that rows need padding.
const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255),
           kWhite = qRgb(255, 255, 255);
using Picture = std::array<std::array<QRgb, 3>, 2>;  // top row first
using Indexes = std::array<std::array<int, 3>, 2>;
const Picture kPicture = {{{kRed, kGreen, kBlue}, {kWhite, kRed, kGreen}}};
const Indexes kIndexes = {{{0, 1, 2}, {3, 0, 1}}};  // kPicture through kTable
const std::vector<QRgb> kTable = {kRed, kGreen, kBlue, kWhite};
const Picture kTwoColourPicture = {{{kRed, kGreen, kRed}, {kGreen, kRed, kGreen}}};
const Indexes kTwoColourIndexes = {{{0, 1, 0}, {1, 0, 1}}};

// Each colour is written blue, green, red, then a zero reserved byte when entrySize is 4;
// entrySize 3 gives the entries a 12-byte core header uses. For example, kRed with entrySize 4
// gives the bytes 0, 0, 255, 0.
Bytes Table(const std::vector<QRgb> &colours, int entrySize = 4) {
    Bytes b;
    for (QRgb c : colours) {
        b.u8(qBlue(c)).u8(qGreen(c)).u8(qRed(c));
        if (entrySize == 4) b.u8(0);
    }
    return b;
}

// Rows bottom-up (or top-down), each made by put(bytes, y) and padded to 4 bytes.
template <typename Put>
Bytes Rows(Put put, bool topDown = false) {
    Bytes b;
    for (int i = 0; i < 2; ++i) {
        // Padding counts only this row's bytes. Three pixels at 24 bits give 9 bytes, which are
        // padded with 3 zeros to 12.
        const std::size_t start = b.size();
        // Bottom-up writes y = 1 first, the picture's bottom row, because a Picture stores its top
        // row first.
        put(b, topDown ? i : 1 - i);
        while ((b.size() - start) % 4) b.u8(0);
    }
    return b;
}

// Each index is packed bits wide, earlier pixels in the higher bits, and a byte is flushed once 8
// bits fill. At 1 bit the row {0, 1, 0} leaves acc = 0b010 with filled = 3, and this becomes 0x40.
// At 4 bits {0, 1, 2} gives 0x01, then 0x20.
Bytes IndexRows(int bits, const Indexes &indexes) {
    return Rows([&](Bytes &b, int y) {
        uint32_t acc = 0;
        int filled = 0;
        for (int x = 0; x < 3; ++x) {
            acc = (acc << bits) | indexes[y][x];
            filled += bits;
            if (filled == 8) b.u8(acc), acc = 0, filled = 0;
        }
        // A part-filled last byte is shifted so its pixels sit in the high bits.
        if (filled) b.u8(acc << (8 - filled));
    });
}

// Direct colours: pack gives a little-endian value of byteCount bytes.
template <typename Pack>
Bytes DirectRows(int byteCount, Pack pack, bool topDown = false) {
    return Rows(
        [&](Bytes &b, int y) {
            for (int x = 0; x < 3; ++x) {
                const uint32_t v = pack(kPicture[y][x]);
                // Bytes go out lowest first, so bgr at 3 bytes writes blue, green, red.
                for (int i = 0; i < byteCount; ++i) b.u8((v >> (8 * i)) & 0xFF);
            }
        },
        topDown);
}

// These masks follow the header in the compression 3 cases below.
Bytes WithMasks(Bytes header, uint32_t r, uint32_t g, uint32_t b) {
    return header.u32(r).u32(g).u32(b);
}

// The size check is an ASSERT, so a wrong size stops this helper before it indexes pixels that do
// not exist.
void ExpectPicture(const QImage &image, const Picture &expected) {
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), expected[y][x]) << "at " << x << "," << y;
}

QImage Decode(const std::vector<uint8_t> &file) {
    return DecodeBmpFile(file.data(), file.size());
}

TEST(BmpDecode, EveryDepthAndLayoutGivesThePicture) {
    // The top 5 bits of each channel are kept, so red 255 becomes 31 << 10 = 0x7C00. The exact
    // match expected below means a full 5-bit value must read back as 255.
    const auto rgb555 = [](QRgb c) {
        return uint32_t((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
    };
    const auto rgb565 = [](QRgb c) {
        return uint32_t((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3);
    };
    const auto bgr = [](QRgb c) { return uint32_t(qBlue(c) | qGreen(c) << 8 | qRed(c) << 16); };
    // Red is in the low byte here, to match the masks 0xFF, 0xFF00, 0xFF0000 of the "32 bit masks
    // R G B" case.
    const auto rgbx = [](QRgb c) { return uint32_t(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16); };
    Bytes core;
    // This is a 12-byte core header for 3 x 2 at 8 bits. Its 4 three-byte entries plus 252 zero
    // ones make 256, which is 2 to the power of the depth.
    core.u32(12).u16(3).u16(2).u16(1).u16(8).raw(Table(kTable, 3).data).zeros(3 * 252);

    struct Case {
        const char *name;
        std::vector<uint8_t> file;
        // The reference is to file-scope constants, so it outlives the array.
        const Picture &expected;
    };
    const Case cases[] = {
        {"1 bit",
         BmpFile(InfoHeader(3, 2, 1).raw(Table({kRed, kGreen}).data), IndexRows(1, kTwoColourIndexes)),
         kTwoColourPicture},
        {"4 bit", BmpFile(InfoHeader(3, 2, 4, 0, 4).raw(Table(kTable).data), IndexRows(4, kIndexes)),
         kPicture},
        {"8 bit", BmpFile(InfoHeader(3, 2, 8, 0, 4).raw(Table(kTable).data), IndexRows(8, kIndexes)),
         kPicture},
        {"8 bit core header", BmpFile(core, IndexRows(8, kIndexes)), kPicture},
        {"16 bit 5-5-5", BmpFile(InfoHeader(3, 2, 16), DirectRows(2, rgb555)), kPicture},
        {"16 bit 5-6-5 masks",
         BmpFile(WithMasks(InfoHeader(3, 2, 16, 3), 0xF800, 0x07E0, 0x001F), DirectRows(2, rgb565)),
         kPicture},
        {"24 bit", BmpFile(InfoHeader(3, 2, 24), DirectRows(3, bgr)), kPicture},
        {"24 bit top-down", BmpFile(InfoHeader(3, -2, 24), DirectRows(3, bgr, true)), kPicture},
        {"32 bit", BmpFile(InfoHeader(3, 2, 32), DirectRows(4, bgr)), kPicture},
        {"32 bit masks R G B",
         BmpFile(WithMasks(InfoHeader(3, 2, 32, 3), 0xFF, 0xFF00, 0xFF0000), DirectRows(4, rgbx)), kPicture},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Decode(c.file);
        // Every depth, paletted or direct, is expected to decode to Format_RGB32.
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        ExpectPicture(image, c.expected);
    }
}

TEST(BmpDecode, RunLengthEncodedRows) {
    // Bottom row: one run of three pixels; top row: colours 0, 1, 2 as literal pixels.
    Bytes rle8;
    // The first run of 3 pixels of index 1 is the bottom row. Then comes end of line (0, 0), and
    // an absolute group of 3 indexes (0, 3, then 0, 1, 2) padded with one byte to an even length.
    // End of bitmap is 0, 1.
    rle8.u8(3).u8(1).u8(0).u8(0).u8(0).u8(3).u8(0).u8(1).u8(2).u8(0).u8(0).u8(1);
    Bytes rle4;  // the run alternates the two nibbles 1 and 0
    // The absolute group 0, 3 holds nibbles 0, 1, 2 in two bytes, which is already even, so it
    // needs no pad byte.
    rle4.u8(3).u8(0x10).u8(0).u8(0).u8(0).u8(3).u8(0x01).u8(0x20).u8(0).u8(1);
    const Picture top = {{{kRed, kGreen, kBlue}, {kGreen, kGreen, kGreen}}};
    ExpectPicture(Decode(BmpFile(InfoHeader(3, 2, 8, 1, 4).raw(Table(kTable).data), rle8)), top);
    const Picture alternating = {{{kRed, kGreen, kBlue}, {kGreen, kRed, kGreen}}};
    ExpectPicture(Decode(BmpFile(InfoHeader(3, 2, 4, 2, 4).raw(Table(kTable).data), rle4)), alternating);
}

TEST(BmpDecode, AlphaMaskOfALargeHeaderGivesTransparency) {
    Bytes v5;
    // This is a 124-byte header for 3 x 2, 1 plane, 32 bits and compression 3, with zero image
    // size, colour count and important colours.
    v5.u32(124).i32(3).i32(2).u16(1).u16(32).u32(3).u32(0).i32(3780).i32(3780).u32(0).u32(0);
    // Red, green, blue and alpha masks take the header to 40 + 16 = 56 bytes, and the zeros fill
    // the rest of the 124.
    v5.u32(0xFF0000).u32(0xFF00).u32(0xFF).u32(0xFF000000u).zeros(124 - 56);
    // Each pixel keeps its RGB and gets 0x80 in the top byte, which the alpha mask selects.
    const QImage image =
        Decode(BmpFile(v5, DirectRows(4, [](QRgb c) { return (c & 0xFFFFFFu) | 0x80000000u; })));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(2, 0), qRgba(0, 0, 255, 0x80));
}

TEST(BmpDecode, BrokenFilesGiveClearErrors) {
    // Each row has 9 zero bytes padded to 12, so the rows total 24 bytes. Cutting 5 leaves the "19
    // of 24" in the message.
    const std::vector<uint8_t> good = BmpFile(InfoHeader(3, 2, 24), Rows([](Bytes &b, int) { b.zeros(9); }));
    std::vector<uint8_t> cut = good;
    cut.resize(cut.size() - 5);
    Bytes smallTable;  // a 16-entry table announced, two given
    smallTable.raw(InfoHeader(3, 2, 4, 0, 16).data).raw(Table({kRed, kGreen}).data);
    Bytes rle;  // a run that never ends
    rle.u8(3).u8(1);
    // 64 bytes in all: a one-colour table and one run, claiming 8,192 x 8,192 pixels.
    const std::vector<uint8_t> rleBomb = BmpFile(InfoHeader(8192, 8192, 8, 1, 1).raw(Table({kRed}).data),
                                                 Bytes().u8(255).u8(0).u8(0).u8(0).u8(0).u8(1));
    struct Case {
        const char *name;
        std::vector<uint8_t> file;
        std::string message;
    };
    const Case cases[] = {
        {"no file header", {'X', 'Y', 0, 0}, "Bitmap: not a BMP file"},
        {"rows cut short", cut, "Bitmap: the pixel rows are cut short (19 of 24 bytes)"},
        {"depth 7", BmpFile(InfoHeader(3, 2, 7), Bytes()), "Bitmap: unsupported colour depth of 7 bits"},
        {"RLE at 24 bits", BmpFile(InfoHeader(3, 2, 24, 1), Bytes()),
         "Bitmap: unsupported compression 1 at 24 bits"},
        {"header size 20", BmpFile(Bytes().u32(20).zeros(16), Bytes()), "Bitmap: unknown header size 20"},
        {"negative width", BmpFile(InfoHeader(-3, 2, 24), Bytes()), "Bitmap: negative width -3"},
        {"huge", BmpFile(InfoHeader(100000, 100000, 24), Bytes()),
         "Bitmap: size 100000 x 100000 is too large (at most 100 megapixels)"},
        {"just over 100 megapixels", BmpFile(InfoHeader(10001, 10000, 24), Bytes()),
         "Bitmap: size 10001 x 10000 is too large (at most 100 megapixels)"},
        {"run-length bomb", rleBomb, "Bitmap: the run-length data of 6 bytes cannot hold 8192 x 8192 pixels"},
        {"rows missing from a tall picture", BmpFile(InfoHeader(4, 8'257'539, 32), Bytes().zeros(64)),
         "Bitmap: the pixel rows are cut short (64 of 132120624 bytes)"},
        {"colour table cut short", BmpFile(smallTable, Bytes()), "Bitmap: the colour table is cut short"},
        {"run-length data cut short",
         BmpFile(InfoHeader(3, 2, 8, 1).raw(Table(kTable).data).zeros(4 * 252), rle),
         "Bitmap: the run-length data is cut short"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Decode(c.file);
            // A decode that returns instead of throwing counts as a failure. Only EInvalidGraphic
            // is caught, so any other exception also fails the test.
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The densest stream an encoder writes, runs of 255 pixels with an end of line per row, still
// reads, and a picture of exactly 100 megapixels passes the size check.
TEST(BmpDecode, PicturesTheDataCanHoldAreRead) {
    Bytes runs;
    // Each row is two runs of 255 (indexes 1 and 2) and an end of line, which is 510 pixels in 6
    // bytes. Rows are stored bottom-up, so x = 254 on the bottom row y = 3 is green and x = 255 on
    // the top row is blue.
    for (int row = 0; row < 4; ++row) runs.u8(255).u8(1).u8(255).u8(2).u8(0).u8(0);
    runs.u8(0).u8(1);
    const QImage image =
        Decode(BmpFile(InfoHeader(510, 4, 8, 1, 3).raw(Table({kRed, kGreen, kBlue}).data), runs));
    ASSERT_EQ(image.size(), QSize(510, 4));
    EXPECT_EQ(image.pixel(254, 3), kGreen);
    EXPECT_EQ(image.pixel(255, 0), kBlue);

    // 10,000 x 10,000 is exactly 100,000,000 pixels, the limit itself.
    EXPECT_NO_THROW(CheckGraphicSize(10'000, 10'000, "Bitmap"));
}

TEST(BmpDecode, ZeroWidthOrHeightIsAnEmptyPicture) {
    // A zero dimension gives a null image rather than an error.
    EXPECT_TRUE(Decode(BmpFile(InfoHeader(0, 2, 24), Bytes())).isNull());
    EXPECT_TRUE(Decode(BmpFile(InfoHeader(3, 0, 24), Bytes())).isNull());
}

TEST(BmpEncode, WritesA24BitFileThatReadsBack) {
    QImage source(5, 3, QImage::Format_ARGB32);
    source.fill(qRgba(0, 0, 0, 0));  // transparent becomes white
    source.setPixel(0, 0, kRed);
    source.setPixel(4, 2, kBlue);
    const std::vector<uint8_t> file = EncodeBmpFile(source);
    // That is a 14-byte file header, a 40-byte info header, and 3 rows of 5 x 3 = 15 bytes, each
    // padded to 16.
    EXPECT_EQ(file.size(), 14u + 40u + 3u * 16u);
    // Offset 28 is the bit count: 14 file-header bytes plus size, width and height (4 each) and
    // planes (2).
    EXPECT_EQ(file[28], 24);
    const QImage back = Decode(file);
    ASSERT_EQ(back.size(), QSize(5, 3));
    EXPECT_EQ(back.pixel(0, 0), kRed);
    EXPECT_EQ(back.pixel(4, 2), kBlue);
    // The transparent fill is checked here to read back as white.
    EXPECT_EQ(back.pixel(2, 1), kWhite);
    // Qt's own BMP reader must also accept the encoder's output.
    const QImage qt = QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(qt.pixel(4, 2), kBlue);
}

TEST(BitmapGraphic, KeepsItsFileBytesAndReadsBlobsWithOrWithoutGraphicHeader) {
    const std::vector<uint8_t> file =
        BmpFile(InfoHeader(3, 2, 8, 0, 4).raw(Table(kTable).data), IndexRows(8, kIndexes));
    TMemoryStream in(file);
    TBitmapGraphic bitmap;
    bitmap.LoadFromStream(in);
    ExpectPicture(bitmap.ToImage(), kPicture);
    TMemoryStream out;
    bitmap.SaveToStream(out);
    // SaveToStream must give back exactly the bytes that were loaded.
    EXPECT_EQ(out.Bytes(), file);  // still 8 bits with its table, not re-encoded

    Bytes withHeader;
    // This prefix is two u16 values and the file length, followed by the file. LoadFromBlobBytes
    // must read both this form and the bare file.
    withHeader.u16(1).u16(0x0100).u32(static_cast<uint32_t>(file.size())).raw(file);
    TBitmapGraphic blob;
    blob.LoadFromBlobBytes(withHeader.data);
    EXPECT_EQ(blob.Width(), 3);
    blob.LoadFromBlobBytes(file);
    EXPECT_EQ(blob.Height(), 2);

    // A cut "BM" blob throws, and the earlier successful load must not survive it.
    EXPECT_THROW(blob.LoadFromBlobBytes({'B', 'M', 0}), EInvalidGraphic);
    EXPECT_TRUE(blob.Empty());
}

}  // namespace
}  // namespace rtl
