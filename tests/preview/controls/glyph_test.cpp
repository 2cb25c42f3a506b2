#include <gtest/gtest.h>

#include <QPainter>

#include "preview/controls/glyph.h"

using namespace vl;

namespace {

const QRgb kOlive = qRgb(128, 128, 0);
const GlyphColors kColors{qRgb(192, 192, 192), qRgb(255, 255, 255), qRgb(128, 128, 128)};

// A strip of count square images; image i is a filled square of colour colors[i] on olive,
// leaving the border row and column clear.
QImage Strip(int count, int sizePx, const std::vector<QRgb> &colors) {
    QImage image(count * sizePx, sizePx, QImage::Format_RGB32);
    image.fill(kOlive);
    for (int i = 0; i < count; ++i) {
        for (int y = 1; y < sizePx - 1; ++y)
            for (int x = 1; x < sizePx - 1; ++x) image.setPixel(i * sizePx + x, y, colors[i % colors.size()]);
    }
    return image;
}

}  // namespace

TEST(GlyphCount, FollowsTheBitmapProportions) {
    struct Case {
        int width, height, previous, expected;
    };
    const Case cases[] = {
        {16, 16, 3, 1},  {32, 16, 1, 2}, {48, 16, 1, 3},
        {64, 16, 1, 4},  {80, 16, 3, 1},  // ratio 5 and above: one image
        {160, 16, 3, 1}, {50, 16, 3, 3},  // not a multiple: the previous count stays
        {0, 16, 2, 2},   {16, 0, 2, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GlyphCountFor(c.width, c.height, c.previous), c.expected) << c.width << "x" << c.height;
}

TEST(GrayColor, WeightsTheChannelsAndKeepsTheBackground) {
    const QRgb face = kColors.face;
    struct Case {
        QRgb in, expected;
    };
    const Case cases[] = {
        {qRgb(255, 0, 0), qRgb(76, 76, 76)},     // 77 * 255 >> 8
        {qRgb(0, 255, 0), qRgb(149, 149, 149)},  // 150 * 255 >> 8
        {qRgb(0, 0, 255), qRgb(28, 28, 28)},     // 29 * 255 >> 8
        {qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {qRgb(10, 20, 30), qRgb(18, 18, 18)},  // (770 + 3000 + 870) >> 8
        {kOlive, kOlive},                      // transparent colour
        {face, face},                          // button face
    };
    for (const Case &c : cases) EXPECT_EQ(GrayColor(c.in, kOlive, face), c.expected) << std::hex << c.in;
}

TEST(GlyphLayout, PlacesGlyphAndCaptionForMarginAndSpacing) {
    const QRect client(2, 3, 100, 20);
    const QSize glyph(16, 16), text(40, 10);
    struct Case {
        ButtonLayout layout;
        int margin, spacing;
        QPoint glyphPos;
        QRect textRect;
    };
    const Case cases[] = {
        // margin -1, spacing 4: margin = (100 - 16 - 4 - 40 + 1) / 2 = 20
        {ButtonLayout::GlyphLeft, -1, 4, {22, 5}, {QPoint(42, 8), text}},
        // both -1: margin = spacing = (100 - 56) / 3 = 14
        {ButtonLayout::GlyphLeft, -1, -1, {16, 5}, {QPoint(46, 8), text}},
        // margin 3, spacing -1: spacing = (100 - 3 - 16 - 40) / 2 = 20
        {ButtonLayout::GlyphLeft, 3, -1, {5, 5}, {QPoint(41, 8), text}},
        {ButtonLayout::GlyphRight, 3, 4, {2 + 81, 5}, {QPoint(2 + 37, 8), text}},
        // vertical: margin = (20 - 16 - 4 - 10 + 1) / 2 = -4
        {ButtonLayout::GlyphTop, -1, 4, {2 + 42, 3 - 4}, {QPoint(2 + 30, 3 + 16), text}},
        {ButtonLayout::GlyphBottom, 0, 2, {2 + 42, 3 + 4}, {QPoint(2 + 30, 3 - 8), text}},
    };
    for (const Case &c : cases) {
        const GlyphLayoutResult r = CalcGlyphLayout(client, glyph, text, c.layout, c.margin, c.spacing);
        EXPECT_EQ(r.glyphPos, c.glyphPos) << int(c.layout) << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(r.textRect, c.textRect) << int(c.layout) << " " << c.margin << " " << c.spacing;
    }
    // No caption: no spacing, the glyph alone is centred.
    const GlyphLayoutResult alone =
        CalcGlyphLayout(QRect(0, 0, 22, 22), glyph, QSize(0, 0), ButtonLayout::GlyphLeft, -1, 4);
    EXPECT_EQ(alone.glyphPos, QPoint(3, 3));
}

TEST(ButtonGlyph, BuildsStateImagesFromTheRightColumns) {
    TButtonGlyph glyph;
    glyph.SetColors(kColors);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    glyph.SetGlyph(Strip(4, 16, {red, qRgb(128, 128, 128), blue, green}));
    ASSERT_EQ(glyph.NumGlyphs(), 4);
    EXPECT_EQ(glyph.TransparentColor(), kOlive);

    EXPECT_EQ(glyph.StateImage(ButtonState::Up).pixel(5, 5), red);
    EXPECT_EQ(glyph.StateImage(ButtonState::Down).pixel(5, 5), blue);
    EXPECT_EQ(glyph.StateImage(ButtonState::Exclusive).pixel(5, 5), green);
    // Own disabled image: its gray becomes the shadow colour, the olive border clear.
    const QImage disabled = glyph.StateImage(ButtonState::Disabled);
    EXPECT_EQ(disabled.pixel(5, 5), kColors.shadow);
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(glyph.StateImage(ButtonState::Up).pixel(0, 0)), 0);

    // Two images: down takes the up image.
    glyph.SetGlyph(Strip(2, 16, {red, qRgb(255, 255, 255)}));
    EXPECT_EQ(glyph.NumGlyphs(), 2);
    EXPECT_EQ(glyph.StateImage(ButtonState::Down).pixel(5, 5), red);
    EXPECT_EQ(glyph.StateImage(ButtonState::Exclusive).pixel(5, 5), red);
    EXPECT_EQ(glyph.StateImage(ButtonState::Disabled).pixel(5, 5), kColors.highlight);
}

TEST(ButtonGlyph, EmbossesASingleImageAndGraysIt) {
    TButtonGlyph glyph;
    glyph.SetColors(kColors);
    glyph.SetGlyph(Strip(1, 16, {qRgb(255, 0, 0)}));
    // Embossed: shadow over the glyph, highlight shows one pixel below and right of it.
    const QImage disabled = glyph.StateImage(ButtonState::Disabled);
    EXPECT_EQ(disabled.pixel(1, 1), kColors.shadow);
    EXPECT_EQ(disabled.pixel(14, 14), kColors.shadow);
    EXPECT_EQ(disabled.pixel(15, 15), kColors.highlight);
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(disabled.pixel(14, 1)), 255);

    const QImage grayed = glyph.StateImage(ButtonState::Grayed);
    EXPECT_EQ(grayed.pixel(5, 5), qRgb(76, 76, 76));
    EXPECT_EQ(qAlpha(grayed.pixel(0, 0)), 0);
}

TEST(ButtonGlyph, EmbossedGlyphKeepsTheOutlineOfALightShape) {
    // A white sheet with a black border: only the border is embossed, the sheet lets the
    // button face show through.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kOlive);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            image.setPixel(x, y,
                           x == 2 || x == 13 || y == 2 || y == 13 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    image.setPixel(7, 7, qRgb(192, 192, 192));
    image.setPixel(8, 8, qRgb(128, 128, 128));
    TButtonGlyph glyph;
    glyph.SetColors(kColors);
    glyph.SetGlyph(image);
    const QImage disabled = glyph.StateImage(ButtonState::Disabled);
    EXPECT_EQ(disabled.pixel(2, 2), kColors.shadow);
    EXPECT_EQ(disabled.pixel(3, 3), kColors.highlight);
    EXPECT_EQ(qAlpha(disabled.pixel(7, 7)), 0);  // silver counts as light
    EXPECT_EQ(disabled.pixel(8, 8), kColors.shadow);
    EXPECT_EQ(qAlpha(disabled.pixel(6, 10)), 0);
}

TEST(ButtonGlyph, EmbossedGlyphTouchingTheCornerKeepsItsShadow) {
    // The disabled image is masked with the face colour, not with its top-left pixel, so a
    // glyph drawn into the corner does not lose every shadow pixel.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kOlive);
    for (int x = 0; x < 10; ++x) image.setPixel(x, 0, qRgb(0, 0, 0));
    TButtonGlyph glyph;
    glyph.SetColors(kColors);
    glyph.SetGlyph(image);
    const QImage disabled = glyph.StateImage(ButtonState::Disabled);
    EXPECT_EQ(disabled.pixel(0, 0), kColors.shadow);
    EXPECT_EQ(disabled.pixel(5, 0), kColors.shadow);
}

TEST(ButtonGlyph, SharesListsBySizeAndFreesSlotsOnChange) {
    TButtonGlyph a, b;
    a.SetColors(kColors);
    b.SetColors(kColors);
    a.SetGlyph(Strip(1, 16, {qRgb(255, 0, 0)}));
    b.SetGlyph(Strip(1, 16, {qRgb(0, 0, 255)}));
    const int slotA = a.CreateStateImage(ButtonState::Up);
    const int slotB = b.CreateStateImage(ButtonState::Up);
    EXPECT_NE(slotA, slotB);
    ASSERT_NE(TGlyphCache::Shared(), nullptr);
    const int lists = TGlyphCache::Shared()->ListCount();
    EXPECT_EQ(a.CreateStateImage(ButtonState::Up), slotA);  // built once

    b.SetGlyph(Strip(1, 20, {qRgb(0, 0, 255)}));
    b.CreateStateImage(ButtonState::Up);
    EXPECT_EQ(TGlyphCache::Shared()->ListCount(), lists + 1);
    b.SetGlyph(QImage());
    EXPECT_EQ(b.CreateStateImage(ButtonState::Up), -1);
    EXPECT_EQ(TGlyphCache::Shared()->ListCount(), lists);  // the empty 20-pixel list went

    // More images than pixels: nothing to build, nothing to crash on.
    TButtonGlyph narrow;
    narrow.SetGlyph(QImage(3, 16, QImage::Format_RGB32));
    narrow.SetNumGlyphs(4);
    EXPECT_EQ(narrow.CreateStateImage(ButtonState::Up), -1);
}

TEST(GlyphList, ReusesTheFirstFreeSlot) {
    TGlyphList list(4, 4);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_EQ(list.AddMasked(image, kOlive), 0);
    EXPECT_EQ(list.AddMasked(image, kOlive), 1);
    EXPECT_EQ(list.AddMasked(image, kOlive), 2);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.AddMasked(image, kOlive), 1);
    EXPECT_EQ(list.Count(), 3);
}
