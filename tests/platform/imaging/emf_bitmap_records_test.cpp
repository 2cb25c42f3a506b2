#include <gtest/gtest.h>

#include <QColor>
#include <cstring>
#include <string>
#include <vector>

#include "platform/imaging/graphic.h"
#include "tests/platform/imaging/emf_play_support.h"

namespace emf_bitmap_records_tests {
namespace {

using vltest::EmfOf;
using vltest::Played;
using vltest::Rgb;
using vltest::TEmfRecord;

constexpr uint32_t kStretchDibits = 81;
constexpr uint32_t kBitBlt = 76;
constexpr uint32_t kAlphaBlend = 114;
constexpr uint32_t kTransparentBlt = 116;
constexpr uint32_t kGradientFill = 118;
constexpr uint32_t kCreateBrush = 39;
constexpr uint32_t kSelectObject = 37;
constexpr uint32_t kSrcCopy = 0x00CC0020;

// A BITMAPINFOHEADER and its bits: width x height pixels of bitCount bits, bottom-up unless the
// height is negative.
std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                                uint32_t colorsUsed = 0) {
    std::vector<uint8_t> bytes;
    const auto put32 = [&](uint32_t v) {
        bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
    };
    const auto put16 = [&](uint16_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(1);
    put16(bitCount);
    put32(compression);
    put32(0);
    put32(3780);
    put32(3780);
    put32(colorsUsed);
    put32(0);
    return bytes;
}

// 2 x 2 pixels of 24 bits, rows bottom-up and padded to 4 bytes: red and green below, blue and
// white above.
std::vector<uint8_t> FourColourBits() {
    return {0,   0, 255, 0,   255, 0,   0, 0,  // bottom row: red, green (BGR)
            255, 0, 0,   255, 255, 255, 0, 0};
}

// STRETCHDIBITS of the bitmap (header, bits) from its whole extent onto dest.
TEmfRecord StretchDibits(const std::vector<uint8_t> &header, const std::vector<uint8_t> &bits, int32_t srcW,
                         int32_t srcH, QRect dest, uint32_t rop = kSrcCopy) {
    constexpr uint32_t kFixed = 80;
    TEmfRecord r(kStretchDibits);
    r.Rect(dest.left(), dest.top(), dest.right(), dest.bottom())
        .I32(dest.left())
        .I32(dest.top())
        .I32(0)
        .I32(0)
        .I32(srcW)
        .I32(srcH)
        .U32(kFixed)
        .U32(static_cast<uint32_t>(header.size()))
        .U32(kFixed + static_cast<uint32_t>(header.size()))
        .U32(static_cast<uint32_t>(bits.size()))
        .U32(0)
        .U32(rop)
        .I32(dest.width())
        .I32(dest.height())
        .Bytes(header)
        .Bytes(bits);
    return r;
}

// A bottom-up bitmap keeps its bottom row at the bottom when stretched, whatever its rows'
// padding; a top-down one (negative height) turns it over.
TEST(EmfBitmapRecords, StretchDibitsPutsEachPixelInItsQuadrant) {
    struct Case {
        const char *name;
        int32_t height;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    for (const Case &c : {Case{"bottom-up", 2, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},
                          Case{"top-down", -2, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}}) {
        SCOPED_TRACE(c.name);
        const QImage image = Played(
            EmfOf({StretchDibits(InfoHeader(2, c.height, 24), FourColourBits(), 2, 2, QRect(0, 0, 32, 32))}));
        EXPECT_EQ(Rgb(image, 8, 8), c.topLeft);
        EXPECT_EQ(Rgb(image, 24, 8), c.topRight);
        EXPECT_EQ(Rgb(image, 8, 24), c.bottomLeft);
        EXPECT_EQ(Rgb(image, 24, 24), c.bottomRight);
    }
}

// A run-length bitmap, as one writer gives its masks: 8 bits, one run per row.
TEST(EmfBitmapRecords, RunLengthBitmapsDraw) {
    std::vector<uint8_t> header = InfoHeader(4, 2, 8, 1 /* BI_RLE8 */, 2);
    const std::vector<uint8_t> table = {0, 0, 0, 0, 255, 255, 255, 0};  // black, white
    header.insert(header.end(), table.begin(), table.end());
    const std::vector<uint8_t> bits = {4, 0, 0, 0,   // bottom row: four black, end of line
                                       4, 1, 0, 1};  // top row: four white, end of bitmap
    const QImage image = Played(EmfOf({StretchDibits(header, bits, 4, 2, QRect(0, 0, 32, 32))}));
    EXPECT_EQ(Rgb(image, 16, 24), 0x000000u);
    EXPECT_EQ(Rgb(image, 16, 8), 0xFFFFFFu);
}

// Bitmaps that are not drawn, and bitmaps the record does not hold, are refused naming the
// record; no pixel comes from memory the bitmap does not own.
TEST(EmfBitmapRecords, FormsNotDrawnAndBitsPastTheRecordAreRefusedByName) {
    struct Case {
        const char *name;
        TEmfRecord record;
        std::string message;
    };
    const std::vector<uint8_t> bits64(2 * 2 * 8, 0xAB);
    const std::vector<Case> cases = {
        {"64 bits a pixel", StretchDibits(InfoHeader(2, 2, 64), bits64, 2, 2, QRect(0, 0, 32, 32)),
         "Metafile: record 1 at byte 88 (type 81) is not drawn: a bitmap of 64 bits a pixel"},
        {"48 bits a pixel", StretchDibits(InfoHeader(2, 2, 48, 3), bits64, 2, 2, QRect(0, 0, 32, 32)),
         "Metafile: record 1 at byte 88 (type 81) is not drawn: a bitmap of 48 bits a pixel"},
        {"rows cut short", StretchDibits(InfoHeader(2, 2, 24), {1, 2, 3}, 2, 2, QRect(0, 0, 32, 32)),
         "Metafile: record 1 at byte 88 (type 81) is damaged: Bitmap: the pixel rows are cut short (3 of 16 "
         "bytes)"},
        // The record is named once, not again inside its own message.
        {"PNG that cannot be read",
         StretchDibits(InfoHeader(2, 2, 24, 5 /* BI_PNG */), {1, 2, 3, 4}, 2, 2, QRect(0, 0, 32, 32)),
         "Metafile: record 1 at byte 88 (type 81) is damaged: its PNG bitmap cannot be read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Played(EmfOf({c.record}));
            ADD_FAILURE() << "drawn";
        } catch (const rtl::EInvalidGraphic &error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(EmfBitmapRecords, BitsOffsetPastTheRecordIsRefused) {
    TEmfRecord r = StretchDibits(InfoHeader(2, 2, 24), FourColourBits(), 2, 2, QRect(0, 0, 32, 32));
    std::vector<uint8_t> emf = EmfOf({r});
    const uint32_t farOffset = 0xFFFFFFF0;  // offBits: 32-bit wrap when added to the size
    std::memcpy(emf.data() + 88 + 56, &farOffset, 4);
    EXPECT_THROW(Played(emf), rtl::EInvalidGraphic);
}

// Blits without a bitmap paint from the brush (PATCOPY) or by themselves (BLACKNESS).
TEST(EmfBitmapRecords, BlitsWithoutABitmapPaintTheirRectangle) {
    const auto blit = [](uint32_t rop) {
        TEmfRecord r(kBitBlt);
        r.Rect(0, 0, 15, 15).I32(4).I32(4).I32(8).I32(8).U32(rop).I32(0).I32(0);
        for (int i = 0; i < 6; ++i) r.F32(i == 0 || i == 3 ? 1.0f : 0.0f);
        r.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
        return r;
    };
    TEmfRecord brush(kCreateBrush);
    brush.U32(1).U32(0).U32(0x0000FF).U32(0);
    TEmfRecord select(kSelectObject);
    select.U32(1);
    const QImage image = Played(EmfOf({brush, select, blit(0x00F00021)}, {16, 16}), {16, 16});
    EXPECT_EQ(Rgb(image, 8, 8), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 2, 2), 0xFFFFFFu);
    const QImage black = Played(EmfOf({blit(0x00000042)}, {16, 16}), {16, 16});
    EXPECT_EQ(Rgb(black, 8, 8), 0x000000u);
}

// ALPHABLEND's constant alpha lays the bitmap half over white; TRANSPARENTBLT leaves out the
// pixels of its colour.
TEST(EmfBitmapRecords, BlendAndTransparentColour) {
    const auto blend = [](uint32_t type, uint32_t function) {
        const std::vector<uint8_t> header = InfoHeader(2, 2, 24);
        const std::vector<uint8_t> bits = FourColourBits();
        constexpr uint32_t kFixed = 108;
        TEmfRecord r(type);
        r.Rect(0, 0, 31, 31).I32(0).I32(0).I32(32).I32(32).U32(function).I32(0).I32(0);
        for (int i = 0; i < 6; ++i) r.F32(i == 0 || i == 3 ? 1.0f : 0.0f);
        r.U32(0)
            .U32(0)
            .U32(kFixed)
            .U32(static_cast<uint32_t>(header.size()))
            .U32(kFixed + static_cast<uint32_t>(header.size()))
            .U32(static_cast<uint32_t>(bits.size()))
            .I32(2)
            .I32(2)
            .Bytes(header)
            .Bytes(bits);
        return r;
    };
    const QImage half = Played(EmfOf({blend(kAlphaBlend, 0x00800000)}));
    const QColor redOverWhite = QColor::fromRgb(half.pixel(8, 24));
    EXPECT_NEAR(redOverWhite.red(), 255, 2);
    EXPECT_NEAR(redOverWhite.green(), 127, 3);
    const QImage keyed = Played(EmfOf({blend(kTransparentBlt, 0x0000FF /* red */)}));
    EXPECT_EQ(Rgb(keyed, 8, 24), 0xFFFFFFu) << "red left out";
    EXPECT_EQ(Rgb(keyed, 24, 24), 0x00FF00u);
}

TEST(EmfBitmapRecords, GradientRectanglesRunFromColourToColour) {
    TEmfRecord r(kGradientFill);
    r.Rect(0, 0, 31, 31).U32(2).U32(1).U32(0 /* horizontal */);
    r.I32(0).I32(0).U16(0xFF00).U16(0).U16(0).U16(0);
    r.I32(32).I32(32).U16(0).U16(0).U16(0xFF00).U16(0);
    r.U32(0).U32(1);
    const QImage image = Played(EmfOf({r}));
    const QColor left = QColor::fromRgb(image.pixel(1, 16));
    const QColor right = QColor::fromRgb(image.pixel(30, 16));
    EXPECT_GT(left.red(), 230);
    EXPECT_LT(left.blue(), 25);
    EXPECT_GT(right.blue(), 230);
    EXPECT_LT(right.red(), 25);
    // A vertex number past the vertices draws nothing (GDI refuses the shape).
    TEmfRecord bad(kGradientFill);
    bad.Rect(0, 0, 31, 31).U32(1).U32(1).U32(0).I32(0).I32(0).U16(0).U16(0).U16(0).U16(0).U32(0).U32(7);
    EXPECT_EQ(Rgb(Played(EmfOf({bad})), 16, 16), 0xFFFFFFu);
}

}  // namespace
}  // namespace emf_bitmap_records_tests
