#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/imaging/emf_play_support.h"

namespace emf_object_records_tests {
namespace {

using vltest::EmfOf;
using vltest::Played;
using vltest::Rgb;
using vltest::TEmfRecord;

constexpr uint32_t kCreatePen = 38;
constexpr uint32_t kSelectObject = 37;
constexpr uint32_t kMoveTo = 27;
constexpr uint32_t kLineTo = 54;
constexpr uint32_t kCreateMonoBrush = 93;
constexpr uint32_t kRectangle = 43;
constexpr uint32_t kSetTextColour = 24;
constexpr uint32_t kSetBkColour = 25;

TEmfRecord Select(uint32_t handle) {
    TEmfRecord r(kSelectObject);
    r.U32(handle);
    return r;
}

// The count of pixels along row y, from x0 to x1, that are not white.
int Inked(const QImage &image, int y, int x0, int x1) {
    int count = 0;
    for (int x = x0; x <= x1; ++x) count += Rgb(image, x, y) != 0xFFFFFFu;
    return count;
}

// CREATEPEN's dash style dashes a pen of one pixel at GDI's fixed lengths.
TEST(EmfObjectRecords, ACreatePenOfOnePixelIsDashed) {
    TEmfRecord pen(kCreatePen);
    pen.U32(1).U32(1 /* PS_DASH */).I32(0).I32(0).U32(0x000000);
    TEmfRecord from(kMoveTo), to(kLineTo);
    from.Point(0, 16);
    to.Point(64, 16);
    const QImage image = Played(EmfOf({pen, Select(1), from, to}, {64, 32}), {64, 32});
    EXPECT_LT(Inked(image, 16, 0, 63), 60) << "gaps between the dashes";
}

// A monochrome brush paints its 0 bits in the text colour and its 1 bits in the background
// colour.
TEST(EmfObjectRecords, AMonochromeBrushTakesTheTextAndBackgroundColours) {
    TEmfRecord brush(kCreateMonoBrush);
    brush.U32(1).U32(0).U32(32).U32(40).U32(72).U32(32);
    brush.U32(40).I32(8).I32(8).U16(1).U16(1).U32(0).U32(32).I32(0).I32(0).U32(0).U32(0);
    for (int row = 0; row < 8; ++row) brush.U8(0x0F).U8(0).U8(0).U8(0);  // left half 0, right half 1
    TEmfRecord text(kSetTextColour), background(kSetBkColour);
    text.U32(0x0000FF);        // red
    background.U32(0xFF0000);  // blue
    TEmfRecord nullPen(kSelectObject);
    nullPen.U32(0x80000008);
    TEmfRecord box(kRectangle);
    box.Rect(0, 0, 8, 8);
    const QImage image = Played(EmfOf({brush, Select(1), nullPen, text, background, box}, {8, 8}), {8, 8});
    EXPECT_EQ(Rgb(image, 1, 4), 0xFF0000u);
    EXPECT_EQ(Rgb(image, 6, 4), 0x0000FFu);
}

}  // namespace
}  // namespace emf_object_records_tests
