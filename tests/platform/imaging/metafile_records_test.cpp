#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/metafile_graphic.h"
#include "platform/imaging/metafile_records.h"
#include "tests/platform/imaging/imaging_test_support.h"
#include "tests/support/metafile_samples.h"

// Metafiles come from prepared reports and templates of any origin: every bound, size and count
// in them is a file's value and is read without overflow or a read past its record.
namespace rtl {
namespace {

using imaging_test::Box;
using imaging_test::Bytes;
using imaging_test::EmfWithBounds;
using imaging_test::PlaceableWmf;

constexpr double k2Pow31 = 2147483648.0;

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
        {"least left and top", {INT_MIN, INT_MIN, 95, 47}, frame, {k2Pow31, k2Pow31, 96, 48}},
        {"greatest left and top",
         {INT_MAX, INT_MAX, 95, 47},
         frame,
         {-(k2Pow31 - 1), -(k2Pow31 - 1), 96, 48}},
        {"no frame, bounds over all of int",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         none,
         {0, 0, 2 * k2Pow31, 2 * k2Pow31}},
        {"no frame, bounds turned round",
         {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
         none,
         {0, 0, -2 * k2Pow31 + 2, -2 * k2Pow31 + 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TDrawableMetafile drawable = DrawableFromEmf(EmfWithBounds(c.bounds, c.frame));
        EXPECT_EQ(drawable.Frame, c.expected);
    }
}

// Painted as a page paints it: the picture of the least bounds draws (nothing of it falls in
// the frame), with no error.
TEST(MetafileRecords, APictureWithTheLeastBoundsIsPainted) {
    TMemoryStream in(EmfWithBounds({INT_MIN, INT_MIN, 95, 47}, {0, 0, 2540, 1270}));
    TMetafileGraphic metafile;
    metafile.LoadFromStream(in);
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TPainterCanvas canvas(image);
        metafile.Draw(canvas, {0, 0, 96, 48});
    }
    EXPECT_EQ(metafile.DrawError(), "");
}

// A placeable metafile of a 1440 x 720 box at 1440 units per inch that ends in these records.
std::vector<uint8_t> WmfWithRecords(const Bytes &last) {
    // libuemf takes a header only when 18 bytes follow it: three mapping-mode records first.
    Bytes records;
    for (int i = 0; i < 3; ++i) records.u32(4).u16(0x0103).u16(1);
    records.raw(last.data);
    return PlaceableWmf(static_cast<uint32_t>(9 + records.size() / 2), records);
}

std::string WmfRecordsError(const Bytes &records) {
    try {
        DrawableFromWmf(WmfWithRecords(records));
    } catch (const EInvalidGraphic &error) {
        return error.what();
    }
    return "";
}

// Records whose counts reach past their own end are refused or passed over (libuemf refuses
// some itself, and nothing of them is drawn), never read on into what follows.
TEST(MetafileRecords, CountsPastARecordsEndAreNeverRead) {
    struct Case {
        const char *name;
        Bytes records;
        std::string error;
    };
    Bytes polygon;  // 1000 points promised, none there
    polygon.u32(4).u16(0x0324).u16(1000);
    Bytes polyPolygon;  // 1000 polygons promised, no count of them there
    polyPolygon.u32(4).u16(0x0538).u16(1000);
    Bytes polyPoints;  // one polygon of 500 points, one point there
    polyPoints.u32(7).u16(0x0538).u16(1).u16(500).u16(1).u16(1);
    const Case cases[] = {
        {"polygon", polygon, ""},
        {"poly-polygon counts", polyPolygon, ""},
        {"poly-polygon points", polyPoints, "Metafile: a polygon's points are cut short"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WmfRecordsError(c.records), c.error);
    }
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

}  // namespace
}  // namespace rtl
