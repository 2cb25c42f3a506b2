#include <gtest/gtest.h>

#include <climits>

#include "engine/objects/band_view.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/objects/objects_test_support.h"

// Column settings out of all reason, as damaged templates give them: the designer draws the
// column boxes the canvas can show, in order, without overflowing or stalling.
namespace {

class BandLimits : public ::testing::Test {
protected:
    BandLimits() {
        vl::CurrentPage = page.AsPage();
        vl::DocumentMode = vl::dmDesigning;
        band.SetBandType(vl::btMasterData);
        band.SetBounds(0, 100, 800, 40);
    }

    int Boxes() const {
        int count = 0;
        for (const rtl::TCanvasCall &call : canvas.Calls())
            if (call.Kind == rtl::TCanvasCallKind::Rectangle) ++count;
        return count;
    }

    vl_test::ObjectGlobalsGuard guard;
    vl_test::FakePage page;
    vl::TvlBandView band;
    rtl::TRecordingCanvas canvas{300, 200};
};

TEST_F(BandLimits, ManyNarrowColumnsDrawOnlyWhatTheCanvasShows) {
    band.Columns = INT_MAX;
    band.ColumnWidth = 0;
    band.ColumnGap = 1;
    band.Draw(canvas);
    EXPECT_LE(Boxes(), 300 + 3);
}

TEST_F(BandLimits, HugeColumnWidthsAndGapsKeepTheBoxesInOrder) {
    band.Columns = 3;
    band.ColumnWidth = INT_MAX;
    band.ColumnGap = INT_MAX;
    band.Draw(canvas);
    for (const rtl::TCanvasCall &call : canvas.Calls())
        if (call.Kind == rtl::TCanvasCallKind::Rectangle) {
            EXPECT_GE(call.Rect.Right, call.Rect.Left);
        }
}

}  // namespace
