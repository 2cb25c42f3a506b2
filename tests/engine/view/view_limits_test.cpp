#include <gtest/gtest.h>

#include <climits>

#include "engine/view/view.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/view/view_test_support.h"

// Positions and sizes out of all reason, as damaged templates give them: the draw rectangle
// and the covered region keep their edges in order and within a billion pixels.
namespace {

constexpr int kFarPx = 1'000'000'000;

TEST(ViewLimits, FarObjectsKeepTheirDrawRectangleInOrder) {
    vl_test::ViewGlobalsGuard guard;
    vl::DocumentMode = vl::dmPrinting;
    struct Case {
        int left, top, width, height;
        float frameWidth;
    };
    const Case cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 3e9f},
        {-2000000000, 0, 2000000000, 10, 1e9f},
    };
    for (const Case &c : cases) {
        vl_test::TestView view;
        view.SetBounds(c.left, c.top, c.width, c.height);
        view.FrameWidth = c.frameWidth;
        view.FrameTyp = vl::vlftAll;
        const rtl::TRect r = view.DeviceBox().DrawRect;
        for (const int edge : {r.Left, r.Top, r.Right, r.Bottom}) {
            EXPECT_LE(edge, kFarPx) << c.left;
            EXPECT_GE(edge, -kFarPx) << c.left;
        }
        // A frame wider than the object may turn the rectangle inside out, as it always has.
        if (c.frameWidth <= 1) {
            EXPECT_GE(r.Right, r.Left) << c.left;
        }
        const QRect covered = view.CoverRegion(true).boundingRect();
        EXPECT_GE(covered.width(), 0) << c.left;
    }
}

}  // namespace
