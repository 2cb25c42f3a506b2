/*
 * Tests the pure layout helpers of the design canvas: where the page panel stands and how far it
 * scrolls, which scroll bars that range calls for, rectangle normalisation, the drawing order of
 * page objects, and the handle dots and outline region of a selection. Placement inputs sit in
 * table rows, while the object tests build pages through the canvas fixture.
 */
#include <gtest/gtest.h>

#include "designer/canvas/page_layout.h"
#include "designer/document/selection.h"
#include "designer/editing/object_order.h"
#include "designer/settings/designer_prefs.h"
#include "engine/objects/band_types.h"
#include "tests/designer/canvas/canvas_fixture.h"

using namespace vl;

namespace {

// One row of the client-size placement table. It holds the room, the page size, a placement
// preference, the unlimited-height and dialog flags, and the bounds and scroll range expected.
struct PlacementCase {
    const char *what;
    QSize client;
    QSize page;
    int position;
    bool unlimited;
    bool dialog;
    QRect bounds;
    QSize content;
};

class PageLayoutTest : public vl_test::CanvasFixture {};

}  // namespace

TEST(PagePlacement, StandsWhereThePreferenceAndTheRoomSay) {
    // Centred, (800 - 500) / 2 = 150, and the odd 801 floors to the same 150. On the right the
    // page stands 11 short of the edge, at 300 - 11 = 289. The range adds 10 past the page, giving
    // 150 + 500 + 10 = 660 by 10 + 700 + 10 = 720.
    const PlacementCase cases[] = {
        {"centre", {800, 600}, {500, 700}, ppCentre, false, false, {150, 10, 500, 700}, {660, 720}},
        {"centre, odd room", {801, 600}, {500, 700}, ppCentre, false, false, {150, 10, 500, 700}, {660, 720}},
        {"right", {800, 600}, {500, 700}, ppRight, false, false, {289, 10, 500, 700}, {799, 720}},
        {"left", {800, 600}, {500, 700}, ppLeft, false, false, {10, 10, 500, 700}, {520, 720}},
        {"wider than the client",
         {800, 600},
         {790, 700},
         ppCentre,
         false,
         false,
         {10, 10, 790, 700},
         {810, 720}},
        {"wider, right", {800, 600}, {790, 700}, ppRight, false, false, {10, 10, 790, 700}, {810, 720}},
        {"unlimited height", {800, 600}, {500, 700}, ppLeft, true, false, {10, 10, 500, 2100}, {520, 2120}},
        {"dialog page", {380, 300}, {500, 700}, ppCentre, false, true, {0, 0, 380, 300}, {}},
    };
    for (const PlacementCase &c : cases) {
        const TvlPagePlacement placement =
            PlacePagePanel(c.client, c.page, c.position, c.unlimited, c.dialog);
        EXPECT_EQ(placement.Bounds, c.bounds) << c.what;
        EXPECT_EQ(placement.FillsWindow, c.dialog) << c.what;
        if (!c.dialog) {
            EXPECT_EQ(placement.ScrollRange, c.content) << c.what;
        }
    }
}

// A page stands where the scroll bars its own size calls for leave room: a page placed for the
// bars the page before it had stood half a bar off (centred) or a whole bar (on the right). The
// page area here is 900 x 500 without bars; each bar takes 16.
TEST(PagePlacement, StandsForTheScrollBarsItsPageWillHave) {
    struct Case {
        const char *what;
        QSize page;
        int position;
        bool unlimited;
        TvlScrollBars bars;
        QRect bounds;
        QSize content;
    };
    const TvlPageArea area{{900, 500}, 16, 16};
    const TvlScrollBars none, vertical{true, false}, horizontal{false, true}, both{true, true};
    // With a vertical bar the width left is 884, so centred gives (884 - 700) / 2 = 92 and right
    // gives 884 - 700 - 11 = 173. An unlimited page of 300 runs to 900, three times its height, as
    // the 700 one ran to 2100 above.
    const Case cases[] = {
        {"fits: no bars", {700, 300}, ppCentre, false, none, {100, 10, 700, 300}, {810, 320}},
        {"just fits", {880, 480}, ppCentre, false, none, {10, 10, 880, 480}, {900, 500}},
        {"taller, centred", {700, 1000}, ppCentre, false, vertical, {92, 10, 700, 1000}, {802, 1020}},
        {"taller, right", {700, 1000}, ppRight, false, vertical, {173, 10, 700, 1000}, {883, 1020}},
        {"taller, left", {700, 1000}, ppLeft, false, vertical, {10, 10, 700, 1000}, {720, 1020}},
        {"unlimited height", {700, 300}, ppCentre, true, vertical, {92, 10, 700, 900}, {802, 920}},
        {"wider", {885, 400}, ppCentre, false, horizontal, {7, 10, 885, 400}, {902, 420}},
        // The vertical bar leaves too little room: the page goes to the left and overflows.
        {"taller, and too wide beside the bar",
         {880, 1000},
         ppCentre,
         false,
         both,
         {10, 10, 880, 1000},
         {900, 1020}},
        // The horizontal bar takes the room the page's height needed.
        {"wider, and too tall above the bar",
         {895, 470},
         ppCentre,
         false,
         both,
         {10, 10, 895, 470},
         {915, 490}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TvlPagePlacement placement = PlacePageInArea(area, c.page, c.position, c.unlimited);
        EXPECT_EQ(placement.Bounds, c.bounds);
        EXPECT_EQ(placement.ScrollRange, c.content);
        // The bars the resulting scroll range calls for must be the ones the placement was made
        // for.
        EXPECT_EQ(ScrollBarsFor(placement.ScrollRange, area), c.bars);
        EXPECT_FALSE(placement.FillsWindow);
    }
    // Bars drawn over the viewport take no room from it.
    EXPECT_EQ(PlacePageInArea({{900, 500}}, {700, 1000}, ppCentre, false).Bounds, QRect(100, 10, 700, 1000));
}

TEST(PageGeometry, NormalizesRectanglesAndNegativeSizes) {
    // Corners are swapped where needed so that left is at most right and top at most bottom,
    // whichever pair was out of order.
    EXPECT_EQ(NormalizeRect({30, 40, 10, 20}), (rtl::TRect{10, 20, 30, 40}));
    EXPECT_EQ(NormalizeRect({10, 40, 30, 20}), (rtl::TRect{10, 20, 30, 40}));
    EXPECT_EQ(NormalizeRect({10, 20, 30, 40}), (rtl::TRect{10, 20, 30, 40}));

    vl_test::FilledBox box(50, 60, -20, -30, rtl::clRed);
    // A negative width or height moves the origin back by that amount, giving 50 - 20 = 30 and 60
    // - 30 = 30, and the sizes become positive.
    NormalizeViewBounds(box);
    EXPECT_EQ(box.Left, 30);
    EXPECT_EQ(box.Top, 30);
    EXPECT_EQ(box.Width, 20);
    EXPECT_EQ(box.Height, 30);
}

TEST_F(PageLayoutTest, SortKeepsBandsBelowTheOverlayFirstAndCrossBandsLast) {
    TvlPage &page = Page();
    Add<vl_test::FilledBox>(page, 0, 0, 10, 10, rtl::clRed).Name = "Text1";
    AddBand(page, btCrossData, "Cross1");
    AddBand(page, btMasterData, "Master");
    Add<vl_test::FilledBox>(page, 0, 0, 10, 10, rtl::clRed).Name = "Text2";
    AddBand(page, btPageHeader, "Header");
    AddBand(page, btOverlay, "Overlay");
    AddBand(page, btCrossHeader, "Cross2");
    AddBand(page, btOverlay, "Overlay2");

    // The first overlay band comes first, then the other non-cross bands in their own order, then
    // the cross bands, and plain objects come last, still in the order they were added.
    SortPageObjects(page.Objects);
    std::vector<std::string> order;
    for (const auto &view : page.Objects) order.push_back(view->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"Overlay", "Master", "Header", "Overlay2", "Cross1", "Cross2",
                                               "Text1", "Text2"}));
}

TEST_F(PageLayoutTest, HandlesFollowTheSelectionAndMarkTheDesignatedCorner) {
    TvlPage &page = Page();
    auto &box = Add<vl_test::FilledBox>(page, 10, 20, 31, 40, rtl::clRed);
    auto &flat = Add<vl_test::FilledBox>(page, 100, 20, 0, 40, rtl::clRed);
    TvlSelection selection;
    EXPECT_TRUE(ObjectHandleDots(box, selection, false).empty());  // not selected

    selection.Add(&box);
    const std::vector<TvlHandleDot> one = ObjectHandleDots(box, selection, true);
    // Four corners come first, then the middles of the top, bottom, left and right edges. For the
    // 31-wide box the middle is (10 + 41) / 2 = 25.
    const std::vector<TvlHandleDot> expectedOne = {{{10, 20}}, {{41, 20}}, {{10, 60}}, {{41, 60}},
                                                   {{25, 20}}, {{25, 60}}, {{10, 40}}, {{41, 40}}};
    EXPECT_EQ(one, expectedOne);  // one object: no teal corner, edge middles rounded down

    TvlSelection onlyFlat;
    onlyFlat.Add(&flat);
    // An object of zero width gets only its top and bottom dots.
    const std::vector<TvlHandleDot> zeroWidth = ObjectHandleDots(flat, onlyFlat, false);
    const std::vector<TvlHandleDot> expectedZero = {{{100, 20}}, {{100, 60}}};
    EXPECT_EQ(zeroWidth, expectedZero);

    selection.Add(&flat);
    const std::vector<TvlHandleDot> several = ObjectHandleDots(box, selection, true);
    // With several objects selected only corners are made, and the bottom-right one is marked
    // designated when the last argument is true.
    const std::vector<TvlHandleDot> expectedSeveral = {{{10, 20}}, {{41, 20}}, {{10, 60}}, {{41, 60}, true}};
    EXPECT_EQ(several, expectedSeveral);
    EXPECT_FALSE(ObjectHandleDots(box, selection, false)[3].Designated);

    EXPECT_EQ(selection.Count(), 2);
    EXPECT_EQ(TopmostSelectedIndex(page, selection), 1);
    EXPECT_EQ(TopmostSelectedIndex(page, TvlSelection()), -1);
    // The region takes the selected objects' bounds, 10..100 across and 20..60 down, and grows
    // them by 10 on each side.
    EXPECT_EQ(BuildSelectionRegion(page, selection).boundingRect(), QRect(QPoint(0, 10), QPoint(110, 70)));
}
