/*
 * Tests the line and subreport objects: what each draws on a recording canvas, the region a line
 * covers, and their stream records in template and prepared form. The LineDrawing suite runs each
 * shape in both designing and printing modes and checks that drawing alone never changes the
 * line's fields. Only AfterMove, the designer's resize step, sets the direction and flattens the
 * line. The subreport tests show that its record is the object record followed by the page index,
 * and that its placeholder is a framed box with its name in it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/objects/objects_test_support.h"

namespace {

using vl_test::Bytes;

class SmallObjects : public ::testing::Test {
protected:
    vl_test::ObjectGlobalsGuard guard;
    rtl::TRecordingCanvas canvas;
};

// The width and height passed to SetBounds at 10,20, the FrameTyp that AfterMove should then set,
// and the end points the single drawn line must have.
struct LineCase {
    int width;
    int height;
    uint16_t frameTyp;
    QPoint from;
    QPoint to;
};

class LineDrawing : public SmallObjects, public ::testing::WithParamInterface<LineCase> {};

// Also in the designer: once one size is 0 there are no corner marks, only the line.
TEST_P(LineDrawing, IsOneFrameLineOfItsRectangle) {
    // The canvas is cleared on each pass, so the one-call check counts only that mode's drawing.
    for (uint8_t mode : {vl::dmDesigning, vl::dmPrinting}) {
        vl::DocumentMode = mode;
        canvas.Clear();
        vl::TvlLineView line;
        line.SetBounds(10, 20, GetParam().width, GetParam().height);
        line.FrameWidth = 2;
        line.FrameColor = rtl::clRed;
        line.Draw(canvas);
        ASSERT_EQ(canvas.Calls().size(), 1u);
        const rtl::TCanvasCall &call = canvas.Calls()[0];
        EXPECT_EQ(call.Kind, rtl::TCanvasCallKind::Line);
        EXPECT_EQ(call.From, GetParam().from);
        EXPECT_EQ(call.To, GetParam().to);
        EXPECT_EQ(call.Pen.Width(), 2);
        EXPECT_EQ(call.Color, rtl::clRed);
        // The direction is the drawing's; the line's own fields stay as they were.
        EXPECT_EQ(line.FrameTyp, vl::vlftLeft);
        EXPECT_EQ(line.Height, GetParam().height);
        // AfterMove picks the direction from the shape: 100x3 becomes a top line, while 3x100 and
        // the square 50x50 stay left lines.
        line.AfterMove();
        EXPECT_EQ(line.FrameTyp, GetParam().frameTyp);
    }
}

// With SetBounds(10, 20, 100, 3) the line runs along the top from (10,20) to (110,20). With 3x100
// it runs down the left side from (10,20) to (10,120).
INSTANTIATE_TEST_SUITE_P(Shapes, LineDrawing,
                         ::testing::Values(LineCase{100, 3, vl::vlftTop, {10, 20}, {110, 20}},
                                           LineCase{3, 100, vl::vlftLeft, {10, 20}, {10, 120}},
                                           LineCase{50, 50, vl::vlftLeft, {10, 20}, {10, 70}}));

// A new line is a left line on a white fill. Resizing 100x3 through AfterMove sets Height to 0 and
// FrameTyp to top.
TEST_F(SmallObjects, LineKeepsItsDirectionAndIsNeverSplit) {
    vl::TvlLineView line;
    EXPECT_EQ(line.TypeCode, vl::otLine);
    EXPECT_EQ(line.FrameTyp, vl::vlftLeft);
    EXPECT_EQ(line.FillColor, vl::clWhite);
    line.SetBounds(0, 0, 100, 3);
    line.Draw(canvas);
    EXPECT_EQ(line.Height, 3);  // drawing changes nothing
    line.AfterMove();           // the designer's resize does
    EXPECT_EQ(line.Height, 0);
    EXPECT_EQ(line.FrameTyp, vl::vlftTop);
    line.SetBounds(0, 0, 5, 80);
    // Content height is the full 80, but FirstLineHeight 1 and LeftoverHeight 0 leave nothing to
    // carry over, and CALCHEIGHT reports 80.
    EXPECT_EQ(line.ContentHeight(), 80);
    EXPECT_EQ(line.FirstLineHeight(), 1);
    EXPECT_EQ(line.LeftoverHeight(), 0);
    EXPECT_EQ(rtl::VarToInt(line.CallMethod("CALCHEIGHT", {}, {}, {})), 80);
    line.FillPropList();
    EXPECT_EQ(line.Prop(line.PropCount() - 1).Name, "Stretched");
    EXPECT_NE(line.FindProp("FrameWidth"), nullptr);
}

// A vertical line of height 100 at x=10 with pen width 3 covers x 9 to 11 and 101 rows, the end
// pixel included. The double style with width 2 on a horizontal line reaches 3 above and 2 below,
// so 17 to 22.
TEST_F(SmallObjects, LineRegionReachesAcrossThePen) {
    vl::TvlLineView line;
    line.SetBounds(10, 20, 0, 100);
    line.FrameWidth = 3;  // 1 before, 1 after
    EXPECT_EQ(line.CoverRegion(false), QRegion(9, 20, 3, 101));
    line.SetBounds(10, 20, 100, 0);
    line.FrameTyp = vl::vlftTop;
    line.FrameWidth = 2;
    line.FrameStyle = vl::psDouble;  // 3 before, 2 after
    EXPECT_EQ(line.CoverRegion(false), QRegion(10, 17, 101, 6));
    // With true the region grows by 10 on every side: (10,17,101,6) becomes (0,7,121,26).
    EXPECT_EQ(line.CoverRegion(true), QRegion(0, 7, 121, 26));
}

// The line writes nothing of its own after the object record; the bytes are the object fields
// only. The FrameWidth of 2.5 appears as the i32 2500.
TEST_F(SmallObjects, LineRecordIsTheObjectRecord) {
    vl::TvlLineView line;
    line.Name = "Line4";
    line.SetBounds(5, 6, 200, 0);
    line.FrameTyp = vl::vlftTop;
    line.FrameWidth = 2.5f;
    line.FrameColor = rtl::clBlue;
    line.FrameStyle = vl::psDash;
    line.FormatWord = 0;
    line.Tag = "t";
    rtl::TMemoryStream stream;
    line.SaveToStream(stream);
    Bytes head;
    head.str("Line4").u8(2).u8(0).i32(5).i32(6).i32(200).i32(0).u16(1).u16(8).i32(2500).i32(0xFF0000).u16(1);
    head.i32(0xFFFFFF);
    Bytes expected = head;
    expected.i32(0).str("").memo({}).memo({}).u16(0xFFFF).u16(0).str("t").i32(2).i32(1).u8(0);
    EXPECT_EQ(vl_test::StreamBytes(stream), expected.data);

    // In prepared form the template block (an i32, a string, two memos and 0xFFFF) is replaced by
    // one memo, and the Tag and trailing fields stay the same.
    line.RecordMode = vl::rmPrepared;
    rtl::TMemoryStream prepared;
    line.SaveToStream(prepared);
    expected = head;
    expected.memo({}).u16(0).str("t").i32(2).i32(1).u8(0);
    EXPECT_EQ(vl_test::StreamBytes(prepared), expected.data);
}

// A subreport with non-default page index and name; its record is the object record and
// the page index, in both forms.
TEST_F(SmallObjects, SubreportRecordEndsWithItsPageIndex) {
    // In both forms the page index 3 is the last i32. Loading with the same RecordMode must
    // consume the whole stream and restore it.
    for (uint8_t mode : {vl::rmTemplate, vl::rmPrepared}) {
        vl::TvlSubReportView subreport;
        subreport.Name = "SubReport2";
        subreport.SetBounds(40, 50, 300, 60);
        subreport.FormatWord = 0;
        subreport.PageIndex = 3;
        subreport.RecordMode = mode;
        rtl::TMemoryStream stream;
        subreport.SaveToStream(stream);

        Bytes expected;
        expected.str("SubReport2").u8(2).u8(0).i32(40).i32(50).i32(300).i32(60).u16(1).u16(0).i32(1).i32(0);
        expected.u16(0).i32(0x1FFFFFFF);
        if (mode == vl::rmTemplate)
            expected.i32(0).str("").memo({}).memo({}).u16(0xFFFF);
        else
            expected.memo({});
        expected.u16(0).str("").i32(2).i32(1).u8(0).i32(3);
        EXPECT_EQ(vl_test::StreamBytes(stream), expected.data) << int(mode);

        vl::TvlSubReportView copy;
        copy.RecordMode = mode;
        stream.SetPosition(0);
        copy.LoadFromStream(stream);
        EXPECT_EQ(copy.PageIndex, 3);
        EXPECT_EQ(stream.Position(), stream.Size());
    }
}

// The frame, fill, tag and band-align rows are hidden, but the Memo row stays. There are no menu
// items.
TEST_F(SmallObjects, SubreportOffersNoFrameRowsAndNoMenuItems) {
    vl::TvlSubReportView subreport;
    EXPECT_EQ(subreport.TypeCode, vl::otSubReport);
    EXPECT_EQ(subreport.NameStem, "SubReport");
    subreport.FillPropList();
    for (const char *row : {"FrameTyp", "FrameWidth", "FillColor", "Tag", "BandAlign"})
        EXPECT_EQ(subreport.FindProp(row), nullptr) << row;
    EXPECT_NE(subreport.FindProp("Memo"), nullptr);
    vl::TvlMenuItems items;
    subreport.AddMenuItems(items, {});
    EXPECT_TRUE(items.empty());
}

// The box includes its right and bottom edges: 40+300+1 = 341 and 50+60+1 = 111. The name is
// written 2 pixels in, at (42,52), clipped to the box, with no opaque background, in size 8.
TEST_F(SmallObjects, SubreportPlaceholderIsAWhiteBoxWithItsName) {
    vl::TvlSubReportView subreport;
    subreport.Name = "SubReport1";
    subreport.SetBounds(40, 50, 300, 60);
    subreport.FrameWidth = 4;
    subreport.Draw(canvas);
    EXPECT_EQ(subreport.FrameWidth, 4);  // drawn with a one-pixel frame, kept as it is

    ASSERT_EQ(canvas.Calls().size(), 2u);
    const rtl::TCanvasCall &box = canvas.Calls()[0];
    EXPECT_EQ(box.Kind, rtl::TCanvasCallKind::Rectangle);
    EXPECT_EQ(box.Rect, (rtl::TRect{40, 50, 341, 111}));
    EXPECT_EQ(box.Color, vl::clBlack);
    EXPECT_EQ(box.Brush.Color(), vl::clWhite);
    const rtl::TCanvasCall &name = canvas.Calls()[1];
    EXPECT_EQ(name.Text, "SubReport1");
    EXPECT_EQ(name.From, QPoint(42, 52));
    EXPECT_EQ(name.Rect, (rtl::TRect{40, 50, 341, 111}));
    EXPECT_FALSE(name.Options.Opaque);
    EXPECT_EQ(name.Font.Size(), 8);
}

}  // namespace
