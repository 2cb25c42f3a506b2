#include <gtest/gtest.h>

#include <QImage>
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
    TvlPictureView &AddPicture(int x, int y, int w, int h, int pictureW, int pictureH) {
        auto view = std::make_unique<TvlPictureView>();
        view->Name = "Picture1";
        view->SetBounds(x, y, w, h);
        QImage image(pictureW, pictureH, QImage::Format_RGB32);
        image.fill(Qt::red);
        auto bitmap = std::make_unique<rtl::TBitmapGraphic>();
        bitmap->Assign(image);
        view->Picture.SetGraphic(std::move(bitmap));
        return static_cast<TvlPictureView &>(*page->Add(std::move(view)));
    }

    TvlPositionBoxTexts Box(int units, TvlPositionBoxState state = {}) {
        state.Units = units;
        return PositionBoxTexts(page, selection, state, comma);
    }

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
    EXPECT_EQ(Box(duPixels).Scale, "% 200,100");
    // While a rectangle is dragged it is shown instead, without a scale.
    TvlPositionBoxState dragging;
    dragging.ShowDragRect = true;
    dragging.DragRect = {30, 40, 130, 60};
    const TvlPositionBoxTexts texts = Box(duPixels, dragging);
    EXPECT_EQ(texts.Position, "30;40");
    EXPECT_EQ(texts.Size, "100;20");
    EXPECT_EQ(texts.Scale, "");
    EXPECT_EQ(PictureScaleText(50, 30, 0, 0), "");
    EXPECT_EQ(PictureScaleText(50, 30, 100, 7), "% 50,428");
}

TEST_F(StatusTextsTest, SeveralObjectsAndNothingSelected) {
    selection.Add(&AddMemo("Memo1", 30, 50));
    selection.Add(&AddMemo("Memo2", 10, 90));
    AddMemo("Memo3", 0, 0);
    int x = 0;
    int y = 0;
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
    EXPECT_EQ(texts.Scale, "% 150,75");
    EXPECT_EQ(SelectionScaleText({0, 0, 10, 10}, {5, 5, 5, 5}), "% 0,0");
    // Without valid bounds a multi-selection shows no texts.
    EXPECT_EQ(Box(duPixels).Position, "");

    selection.Clear();
    StatusPosition(page, selection, x, y);
    EXPECT_EQ(x, 10000);
    EXPECT_EQ(y, 10000);
    TvlPositionBoxState mouse;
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
