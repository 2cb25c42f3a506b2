#include <gtest/gtest.h>

#include <QRawFont>
#include <string>
#include <vector>

#include "platform/imaging/graphic.h"
#include "tests/platform/imaging/emf_play_support.h"

namespace emf_text_records_tests {
namespace {

using vltest::EmfOf;
using vltest::Played;
using vltest::TEmfRecord;

constexpr uint32_t kExtTextOutW = 84;
constexpr uint32_t kSmallTextOut = 108;
constexpr uint32_t kCreateFont = 82;
constexpr uint32_t kSelectObject = 37;
constexpr uint32_t kSetTextAlign = 22;
constexpr uint32_t kSetBkMode = 18;

constexpr uint32_t kTaBaseline = 24;
constexpr uint32_t kTaRight = 2;
constexpr uint32_t kEtoGlyphIndex = 0x10;
constexpr uint32_t kEtoOpaque = 0x02;
constexpr uint32_t kEtoClipped = 0x04;

TEmfRecord Font(int32_t height, const std::u16string &face = u"Arial", int32_t escapement = 0) {
    TEmfRecord r(kCreateFont);
    r.U32(1).I32(height).I32(0).I32(escapement).I32(escapement).I32(400);
    r.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    std::u16string padded = face;
    padded.resize(32, u'\0');
    r.Utf16(padded);
    return r;
}

TEmfRecord Select(uint32_t handle) {
    TEmfRecord r(kSelectObject);
    r.U32(handle);
    return r;
}

TEmfRecord Align(uint32_t align) {
    TEmfRecord r(kSetTextAlign);
    r.U32(align);
    return r;
}

// EXTTEXTOUTW of text at (x, y), with advances when given, options and a rectangle.
TEmfRecord Text(int32_t x, int32_t y, const std::u16string &text, const std::vector<int32_t> &dx = {},
                uint32_t options = 0, QRect rect = {}) {
    constexpr uint32_t kFixed = 76;
    const uint32_t stringBytes = static_cast<uint32_t>((text.size() * 2 + 3) / 4 * 4);
    TEmfRecord r(kExtTextOutW);
    r.Rect(0, 0, -1, -1).U32(1).F32(1).F32(1);
    r.Point(x, y).U32(static_cast<uint32_t>(text.size())).U32(kFixed).U32(options);
    r.Rect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    r.U32(dx.empty() ? 0 : kFixed + stringBytes);
    r.Utf16(text);
    if (text.size() % 2) r.U16(0);
    for (int32_t d : dx) r.I32(d);
    return r;
}

// The columns of image (within rows top..bottom) that hold ink darker than mid-grey.
std::vector<int> InkColumns(const QImage &image, int top = 0, int bottom = -1) {
    if (bottom < 0) bottom = image.height() - 1;
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                columns.push_back(x);
                break;
            }
    return columns;
}

int InkCount(const QImage &image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qGray(image.pixel(x, y)) < 128;
    return count;
}

// Each character stands where the record's advances put it, not where the font would: two
// "I"s 30 units apart leave blank columns between their stems.
TEST(EmfTextRecords, CharactersStandAtTheRecordsAdvances) {
    const QImage image =
        Played(EmfOf({Font(-20), Select(1), Text(2, 2, u"II", {30, 30})}, {64, 32}), {64, 32});
    const std::vector<int> ink = InkColumns(image);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.front(), 8) << "the first stem near the reference";
    EXPECT_GE(ink.back(), 32) << "the second stem 30 units on";
    EXPECT_EQ(InkCount(image, QRect(12, 0, 18, 32)), 0) << "nothing between them";
}

// The alignment flags place the reference point at the text's left, right, top or baseline.
TEST(EmfTextRecords, AlignmentPlacesTheReference) {
    const QImage right =
        Played(EmfOf({Font(-20), Select(1), Align(kTaRight), Text(60, 2, u"HH")}, {64, 32}), {64, 32});
    std::vector<int> ink = InkColumns(right);
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.back(), 60);
    EXPECT_GE(ink.back(), 55) << "right-aligned text ends at its reference";
    const QImage baseline =
        Played(EmfOf({Font(-20), Select(1), Align(kTaBaseline), Text(2, 22, u"HH")}, {64, 32}), {64, 32});
    EXPECT_EQ(InkCount(baseline, QRect(0, 23, 64, 9)), 0) << "nothing below the baseline of H";
    EXPECT_GT(InkCount(baseline, QRect(0, 8, 64, 14)), 20);
}

// Text whose characters look like markup draws as those characters, and text by glyph numbers
// draws the glyphs; a glyph number the font has not draws nothing.
TEST(EmfTextRecords, MarkupIsTextAndGlyphNumbersAreGlyphs) {
    const std::u16string markup = u"A]]></text><image xlink:href=\"secret.png\"/><text><![CDATA[B";
    const QImage text = Played(EmfOf({Font(-10), Select(1), Text(0, 0, markup)}, {400, 16}), {400, 16});
    EXPECT_GT(InkCount(text, QRect(0, 0, 400, 16)), 200);

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(20);
    const QVector<quint32> h = QRawFont::fromFont(arial).glyphIndexesForString(QStringLiteral("H"));
    ASSERT_EQ(h.size(), 1);
    const std::u16string byGlyph = {static_cast<char16_t>(h[0]), static_cast<char16_t>(h[0])};
    const QImage glyphs =
        Played(EmfOf({Font(-20), Select(1), Text(2, 2, byGlyph, {}, kEtoGlyphIndex)}), {32, 32});
    EXPECT_GT(InkCount(glyphs, QRect(0, 0, 32, 32)), 40);
    const QImage missing =
        Played(EmfOf({Font(-20), Select(1), Text(2, 2, u"\uFFFF", {}, kEtoGlyphIndex)}), {32, 32});
    EXPECT_EQ(InkCount(missing, QRect(0, 0, 32, 32)), 0);
}

// The opaque option fills the rectangle with the background colour; the clipped option keeps
// the text inside it.
TEST(EmfTextRecords, OpaqueAndClippedRectangles) {
    TEmfRecord transparent(kSetBkMode);
    transparent.U32(1);
    const QImage opaque = Played(
        EmfOf({transparent, Font(-20), Select(1), Text(2, 2, u"", {}, kEtoOpaque, QRect(4, 4, 10, 10))}));
    EXPECT_EQ(opaque.pixel(8, 8) & 0xFFFFFF, 0xFFFFFFu) << "background white";
    const QImage clipped = Played(
        EmfOf({transparent, Font(-20), Select(1), Text(2, 2, u"HHHH", {}, kEtoClipped, QRect(0, 0, 12, 32))},
              {64, 32}),
        {64, 32});
    EXPECT_EQ(InkCount(clipped, QRect(13, 0, 51, 32)), 0);
    EXPECT_GT(InkCount(clipped, QRect(0, 0, 12, 32)), 10);
}

// Fonts of any height a file gives, the least 32-bit one included, draw or draw nothing; a
// string that runs past its record is refused naming it.
TEST(EmfTextRecords, ExtremeHeightsAndStringsPastTheRecord) {
    for (const int32_t height : {INT32_MIN, INT32_MAX, -1, 0, 1})
        EXPECT_NO_THROW(Played(EmfOf({Font(height), Select(1), Text(2, 2, u"HH")}))) << height;
    TEmfRecord small(kSmallTextOut);
    small.I32(0).I32(0).U32(1000).U32(0x100 | 0x200).U32(1).F32(1).F32(1).U8('A');
    try {
        Played(EmfOf({small}));
        ADD_FAILURE() << "drawn";
    } catch (const rtl::EInvalidGraphic &error) {
        EXPECT_NE(std::string(error.what()).find("record 1 at byte 88 (type 108) is damaged"),
                  std::string::npos)
            << error.what();
    }
}

// A font with an escapement of 90 degrees writes upwards: the ink of "HHHH" is taller than wide.
TEST(EmfTextRecords, EscapementTurnsTheBaseline) {
    const QImage image = Played(
        EmfOf({Font(-16, u"Arial", 900), Select(1), Align(kTaBaseline), Text(20, 60, u"HHHH")}, {64, 64}),
        {64, 64});
    const std::vector<int> columns = InkColumns(image);
    ASSERT_FALSE(columns.empty());
    EXPECT_LT(columns.back() - columns.front(), 20);
    int top = 64, bottom = 0;
    for (int y = 0; y < 64; ++y)
        if (InkCount(image, QRect(0, y, 64, 1)) > 0) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GT(bottom - top, 35);
}

}  // namespace
}  // namespace emf_text_records_tests
