/*
 * Checks that every preview glyph is a 16 by 16 picture drawn on an olive background, with at
 * least some drawn pixels and no two images alike. It also checks that a toolbar button shows its
 * glyph with the olive left out.
 */
#include "preview/window/preview_glyphs.h"

#include <QImage>
#include <set>

#include "preview/controls/toolbar_items.h"
#include "tests/preview/window/window_test_support.h"

namespace vl_test {
namespace {

using vl::PreviewGlyph;

// Every glyph the loop below checks.
constexpr PreviewGlyph kAllGlyphs[] = {PreviewGlyph::Zoom,    PreviewGlyph::Open,      PreviewGlyph::Save,
                                       PreviewGlyph::Print,   PreviewGlyph::PageSetup, PreviewGlyph::Find,
                                       PreviewGlyph::Help,    PreviewGlyph::Close,     PreviewGlyph::PageUp,
                                       PreviewGlyph::PageDown};

// Counts the pixels whose RGB value differs from background; the alpha byte is masked off on both
// sides.
int DrawnPixels(const QImage &image, QRgb background) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    }
    return drawn;
}

TEST(PreviewGlyphs, EachIsADistinctPictureOnTheTransparentOlive) {
    const QRgb olive = qRgb(128, 128, 0);
    std::set<QByteArray> seen;
    for (PreviewGlyph glyph : kAllGlyphs) {
        const QImage image = vl::PreviewGlyphImage(glyph);
        ASSERT_EQ(image.size(), QSize(16, 16));
        // The buttons take the bottom-left pixel as the transparent colour.
        EXPECT_EQ(image.pixel(0, 15) & 0xFFFFFF, olive & 0xFFFFFF);
        EXPECT_GT(DrawnPixels(image, olive), 20);
        // Comparing the raw image bytes shows whether two glyphs are identical pictures.
        const QByteArray bytes(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << "glyph " << static_cast<int>(glyph) << " repeats another";
    }
}

using PreviewToolbarTest = WindowTest;

TEST_F(PreviewToolbarTest, ToolbarButtonsShowTheirPicturesWithoutTheOlive) {
    vl::TvlPreviewForm form;
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    const QImage printButton = form.PrintBtn()->grab().toImage();
    // Pixel (1, 1) is taken as the button face colour.
    const QRgb face = printButton.pixel(1, 1);
    EXPECT_GT(DrawnPixels(printButton, face), 40);
    for (int y = 0; y < printButton.height(); ++y) {
        for (int x = 0; x < printButton.width(); ++x) {
            // No olive pixel may remain anywhere, because the olive is the transparent colour.
            ASSERT_NE(printButton.pixel(x, y) & 0xFFFFFF, qRgb(128, 128, 0) & 0xFFFFFF) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vl_test
