#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/emf_record.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/metafile_graphic.h"
#include "tests/platform/imaging/imaging_test_support.h"
#include "tests/support/metafile_samples.h"

// Metafiles come from prepared reports and templates of any origin: every bound, size and count
// in them is a file's value and is read without overflow or a read past its record.
namespace rtl {
namespace {

using imaging_test::Box;
using imaging_test::Bytes;
using imaging_test::EmfWithBounds;

constexpr double k2Pow31 = 2147483648.0;

struct DrawnMetafile {
    std::string error;
    QImage image;
};

// Drawn as a page draws a picture, onto a white image of the metafile's size.
DrawnMetafile DrawnThroughTheGraphic(const std::vector<uint8_t> &emf) {
    TMemoryStream in(emf);
    TMetafileGraphic metafile;
    metafile.LoadFromStream(in);
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TPainterCanvas canvas(image);
        metafile.Draw(canvas, {0, 0, 96, 48});
    }
    return {metafile.DrawError(), image};
}

// The frame is what the picture's box shows, in the reference device's units; without one, the
// bounds the writer drew within, both edges included.
TEST(MetafileRecords, BoundsAtTheEndsOfIntGiveTheFrameWithoutOverflow) {
    const Box frame{0, 0, 2540, 1270};  // 96 x 48 pixels
    const Box none{0, 0, 0, 0};
    struct Case {
        const char *name;
        Box bounds;
        Box frame;
        QRectF expected;
    };
    const Case cases[] = {
        {"least left and top", {INT_MIN, INT_MIN, 95, 47}, frame, {0, 0, 96, 48}},
        {"greatest left and top", {INT_MAX, INT_MAX, 95, 47}, frame, {0, 0, 96, 48}},
        {"no frame, bounds over all of int",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         none,
         {-k2Pow31, -k2Pow31, 2 * k2Pow31, 2 * k2Pow31}},
        {"no frame, bounds turned round",
         {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
         none,
         {k2Pow31 - 1, k2Pow31 - 1, -2 * k2Pow31 + 2, -2 * k2Pow31 + 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emf::TRecords(EmfWithBounds(c.bounds, c.frame)).Header().FrameInDeviceUnits(), c.expected);
    }
}

// Painted as a page paints it: the picture of the least bounds draws (nothing of it falls in
// the frame), with no error.
TEST(MetafileRecords, APictureWithTheLeastBoundsIsPainted) {
    EXPECT_EQ(DrawnThroughTheGraphic(EmfWithBounds({INT_MIN, INT_MIN, 95, 47}, {0, 0, 2540, 1270})).error,
              "");
}

// A metafile of 96 x 48 pixels (96 per inch) that fills a blue box at (10, 10)-(86, 38): a
// header of 108 bytes (and a description after them, if any), a solid brush selected with the
// null pen, the box, the records `more` and the end record.
std::vector<uint8_t> BlueBoxEmf(const Bytes &description = {}, const Bytes &more = {}) {
    Bytes b;
    const uint32_t headerSize = static_cast<uint32_t>(108 + description.size());
    b.u32(1).u32(headerSize).i32(0).i32(0).i32(95).i32(47).i32(0).i32(0).i32(2540).i32(1270);
    b.u32(0x464D4520).u32(0x10000).u32(0).u32(0).u16(2).u16(0);  // nBytes, nRecords: below
    b.u32(static_cast<uint32_t>(description.size() / 2)).u32(description.size() ? 108 : 0).u32(0);
    b.i32(960).i32(960).i32(254).i32(254);  // the reference device: 96 pixels per inch
    b.u32(0).u32(0).u32(0).i32(254000).i32(254000);
    b.raw(description.data);
    b.u32(39).u32(24).u32(1).u32(0).u32(0x00FF0000).u32(0);  // a solid blue brush, handle 1
    b.u32(37).u32(12).u32(1);
    b.u32(37).u32(12).u32(0x80000008);  // the null pen
    b.u32(43).u32(24).i32(10).i32(10).i32(86).i32(38);
    b.raw(more.data);
    b.u32(14).u32(20).u32(0).u32(16).u32(20);
    uint32_t records = 0;
    for (std::size_t at = 0; at < b.size(); ++records) at += b.data[at + 4] | (b.data[at + 5] << 8);
    std::vector<uint8_t> emf = b.data;
    const uint32_t bytes = static_cast<uint32_t>(emf.size());
    std::memcpy(emf.data() + 48, &bytes, 4);
    std::memcpy(emf.data() + 52, &records, 4);
    return emf;
}

// The box's description as writers put it: the program, the picture, each ended by a zero.
Bytes BoxDescription() {
    Bytes b;
    for (const char c : std::string("Tessoline\0Blue box\0\0", 20)) b.u16(static_cast<uint8_t>(c));
    return b;
}

void SetU32(std::vector<uint8_t> &bytes, std::size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// The header's description (nDescription UTF-16 units at offDescription) and pixel format
// (cbPixelFormat bytes at offPixelFormat) are the file's values: wherever they point, the picture
// draws as it does without them, and nothing outside the header is read for them (the sanitizer
// build reports a read past the metafile's end for the first case when they are passed on).
TEST(MetafileRecords, TheHeadersDescriptionAndPixelFormatAreNeverReadOutsideIt) {
    const DrawnMetafile plain = DrawnThroughTheGraphic(BlueBoxEmf());
    ASSERT_EQ(plain.error, "");
    ASSERT_EQ(vltest::CountNear(plain.image, QRect(12, 12, 72, 24), qRgb(0, 0, 255)), 72 * 24);
    const uint32_t end = static_cast<uint32_t>(BlueBoxEmf().size());
    constexpr std::size_t kNDescription = 60, kOffDescription = 64, kCbPixelFormat = 88, kOffPixelFormat = 92;
    struct Case {
        const char *name;
        std::size_t countAt, offsetAt;
        uint32_t count, offset;
    };
    const Case cases[] = {
        {"description after the header, at the metafile's end", kNDescription, kOffDescription, 0, end},
        {"description after the header, as reported", kNDescription, kOffDescription, 0, 128},
        {"description running past the header", kNDescription, kOffDescription, 8, 100},
        {"description whose offset and size wrap round", kNDescription, kOffDescription, 0x10, 0xFFFFFFF0},
        {"description whose size in bytes wraps round", kNDescription, kOffDescription, 0x80000000, 108},
        {"pixel format after the header", kCbPixelFormat, kOffPixelFormat, 40, end},
        {"pixel format running past the header", kCbPixelFormat, kOffPixelFormat, 40, 100},
        {"pixel format whose offset and size wrap round", kCbPixelFormat, kOffPixelFormat, 0x20, 0xFFFFFFF0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> emf = BlueBoxEmf();
        SetU32(emf, c.countAt, c.count);
        SetU32(emf, c.offsetAt, c.offset);
        const DrawnMetafile drawn = DrawnThroughTheGraphic(emf);
        EXPECT_EQ(drawn.error, "");
        EXPECT_EQ(drawn.image, plain.image);
    }
    SCOPED_TRACE("a description within the header");
    const DrawnMetafile described = DrawnThroughTheGraphic(BlueBoxEmf(BoxDescription()));
    EXPECT_EQ(described.error, "");
    EXPECT_EQ(described.image, plain.image);
}

// Records with fields beyond their fixed ones, each built after the box's records.
// A text at (10, 30) without a rectangle: its characters (or glyph numbers), then their advances.
Bytes BoxTextRecord(uint32_t offString, const std::u16string &text = u"Blue", uint32_t options = 0x100) {
    Bytes b;
    const uint32_t count = static_cast<uint32_t>(text.size());
    const uint32_t textBytes = (2 * count + 3) / 4 * 4;
    b.u32(84).u32(60 + textBytes + 4 * count).i32(0).i32(0).i32(0).i32(0).u32(1).u32(0x3F800000);
    b.u32(0x3F800000).i32(10).i32(30).u32(count).u32(offString).u32(options).u32(60 + textBytes);
    for (const char16_t c : text) b.u16(c);
    b.zeros(textBytes - 2 * count);
    for (uint32_t i = 0; i < count; ++i) b.u32(10);
    return b;
}

// A font of 20 pixels as handle 2 (the box's brush is 1), selected.
Bytes BoxFontRecords(const std::string &face) {
    Bytes b;
    b.u32(82).u32(104).u32(2).i32(-20).i32(0).i32(0).i32(0).i32(400).u32(0).u32(0);
    for (std::size_t i = 0; i < 32; ++i) b.u16(i < face.size() ? static_cast<uint8_t>(face[i]) : 0);
    return b.u32(37).u32(12).u32(2);
}

Bytes BoxSmallTextRecord(uint32_t chars, uint32_t textBytes) {  // UTF-16, no rectangle
    Bytes b;
    b.u32(108).u32(36 + textBytes).i32(10).i32(30).u32(chars).u32(0x100).u32(1).u32(0x3F800000);
    b.u32(0x3F800000);
    for (uint32_t i = 0; i < textBytes / 2; ++i) b.u16('B');
    return b;
}

// A stretched device-independent bitmap of the header and colour table `info` and the bits.
Bytes BoxBitmapRecord(const Bytes &info, const Bytes &bits, int32_t width, int32_t height) {
    Bytes b;
    const uint32_t size = static_cast<uint32_t>(80 + info.size() + bits.size());
    b.u32(81).u32(size).i32(0).i32(0).i32(0).i32(0).i32(50).i32(10).i32(0).i32(0).i32(width).i32(height);
    b.u32(80).u32(static_cast<uint32_t>(info.size())).u32(static_cast<uint32_t>(80 + info.size()));
    b.u32(static_cast<uint32_t>(bits.size())).u32(0).u32(0x00CC0020).i32(20).i32(20);
    return b.raw(info.data).raw(bits.data);
}

Bytes Repeated(std::size_t count, uint8_t value) {
    Bytes b;
    for (std::size_t i = 0; i < count; ++i) b.u8(value);
    return b;
}

// Records whose counts and offsets reach outside them are refused with the record's place and
// what is wrong; records that are sound draw, whatever a reader that follows other rules would
// make of them (run-length bitmaps, colour numbers past the table, patterns before their
// header, pattern brushes of many sizes, Beziers without points, EMF+ records in comments).
TEST(MetafileRecords, FieldsOutsideTheirRecordAreRefusedNamingIt) {
    const DrawnMetafile plain = DrawnThroughTheGraphic(BlueBoxEmf());
    ASSERT_EQ(plain.error, "");
    const std::string record = "Metafile: record 5 at byte 180 ";
    Bytes twoColours = imaging_test::InfoHeader(2, 2, 8, 0, 2);
    twoColours.u32(0x000000FF).u32(0x0000FF00);
    Bytes runs;  // two runs of colour 1 a row, each row ended, then the bitmap's end
    runs.u8(2).u8(1).u8(0).u8(0).u8(2).u8(1).u8(0).u8(0).u8(0).u8(1).u8(0).u8(0);
    Bytes runLength;
    runLength.u32(40).i32(2).i32(2).u16(1).u16(8).u32(1).u32(static_cast<uint32_t>(runs.size()));
    runLength.i32(3780).i32(3780).u32(2).u32(0).u32(0x000000FF).u32(0x0000FF00);
    Bytes rowsPastBits = imaging_test::InfoHeader(1, 8, 24);
    Bytes patternBrush;  // the bits before the header
    patternBrush.u32(94).u32(120).u32(2).u32(0).u32(80).u32(40).u32(32).u32(48);
    patternBrush.raw(Repeated(48, 0x80).data).raw(imaging_test::InfoHeader(4, 4, 24).data);
    const auto pattern = [](int32_t side) {  // of 24 bits a pixel
        const uint32_t bits = static_cast<uint32_t>(side * ((side * 3 + 3) / 4 * 4));
        Bytes b;
        b.u32(94).u32(72 + bits).u32(2).u32(0).u32(32).u32(40).u32(72).u32(bits);
        return b.raw(imaging_test::InfoHeader(side, side, 24).data).raw(Repeated(bits, 0x80).data);
    };
    const Bytes twoPatterns = Bytes(pattern(2)).raw(pattern(4).data);
    Bytes manySmallPatternsAndALargeOne;
    for (int i = 0; i < 200; ++i) manySmallPatternsAndALargeOne.raw(pattern(1).data);
    manySmallPatternsAndALargeOne.raw(pattern(64).data);
    Bytes hugeCount;  // 0x40000001 points of four bytes are four bytes in 32 bits
    hugeCount.u32(87).u32(32).i32(0).i32(0).i32(0).i32(0).u32(0x40000001).u16(5).u16(5);
    Bytes emptyBezier;
    emptyBezier.u32(85).u32(28).i32(0).i32(0).i32(0).i32(0).u32(0);
    Bytes emfPlus;  // an EMF+ record claiming 1000 bytes in a comment of 20
    emfPlus.u32(70).u32(32).u32(20).u32(0x2B464D45).u16(0x4001).u16(1).u32(1000).u32(988).u32(0);
    struct Case {
        const char *name;
        Bytes more;
        std::string error;
    };
    const Case cases[] = {
        {"text after its record", BoxTextRecord(84),
         record + "(type 84) is damaged: 4 x 2 bytes at its byte 84 run past its 84 bytes"},
        {"text running past its record", BoxTextRecord(80),
         record + "(type 84) is damaged: 4 x 2 bytes at its byte 80 run past its 84 bytes"},
        {"small text of two bytes a character running past its record", BoxSmallTextRecord(20, 36),
         record + "(type 108) is damaged: 20 x 2 bytes at its byte 36 run past its 72 bytes"},
        {"small text without characters", BoxSmallTextRecord(0, 16), ""},
        {"bitmap rows past its bits", BoxBitmapRecord(rowsPastBits, Repeated(24, 0x80), 1, 8),
         record + "(type 81) is damaged: Bitmap: the pixel rows are cut short (24 of 32 bytes)"},
        {"bitmap colours past its table", BoxBitmapRecord(twoColours, Repeated(8, 200), 2, 2), ""},
        {"run-length bitmap", BoxBitmapRecord(runLength, runs, 2, 2), ""},
        {"pattern brush with its bits before its header", patternBrush, ""},
        {"pattern brushes of two sizes", twoPatterns, ""},
        {"many small pattern brushes and a large one", manySmallPatternsAndALargeOne, ""},
        {"points counted past 32 bits", hugeCount,
         record + "(type 87) is damaged: 1073741825 x 4 bytes at its byte 28 run past its 32 bytes"},
        {"Bezier without points", emptyBezier, ""},
        {"EMF+ record running past its comment", emfPlus, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnMetafile drawn = DrawnThroughTheGraphic(BlueBoxEmf({}, c.more));
        EXPECT_EQ(drawn.error, c.error);
        // What the records draw lies outside the box, or they draw nothing.
        if (c.error.empty()) {
            EXPECT_EQ(vltest::CountNear(drawn.image, QRect(12, 12, 36, 24), qRgb(0, 0, 255)), 36 * 24);
        }
    }
}

// The last record of a metafile without an end record is read within the file's bytes: a
// region record without its region is refused, never read on into what follows the file.
TEST(MetafileRecords, TheLastRecordIsReadWithinTheFile) {
    Bytes invertRegion;  // without region data
    invertRegion.u32(73).u32(28).i32(0).i32(0).i32(0).i32(0).u32(0);
    std::vector<uint8_t> emf = BlueBoxEmf({}, invertRegion);
    emf.resize(emf.size() - 20);  // without its end record
    EXPECT_NE(DrawnThroughTheGraphic(emf).error.find("Metafile: record 5 at byte 180 (type 73) is damaged"),
              std::string::npos);
}

// Text given by glyph numbers draws those glyphs of its font, as the same text given by
// characters draws. A glyph number the font has not draws no glyph, as a space does.
TEST(MetafileRecords, TextByGlyphNumbersDrawsTheCharactersOfItsFont) {
    for (const std::string face : {"Arial", "Courier New"}) {
        SCOPED_TRACE(face);
        QFont font(QString::fromStdString(face));
        font.setPixelSize(16);
        const QList<quint32> glyphs = QRawFont::fromFont(font).glyphIndexesForString(QStringLiteral("HIH"));
        ASSERT_EQ(glyphs.size(), 3);
        ASSERT_NE(glyphs[0], glyphs[1]);
        const std::u16string numbers{static_cast<char16_t>(glyphs[0]), static_cast<char16_t>(glyphs[1]),
                                     static_cast<char16_t>(glyphs[2])};
        const DrawnMetafile characters =
            DrawnThroughTheGraphic(BlueBoxEmf({}, BoxFontRecords(face).raw(BoxTextRecord(60, u"HIH").data)));
        ASSERT_EQ(characters.error, "");
        ASSERT_NE(characters.image, DrawnThroughTheGraphic(BlueBoxEmf()).image) << "the text is drawn";
        const DrawnMetafile byGlyphs = DrawnThroughTheGraphic(
            BlueBoxEmf({}, BoxFontRecords(face).raw(BoxTextRecord(60, numbers, 0x110).data)));
        EXPECT_EQ(byGlyphs.error, "");
        EXPECT_EQ(byGlyphs.image, characters.image);
        const DrawnMetafile unknown = DrawnThroughTheGraphic(
            BlueBoxEmf({}, BoxFontRecords(face).raw(BoxTextRecord(60, u"\uEA60", 0x110).data)));
        EXPECT_EQ(unknown.error, "");
        EXPECT_EQ(unknown.image,
                  DrawnThroughTheGraphic(BlueBoxEmf({}, BoxFontRecords(face).raw(BoxTextRecord(60, u" ").data)))
                      .image);
    }
}

}  // namespace
}  // namespace rtl
