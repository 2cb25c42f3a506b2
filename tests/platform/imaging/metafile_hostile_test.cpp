#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/graphics/painter_canvas.h"
#include "platform/imaging/metafile_graphic.h"
#include "platform/stream.h"
#include "tests/platform/imaging/emf_play_support.h"

// Metafiles made to hurt a player: each draws, or is refused naming the record, in bounded
// memory and time, from its own bytes only.
namespace metafile_hostile_tests {
namespace {

using vltest::EmfOf;
using vltest::TEmfRecord;

constexpr uint32_t kBeginPath = 59;
constexpr uint32_t kEndPath = 60;
constexpr uint32_t kSelectClipPath = 67;
constexpr uint32_t kPolygon = 3;
constexpr uint32_t kSaveDc = 33;
constexpr uint32_t kOffsetClipRgn = 26;
constexpr uint32_t kRectangle = 43;
constexpr uint32_t kCreateDibPatternBrush = 94;
constexpr uint32_t kSelectObject = 37;

struct Drawn {
    std::string error;
    QImage image;
};

Drawn DrawnThroughTheGraphic(const std::vector<uint8_t> &emf, QSize size = {32, 32}) {
    rtl::TMemoryStream in(emf);
    rtl::TMetafileGraphic metafile;
    metafile.LoadFromStream(in);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        rtl::TPainterCanvas canvas(image);
        metafile.Draw(canvas, {0, 0, size.width(), size.height()});
    }
    return {metafile.DrawError(), image};
}

// A clip path of 1,500 points set once, then 1,000 saved states and clip offsets, each followed
// by a small rectangle (about 60 KB): once a converter's work grew with the square of the file.
TEST(MetafileHostile, AClipPathKeptThroughThousandsOfStatesAndOffsets) {
    std::vector<TEmfRecord> records;
    records.push_back(TEmfRecord(kBeginPath));
    TEmfRecord polygon(kPolygon);
    constexpr int kPoints = 1500;
    polygon.Rect(0, 0, 31, 31).U32(kPoints);
    for (int i = 0; i < kPoints; ++i) polygon.Point(i % 2 ? 31 : 0, i * 32 / kPoints);
    records.push_back(polygon);
    records.push_back(TEmfRecord(kEndPath));
    TEmfRecord select(kSelectClipPath);
    select.U32(5 /* RGN_COPY */);
    records.push_back(select);
    for (int i = 0; i < 1000; ++i) {
        records.push_back(TEmfRecord(kSaveDc));
        TEmfRecord offset(kOffsetClipRgn);
        offset.I32(i % 2 ? 1 : -1).I32(0);
        records.push_back(offset);
        TEmfRecord box(kRectangle);
        box.Rect(0, 0, 2, 2);
        records.push_back(box);
    }
    const std::vector<uint8_t> emf = EmfOf(records);
    ASSERT_LT(emf.size(), 64u * 1024);
    const Drawn drawn = DrawnThroughTheGraphic(emf);
    if (!drawn.error.empty()) {
        EXPECT_NE(drawn.error.find("Metafile: record "), std::string::npos) << drawn.error;
    }
}

// A pattern brush of 64 x 64 pixels and six of 8 x 8 (13 KB): each fills with its own pattern.
TEST(MetafileHostile, PatternBrushesOfMixedSizesDraw) {
    const auto pattern = [](uint32_t handle, int side, uint8_t grey) {
        const uint32_t rowBytes = static_cast<uint32_t>((side * 3 + 3) / 4 * 4);
        const uint32_t bits = rowBytes * static_cast<uint32_t>(side);
        TEmfRecord r(kCreateDibPatternBrush);
        r.U32(handle).U32(0).U32(32).U32(40).U32(72).U32(bits);
        r.U32(40).I32(side).I32(side).U16(1).U16(24).U32(0).U32(bits).I32(3780).I32(3780).U32(0).U32(0);
        r.Bytes(std::vector<uint8_t>(bits, grey));
        return r;
    };
    std::vector<TEmfRecord> records;
    records.push_back(pattern(1, 64, 0x40));
    for (uint32_t h = 2; h <= 7; ++h) records.push_back(pattern(h, 8, 0xC0));
    TEmfRecord select(kSelectObject);
    select.U32(1);
    records.push_back(select);
    TEmfRecord nullPen(kSelectObject);
    nullPen.U32(0x80000008);
    records.push_back(nullPen);
    TEmfRecord box(kRectangle);
    box.Rect(0, 0, 32, 32);
    records.push_back(box);
    const std::vector<uint8_t> emf = EmfOf(records);
    EXPECT_GT(emf.size(), 12u * 1024);
    const Drawn drawn = DrawnThroughTheGraphic(emf);
    EXPECT_EQ(drawn.error, "");
    EXPECT_EQ(drawn.image.pixel(16, 16) & 0xFFFFFF, 0x404040u);
}

}  // namespace
}  // namespace metafile_hostile_tests
