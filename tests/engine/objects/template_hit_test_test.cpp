/*
 * Tests designer hit testing on a template page: which objects and band lie under a point, which
 * selection handles an object has, which handle a point hits within a given slack, the resize
 * cursor for each handle, and how a multi-selection exposes handles. The fixture installs a fake
 * designer as ActiveDesigner and puts the objects on the page from bottom to top, so the hit lists
 * come back in reverse order of page.views.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/view/hit_test.h"
#include "tests/engine/objects/objects_test_support.h"

namespace {

using vl::TvlHandle;

// A designer page of 800 x 1100 units: a band, then two overlapping objects in it and a
// horizontal line below it, in that order from bottom to top.
class TemplateHitTest : public ::testing::Test {
protected:
    TemplateHitTest() {
        designer.Page = page.AsPage();
        vl::ActiveDesigner = &designer;
        vl::DocumentMode = vl::dmDesigning;
        band.SetBandType(vl::btMasterData);
        band.SetBounds(0, 100, 800, 80);  // across the sheet, as its page keeps it
        lower.SetBounds(20, 110, 100, 50);
        upper.SetBounds(60, 130, 100, 40);
        line.SetBounds(10, 300, 200, 0);
        line.FrameTyp = vl::vlftTop;
        page.views = {&band, &lower, &upper, &line};
    }

    vl_test::ObjectGlobalsGuard guard;
    vl_test::FakePage page;
    vl_test::FakeDesigner designer;
    vl::TvlBandView band;
    vl_test::TestView lower;
    vl_test::TestView upper;
    vl::TvlLineView line;
};

// At (70,140) the point is inside upper (60 to 160, 130 to 170), lower (20 to 120, 110 to 160) and
// the band, and the hits come topmost first. The right edge x=120 still hits lower, but 121 does
// not.
TEST_F(TemplateHitTest, ObjectsUnderAPointTopmostFirst) {
    const struct {
        QPoint point;
        std::vector<vl::TvlView *> hits;
    } cases[] = {
        {{70, 140}, {&upper, &lower, &band}},  // all three overlap
        {{25, 115}, {&lower, &band}},          // an object inside its band
        {{500, 150}, {&band}},                 // the band reaches across the sheet
        {{120, 110}, {&lower, &band}},         // right edge included
        {{121, 110}, {&band}},
        {{500, 300}, {}},
        {{100, 302}, {&line}},  // a thin object is hit 3 either side of its rectangle
        {{100, 297}, {&line}},
        {{100, 303}, {}},
        {{100, 296}, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(vl::ObjectsAt(page, c.point), c.hits) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(vl::ObjectAt(page, c.point), c.hits.empty() ? nullptr : c.hits.front()) << c.point.x();
    }
    // BandAt ignores the line at y=300, so no band is found there.
    EXPECT_EQ(vl::BandAt(page, {70, 140}), &band);
    EXPECT_EQ(vl::BandAt(page, {70, 300}), nullptr);
}

// A single selection gets four corners and four edge midpoints: for lower the top middle is 20 +
// 100/2 = 70 and the left middle is 110 + 50/2 = 135.
TEST_F(TemplateHitTest, HandlesOfOneAndOfSeveralObjects) {
    using H = vl::TvlHandlePoint;
    EXPECT_EQ(vl::SelectionHandles(lower, true), (std::vector<H>{{TvlHandle::TopLeft, {20, 110}},
                                                                 {TvlHandle::TopRight, {120, 110}},
                                                                 {TvlHandle::BottomLeft, {20, 160}},
                                                                 {TvlHandle::BottomRight, {120, 160}},
                                                                 {TvlHandle::Top, {70, 110}},
                                                                 {TvlHandle::Bottom, {70, 160}},
                                                                 {TvlHandle::Left, {20, 135}},
                                                                 {TvlHandle::Right, {120, 135}}}));
    // One of several: the corners only.
    EXPECT_EQ(vl::SelectionHandles(lower, false).size(), 4u);
    // A line has no area: its two ends.
    EXPECT_EQ(vl::SelectionHandles(line, true),
              (std::vector<H>{{TvlHandle::TopLeft, {10, 300}}, {TvlHandle::BottomRight, {210, 300}}}));
}

// A handle at p is hit from p minus slack to p plus slack plus 1. For TopLeft at (20,110) with
// slack 2 that is 18 to 23, so 17 misses and 24 misses. With slack 3 the point 17 hits, and
// BottomRight (120,160) then reaches 124.
TEST_F(TemplateHitTest, HandleUnderThePointWithTheSlackOfHoverAndResize) {
    const struct {
        QPoint point;
        int slack;
        TvlHandle expected;
    } cases[] = {
        {{18, 108}, 2, TvlHandle::TopLeft},    {{23, 113}, 2, TvlHandle::TopLeft},
        {{24, 113}, 2, TvlHandle::None},       {{17, 110}, 2, TvlHandle::None},
        {{17, 110}, 3, TvlHandle::TopLeft},    {{124, 164}, 3, TvlHandle::BottomRight},
        {{124, 164}, 2, TvlHandle::None},      {{121, 109}, 2, TvlHandle::TopRight},
        {{19, 162}, 2, TvlHandle::BottomLeft}, {{71, 111}, 2, TvlHandle::Top},
        {{70, 161}, 2, TvlHandle::Bottom},     {{20, 136}, 2, TvlHandle::Left},
        {{122, 135}, 2, TvlHandle::Right},     {{70, 135}, 2, TvlHandle::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vl::HandleAt(lower, c.point, c.slack), c.expected)
            << c.point.x() << "," << c.point.y() << " slack " << c.slack;
    // The corners take the diagonal cursors, Bottom the vertical one and Right the horizontal one.
    EXPECT_EQ(vl::HandleCursor(TvlHandle::TopLeft), Qt::SizeFDiagCursor);
    EXPECT_EQ(vl::HandleCursor(TvlHandle::BottomLeft), Qt::SizeBDiagCursor);
    EXPECT_EQ(vl::HandleCursor(TvlHandle::Bottom), Qt::SizeVerCursor);
    EXPECT_EQ(vl::HandleCursor(TvlHandle::Right), Qt::SizeHorCursor);
}

// An empty selection has no handle. A single selected object exposes all of its handles, as Top at
// (70,110) shows.
TEST_F(TemplateHitTest, SelectionHandlesOfOneObjectAndOfAMultiSelection) {
    EXPECT_EQ(vl::SelectionHandleAt({}, {20, 110}, nullptr), TvlHandle::None);  // nothing selected

    EXPECT_EQ(vl::SelectionHandleAt({&lower}, {70, 110}, &lower), TvlHandle::Top);

    // Several: only the designated object's bottom-right corner resizes them all.
    const std::vector<vl::TvlView *> both = {&lower, &upper};
    // Upper's bottom-right is 60+100, 130+40 = (160,170). Lower's corner and upper's top-left give
    // no handle while upper is the designated object.
    EXPECT_EQ(vl::SelectionHandleAt(both, {160, 170}, &upper), TvlHandle::BottomRight);
    EXPECT_EQ(vl::SelectionHandleAt(both, {120, 160}, &upper), TvlHandle::None);
    EXPECT_EQ(vl::SelectionHandleAt(both, {60, 130}, &upper), TvlHandle::None);
    EXPECT_EQ(vl::SelectionHandleAt(both, {120, 160}, &lower), TvlHandle::BottomRight);
    EXPECT_EQ(vl::SelectionHandleAt({&upper}, {120, 160}, &lower), TvlHandle::None)
        << "a designated object that left the selection has no handle";
}

}  // namespace
