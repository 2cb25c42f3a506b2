#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/band_view.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/objects/objects_test_support.h"

namespace {

using rtl::TCanvasCallKind;

std::vector<const rtl::TCanvasCall *> CallsOf(const rtl::TRecordingCanvas &canvas, TCanvasCallKind kind) {
    std::vector<const rtl::TCanvasCall *> calls;
    for (const rtl::TCanvasCall &call : canvas.Calls())
        if (call.Kind == kind) calls.push_back(&call);
    return calls;
}

// Bands drawn in the designer on a page of 800 x 1100 units whose print area starts at 20: the
// page drawn is the run state's page, and it keeps its bands across the sheet.
class BandDrawing : public ::testing::Test {
protected:
    BandDrawing() {
        vl::CurrentPage = page.AsPage();
        vl::DocumentMode = vl::dmDesigning;
        band.SetBandType(vl::btMasterData);
        band.SetBounds(0, 100, 800, 40);
    }

    vl_test::ObjectGlobalsGuard guard;
    vl_test::FakePage page;
    vl::TvlBandView band;
    rtl::TRecordingCanvas canvas;
};

// The one rule of a band's place on a sheet, which the drawing and the page's fields share.
TEST(BandOnSheet, ABandSpansTheSheetAcrossOrDownAndKeepsItsOtherSides) {
    struct Case {
        const char *what;
        int bandType;
        QSize paper_units;
        vl::TvlLayoutRect placed;
    };
    const vl::TvlLayoutRect own{30, 100, 10, 40};
    const Case cases[] = {
        {"report title", vl::btReportTitle, {800, 1100}, {0, 100, 800, 40}},
        {"page footer", vl::btPageFooter, {800, 1100}, {0, 100, 800, 40}},
        {"child", vl::btChild, {1100, 800}, {0, 100, 1100, 40}},
        {"cross header", vl::btCrossHeader, {800, 1100}, {30, 0, 10, 1100}},
        {"cross data", vl::btCrossData, {1100, 800}, {30, 0, 10, 800}},
        {"cross footer", vl::btCrossFooter, {800, 1100}, {30, 0, 10, 1100}},
        // Without a printer the sheet's size is not known: the band stays where it is.
        {"no sheet", vl::btMasterData, {0, 0}, own},
        {"no sheet height", vl::btCrossData, {800, 0}, own},
        {"no sheet width", vl::btMasterData, {0, 1100}, own},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vl::BandBoundsOnSheet(own, c.bandType, c.paper_units), c.placed) << c.what;
}

TEST_F(BandDrawing, TitleWidthIsTheNamePlusEightAndAtLeast100) {
    EXPECT_EQ(band.TitleWidth(), 100);  // "Master data" is far narrower than 92 pixels
    EXPECT_EQ(vl::BandName(vl::btMasterData), "Master data");
}

TEST_F(BandDrawing, PatternStripAcrossTheSheetWithItsTitleAbove) {
    band.FrameWidth = 3;
    band.Draw(canvas);
    // Drawn where its fields say, with a one-pixel frame whatever its record holds.
    EXPECT_EQ(band.DrawnBounds(), (vl::TvlLayoutRect{0, 100, 800, 40}));
    EXPECT_EQ(band.FrameWidth, 3);

    const auto fills = CallsOf(canvas, TCanvasCallKind::FillRegion);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->Rect, (rtl::TRect{0, 100, 801, 141}));
    ASSERT_TRUE(fills[0]->Brush.HasPattern());
    EXPECT_EQ(fills[0]->Brush.Pattern().pixel(0, 0), QColor(Qt::white).rgb());
    EXPECT_EQ(fills[0]->Brush.Pattern().pixel(1, 0), QColor(0xC0, 0xC0, 0xC0).rgb());
    EXPECT_EQ(fills[1]->Rect, (rtl::TRect{0, 82, 100, 100}));
    EXPECT_FALSE(fills[1]->Brush.HasPattern());

    const auto outlines = CallsOf(canvas, TCanvasCallKind::Rectangle);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0]->Rect, (rtl::TRect{0, 100, 801, 141}));
    EXPECT_EQ(outlines[0]->Color, vl::clBtnFace);

    const auto texts = canvas.TextCalls();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "Master data");
    EXPECT_EQ(texts[0]->From, QPoint(4, 83));
    EXPECT_EQ(texts[0]->Font.Name(), "Arial");
    EXPECT_EQ(texts[0]->Font.Size(), 8);

    const auto lines = CallsOf(canvas, TCanvasCallKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->From, QPoint(98, 82));
    EXPECT_EQ(lines[0]->Color, vl::clBtnShadow);
    EXPECT_EQ(lines[1]->From, QPoint(99, 82));
    EXPECT_EQ(lines[1]->To, QPoint(99, 100));
}

// A band is drawn where its fields put it, also where they leave the sheet (set by a script, or
// on a sheet of no known size), so that its rows, its handles and its drawing agree. The page
// drawn gives the columns their start, whatever page a designer shows.
TEST_F(BandDrawing, DrawnAtItsFieldsOnThePageDrawn) {
    vl_test::FakePage shown;
    shown.printLeft = 300;
    vl_test::FakeDesigner designer;
    designer.Page = shown.AsPage();
    vl::ActiveDesigner = &designer;
    band.SetBounds(30, 100, 200, 40);
    band.Columns = 2;
    band.ColumnWidth = 50;
    band.ColumnGap = 10;
    band.Draw(canvas);
    EXPECT_EQ(band.DrawnBounds(), (vl::TvlLayoutRect{30, 100, 200, 40}));

    const auto fills = CallsOf(canvas, TCanvasCallKind::FillRegion);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->Rect, (rtl::TRect{30, 100, 231, 141}));
    EXPECT_EQ(fills[1]->Rect, (rtl::TRect{30, 82, 130, 100}));
    const auto boxes = CallsOf(canvas, TCanvasCallKind::Rectangle);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->Rect, (rtl::TRect{30, 100, 231, 141}));
    EXPECT_EQ(boxes[1]->Rect, (rtl::TRect{20, 100, 70, 140}));
    EXPECT_EQ(boxes[2]->Rect, (rtl::TRect{80, 100, 130, 140}));
    EXPECT_EQ(band.CoverRegion(false), QRegion(30, 100, 201, 41).united(QRegion(30, 82, 100, 18)));
}

TEST_F(BandDrawing, WithoutTitlesNoTabIsDrawnOrCovered) {
    vl::ShowBandTitles = 0;
    band.Draw(canvas);
    EXPECT_TRUE(canvas.TextCalls().empty());
    EXPECT_EQ(CallsOf(canvas, TCanvasCallKind::FillRegion).size(), 1u);
    EXPECT_EQ(band.CoverRegion(false), QRegion(0, 100, 801, 41));

    vl::ShowBandTitles = 1;
    EXPECT_EQ(band.CoverRegion(false), QRegion(0, 100, 801, 41).united(QRegion(0, 82, 100, 18)));
    EXPECT_EQ(band.CoverRegion(true), QRegion(-10, 90, 820, 60).united(QRegion(0, 82, 100, 18)));
}

TEST_F(BandDrawing, CrossBandRunsDownTheSheetWithItsTitleTurnedOnTheLeft) {
    band.SetBandType(vl::btCrossData);
    band.SetBounds(200, 0, 60, 1100);
    band.Draw(canvas);
    EXPECT_EQ(band.DrawnBounds(), (vl::TvlLayoutRect{200, 0, 60, 1100}));

    const auto texts = canvas.TextCalls();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Font.Orientation(), 900);
    EXPECT_EQ(texts[0]->From.x(), 185);
    rtl::TFont upright = texts[0]->Font;
    upright.SetOrientation(0);
    EXPECT_EQ(texts[0]->From.y(), rtl::MeasureTextWidth(upright, 0, "Cross data") + 4);
    EXPECT_EQ(band.CoverRegion(false), QRegion(200, 0, 61, 1101).united(QRegion(182, 0, 18, 100)));
}

TEST_F(BandDrawing, ColumnsAreDottedBoxesFromThePrintLeft) {
    band.Columns = 2;
    band.ColumnWidth = 150;
    band.ColumnGap = 10;
    band.Draw(canvas);
    const auto boxes = CallsOf(canvas, TCanvasCallKind::Rectangle);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1]->Rect, (rtl::TRect{20, 100, 170, 140}));
    EXPECT_EQ(boxes[2]->Rect, (rtl::TRect{180, 100, 330, 140}));
    EXPECT_EQ(boxes[2]->Pen.Style(), rtl::TPenStyle::Dot);
}

TEST_F(BandDrawing, ColumnsEndAtTheBandsRightEnd) {
    band.Columns = 2000000000;
    band.ColumnWidth = 150;
    band.ColumnGap = 10;
    band.Draw(canvas);
    const auto boxes = CallsOf(canvas, TCanvasCallKind::Rectangle);
    ASSERT_EQ(boxes.size(), 6u);  // the outline and columns at 20, 180, 340, 500, 660
    EXPECT_EQ(boxes.back()->Rect.Left, 660);
}

}  // namespace
