#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/metafile_graphic.h"
#include "platform/imaging/metafile_records.h"
#include "tests/platform/imaging/imaging_test_support.h"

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

}  // namespace
}  // namespace rtl
