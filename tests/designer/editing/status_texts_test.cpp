/*
 * Tests the status bar's position box and object panel. PositionBoxTexts gives the texts for one
 * object, several or none, and also covers a drag and picture or resize scales. ObjectStatusText
 * gives the panel's text, and PositionBoxLayout sizes the box from a text-width function. The
 * fixture formats with a comma as decimal separator, while PositionText without settings gives
 * "2.78; 5.56".
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>

#include "designer/editing/status_texts.h"
#include "designer/settings/designer_prefs.h"
#include "engine/engine_texts.h"
#include "engine/picture/picture_view.h"
#include "platform/imaging/bitmap_graphic.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class StatusTextsTest : public vl_test::EditingFixture {
protected:
    // The view is sized w x h and holds a red picture of pictureW x pictureH, so the scale text
    // compares the two sizes.
    TvlPictureView &AddPicture(int x, int y, int w, int h, int pictureW, int pictureH) {
        auto view = std::make_unique<TvlPictureView>();
        view->Name = "Picture1";
        view->SetBounds(x, y, w, h);
        QImage image(pictureW, pictureH, QImage::Format_RGB32);
        image.fill(Qt::red);
        auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
        bitmap->Assign(image);
        view->Picture.SetGraphic(std::move(bitmap));
        // The page owns the view, and the pointer it returns is cast back to the concrete type.
        return static_cast<TvlPictureView &>(*page->Add(std::move(view)));
    }

    // state is taken by value, so setting Units never changes the caller's state.
    TvlPositionBoxTexts Box(int units, TvlPositionBoxState state = {}) {
        state.Units = units;
        return PositionBoxTexts(page, selection, state, comma);
    }

    // Built once per fixture from the default settings, with only the separator changed.
    rtl::FormatSettings comma = [] {
        rtl::FormatSettings settings = rtl::DefaultFormatSettings();
        settings.DecimalSeparator = ',';
        return settings;
    }();
};

}  // namespace

TEST_F(StatusTextsTest, OneObjectInEachUnit) {
    selection.Add(&AddMemo("Memo1", 10, 20, 96, 20));
    struct Case {
        int units;
        const char *position;
        const char *size;
    };
    const Case cases[] = {
        {duPixels, "10;20", "96;20"},
        {duMillimetres, "2,78; 5,56", "26,67; 5,56"},
        {duInches, "0,11; 0,22", "1,05; 0,22"},
    };
    for (const Case &c : cases) {
        const TvlPositionBoxTexts texts = Box(c.units);
        EXPECT_EQ(texts.Position, c.position) << c.units;
        EXPECT_EQ(texts.Size, c.size) << c.units;
        EXPECT_EQ(texts.Scale, "") << c.units;
        EXPECT_TRUE(texts.SizeSymbol);
    }
    EXPECT_EQ(PositionText(10, 20, duMillimetres), "2.78; 5.56");
}

TEST_F(StatusTextsTest, PictureScaleAndTheDraggedRectangle) {
    selection.Add(&AddPicture(0, 0, 200, 100, 100, 100));
    // The view's 200 x 100 against the 100 x 100 picture gives 200 and 100 percent.
    EXPECT_EQ(Box(duPixels).Scale, "% 200,100");
    // While a rectangle is dragged it is shown instead, without a scale.
    TvlPositionBoxState dragging;
    dragging.ShowDragRect = true;
    // Left, top, right, bottom, so the size is 100 by 20.
    dragging.DragRect = {30, 40, 130, 60};
    const TvlPositionBoxTexts texts = Box(duPixels, dragging);
    EXPECT_EQ(texts.Position, "30;40");
    EXPECT_EQ(texts.Size, "100;20");
    EXPECT_EQ(texts.Scale, "");
    EXPECT_EQ(PictureScaleText(50, 30, 0, 0), "");
    // 50 of 100 is 50 percent, and 30 of 7 is 428.57, shown as 428.
    EXPECT_EQ(PictureScaleText(50, 30, 100, 7), "% 50,428");
}

TEST_F(StatusTextsTest, SeveralObjectsAndNothingSelected) {
    selection.Add(&AddMemo("Memo1", 30, 50));
    selection.Add(&AddMemo("Memo2", 10, 90));
    AddMemo("Memo3", 0, 0);
    int x = 0;
    int y = 0;
    // x comes from Memo2's left of 10 and y from Memo1's top of 50, not from one object's corner.
    // The unselected Memo3 at 0, 0 is ignored.
    StatusPosition(page, selection, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 50);
    TvlPositionBoxState resizing;
    resizing.SelectionBoundsValid = true;
    resizing.OldSelectionRect = {10, 50, 110, 150};
    resizing.SelectionRect = {10, 50, 160, 125};
    TvlPositionBoxTexts texts = Box(duPixels, resizing);
    EXPECT_EQ(texts.Position, "10;50");
    EXPECT_EQ(texts.Size, "");
    // The width goes from 100 to 150 and the height from 100 to 75.
    EXPECT_EQ(texts.Scale, "% 150,75");
    // The new rectangle has zero size, so both percentages are 0.
    EXPECT_EQ(SelectionScaleText({0, 0, 10, 10}, {5, 5, 5, 5}), "% 0,0");
    // Without valid bounds a multi-selection shows no texts.
    EXPECT_EQ(Box(duPixels).Position, "");

    selection.Clear();
    StatusPosition(page, selection, x, y);
    // With nothing selected both stay 10000.
    EXPECT_EQ(x, 10000);
    EXPECT_EQ(y, 10000);
    TvlPositionBoxState mouse;
    // A rectangle collapsed to a point carries the mouse position.
    mouse.DragRect = {123, 45, 123, 45};
    texts = Box(duPixels, mouse);
    EXPECT_FALSE(texts.SizeSymbol);
    EXPECT_EQ(texts.Position, "123;45");
    EXPECT_EQ(Box(duMillimetres, mouse).Position, "34,17; 12,50");
    // In an insert mode the mouse position is not shown and the size symbol is.
    mouse.PointerMode = false;
    texts = Box(duPixels, mouse);
    EXPECT_TRUE(texts.SizeSymbol);
    EXPECT_EQ(texts.Position, "");
}

// Only a single selection names anything. A band shows its type's name, a memo shows its text, and
// an empty memo shows just its name.
TEST_F(StatusTextsTest, ObjectTextOfTheThirdPanel) {
    EXPECT_EQ(ObjectStatusText(page, selection), "");
    TvlBandView &band = AddBand("Band1", btMasterData, 0);
    selection.Add(&band);
    EXPECT_EQ(ObjectStatusText(page, selection), "Band1: " + BandName(btMasterData));
    selection.Remove(&band);
    TvlView &memo = AddMemo("Memo1", 0, 0);
    selection.Add(&memo);
    EXPECT_EQ(ObjectStatusText(page, selection), "Memo1: Memo1 text");
    memo.Memo.Clear();
    EXPECT_EQ(ObjectStatusText(page, selection), "Memo1");
    selection.Add(&band);
    EXPECT_EQ(ObjectStatusText(page, selection), "");
}

// The longest paper gives the widest texts: 4032;4032 pixels, 1120,00 mm and 44,09 inches a
// side. A box whose font shows them in the narrowest layout keeps it; a larger font moves the
// texts after them right and widens the panel by as much, and a digit wider than the others is
// allowed for at every place of the number.
TEST_F(StatusTextsTest, ThePositionBoxMakesRoomForItsWidestTexts) {
    // Fixed widths for every character make the expected layouts computable. wideEight adds 2
    // pixels for each '8'.
    const TvlTextWidth sevenEach = [](const std::string &text) { return 7 * static_cast<int>(text.size()); };
    const TvlTextWidth fiveEach = [](const std::string &text) { return 5 * static_cast<int>(text.size()); };
    const TvlTextWidth wideEight = [](const std::string &text) {
        return static_cast<int>(7 * text.size() + 2 * std::count(text.begin(), text.end(), '8'));
    };
    // In every row SizeTextX is SizeSymbolX + 18 and PanelWidth is ScaleTextX + 60.
    const struct {
        int units;
        const TvlTextWidth *width;
        TvlPositionBoxLayout layout;
    } cases[] = {
        // The size text alone outgrows its room.
        {duPixels, &sevenEach, {92, 110, 177, 237}},
        {duMillimetres, &sevenEach, {136, 154, 270, 330}},
        {duInches, &sevenEach, {108, 126, 214, 274}},
        {duPixels, &fiveEach, {92, 110, 170, 230}},
        {duMillimetres, &fiveEach, {104, 122, 206, 266}},
        {duInches, &fiveEach, {92, 110, 174, 234}},
        // Twelve digits, each two pixels wider as an eight.
        {duMillimetres, &wideEight, {160, 178, 318, 378}},
    };
    // The width of "0", 7 or 5, in the message tells which width function failed.
    for (const auto &c : cases) {
        const TvlPositionBoxLayout layout = PositionBoxLayout(c.units, *c.width, comma);
        EXPECT_EQ(std::vector<int>({layout.SizeSymbolX_px, layout.SizeTextX_px, layout.ScaleTextX_px,
                                    layout.PanelWidth_px}),
                  std::vector<int>({c.layout.SizeSymbolX_px, c.layout.SizeTextX_px, c.layout.ScaleTextX_px,
                                    c.layout.PanelWidth_px}))
            << c.units << " at " << (*c.width)("0");
    }
    // The widest texts are these.
    EXPECT_EQ(PositionText(4032, 4032, duMillimetres, comma), "1120,00; 1120,00");
    // These are the 4032-pixel sides of the longest paper from the comment above.
    EXPECT_EQ(PositionText(4032, 4032, duInches, comma), "44,09; 44,09");
}
