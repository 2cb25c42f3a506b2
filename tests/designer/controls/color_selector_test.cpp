/*
 * Checks the colour selector popup: where its swatch, Transparent and Other buttons sit, how
 * SetColor presses a palette button or draws an off-palette colour on Other, and how ColorClick
 * sets Color, fires OnColorSelected and hides the selector. The fixture parents the selector to
 * owner and counts each OnColorSelected call in selected. The Other button runs the fixture's
 * colour dialog, which counts its runs in colorDialogRuns and returns colorAnswer.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "designer/controls/color_selector.h"
#include "platform/graphics/colors.h"
#include "preview/controls/speed_button.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

class ColorSelectorTest : public vl_test::DesignerFixture {
protected:
    // owner is declared before selector, so it is built first and is a live parent when the
    // selector takes its address.
    ColorSelectorTest() : selector(&owner) {
        // The handler also checks that the event reports this fixture's selector as the sender.
        selector.OnColorSelected = [this](TColorSelector &sender) {
            ++selected;
            EXPECT_EQ(&sender, &selector);
        };
    }

    QWidget owner;
    TColorSelector selector;
    int selected = 0;
};

}  // namespace

TEST_F(ColorSelectorTest, EighteenFlatButtonsInTheirPlaces) {
    EXPECT_EQ(selector.size(), QSize(96, 132));
    EXPECT_TRUE(selector.isHidden());
    // The checked swatches fit x = 4 + 22 * (tag % 4), y = 4 + 22 * (tag / 4); for tag 10 that is
    // 4 + 22 * 2 = 48 on both axes. Four columns span 4 + 88 + 4 = 96, and the two 18-pixel rows
    // below the grid end at 128, plus a 4-pixel margin, giving 132.
    EXPECT_EQ(selector.Button(0)->geometry(), QRect(4, 4, 22, 22));
    EXPECT_EQ(selector.Button(10)->geometry(), QRect(48, 48, 22, 22));
    EXPECT_EQ(selector.Button(15)->geometry(), QRect(70, 70, 22, 22));
    EXPECT_EQ(selector.Button(kTransparentTag)->geometry(), QRect(4, 92, 88, 18));
    EXPECT_EQ(selector.OtherButton()->geometry(), QRect(4, 110, 88, 18));
    EXPECT_EQ(selector.Button(kTransparentTag)->Caption(), "Transparent");
    EXPECT_EQ(selector.OtherButton()->Caption(), "Other...");
    // The loop runs up to and including kOtherColorTag, so the Other button is checked too.
    for (int tag = 0; tag <= kOtherColorTag; ++tag) {
        EXPECT_TRUE(selector.Button(tag)->Flat());
        EXPECT_EQ(selector.Button(tag)->GroupIndex(), 1);
        EXPECT_FALSE(selector.Button(tag)->GrayedInactive());
    }
    // The swatch of clRed: a 16 x 16 square outlined in the shadow colour, filled red.
    const QImage &glyph = selector.Button(10)->Glyph();
    EXPECT_EQ(glyph.size(), QSize(16, 17));
    // Pixel (8, 8) lies inside the outline, so it shows the fill colour.
    EXPECT_EQ(glyph.pixelColor(8, 8), QColor(255, 0, 0));
}

TEST_F(ColorSelectorTest, SetColorPressesTheSwatchOrShowsTheColourOnOther) {
    struct Case {
        TColorValue color;
        int downTag;
        bool otherGlyph;
    };
    // The rows run in order on one selector, so each sees the state the previous row left; the
    // off-palette row keeps Transparent pressed.
    const Case cases[] = {
        {rtl::clRed, 10, false},
        {clTransparent, kTransparentTag, false},
        {0x123456, kTransparentTag, true},  // off the palette: the pressed button stays
        {rtl::clWhite, 0, false},
    };
    for (const Case &c : cases) {
        selector.SetColor(c.color);
        EXPECT_EQ(selector.DownTag(), c.downTag) << std::hex << c.color;
        EXPECT_EQ(!selector.OtherButton()->Glyph().isNull(), c.otherGlyph) << std::hex << c.color;
    }
    selector.SetColor(0x123456);
    const QImage &other = selector.OtherButton()->Glyph();
    // The off-palette colour gets its own 12 x 13 glyph on Other, and pixel (5, 5) is inside its
    // fill.
    EXPECT_EQ(other.size(), QSize(12, 13));
    EXPECT_EQ(other.pixelColor(5, 5), rtl::ColorToQColor(0x123456));
}

TEST_F(ColorSelectorTest, ClicksChooseAColourAndOtherAsksTheDialog) {
    selector.show();
    selector.ColorClick(10);
    EXPECT_EQ(selector.Color(), rtl::clRed);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(selector.isHidden());

    selector.ColorClick(kTransparentTag);
    EXPECT_EQ(selector.Color(), clTransparent);
    EXPECT_EQ(selected, 2);

    // Cancelled: no colour, no event, the selector stays hidden.
    selector.show();
    selector.ColorClick(kOtherColorTag);
    EXPECT_EQ(colorDialogRuns, 1);
    // The colour is still clTransparent from the earlier click.
    EXPECT_EQ(selector.Color(), clTransparent);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(selector.isHidden());

    // From here the dialog returns this colour, so Other sets it and fires the event.
    colorAnswer = 0x123456;
    selector.ColorClick(kOtherColorTag);
    EXPECT_EQ(selector.Color(), 0x123456);
    EXPECT_EQ(selected, 3);
}
