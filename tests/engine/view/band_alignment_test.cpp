/*
 * Checks how an object's BandAlign setting moves and widens it during PrepareDraw. A table-driven
 * test places the object and same-row neighbours on a fake page in a print run, then compares Left
 * and Width. A fixture with a master-data band covers design mode, a missing current page,
 * band-relative rows while a band prints, and stretched bands. Each test sets the globals
 * DocumentMode, CurrentPage and, where needed, CurrentBand or ActiveDesigner before calling
 * PrepareDraw, whose argument is always null here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/view/view_test_support.h"

namespace {

using vl_test::TestView;

// A candidate neighbour has bounds x, y and width dx (height is always 10) and its own BandAlign.
// Only neighbours at the object's exact y with a matching alignment count, as the OtherRow and
// NotAligned cases show.
struct Neighbour {
    int x, y, dx;
    uint8_t align;
};

// One table row holds the object's alignment and bounds, the neighbours placed before it in page
// order, and the Left and Width expected after PrepareDraw; name becomes the test's suffix.
struct AlignCase {
    const char *name;
    uint8_t align;
    int x, y, dx;
    std::vector<Neighbour> others;
    int expectedX, expectedDx;
};

// Page limits 20 .. 700; the object stands at y 40 in a run with no band printing.
class BandAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(BandAlignment, MovesAndWidensBetweenLimitsAndNeighbours) {
    vl_test::ViewGlobalsGuard guard;
    const AlignCase &c = GetParam();
    vl_test::FakePage page;
    // unique_ptr keeps each neighbour at a fixed address while the vector grows, since page.views
    // holds raw pointers into it.
    std::vector<std::unique_ptr<TestView>> views;
    for (const Neighbour &n : c.others) {
        views.push_back(std::make_unique<TestView>());
        views.back()->SetBounds(n.x, n.y, n.dx, 10);
        views.back()->BandAlign = n.align;
        page.views.push_back(views.back().get());
    }
    TestView v;
    v.SetBounds(c.x, c.y, c.dx, 10);
    v.BandAlign = c.align;
    // The object goes in last so every neighbour precedes it in page order, which the tie cases
    // depend on.
    page.views.push_back(&v);
    vl::DocumentMode = vl::dmPrinting;
    vl::CurrentPage = page.AsPage();
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, c.expectedX);
    EXPECT_EQ(v.Width, c.expectedDx);
    // PrepareDraw also records the object it prepares as the current view.
    EXPECT_EQ(vl::CurrentView, &v);
}

// With limits 20..700, right alignment gives 700 − 50 = 650, and beside a neighbour at 600 it
// gives 600 − 50 − 1 = 549. Centre gives 20 + (680 − 51) / 2 = 334 with the half dropped. baWidth
// spans width 679, while baRest alone fills 680, and between neighbours ending at 130 and starting
// at 600 it gets 600 − 130 = 470.
INSTANTIATE_TEST_SUITE_P(
    Table, BandAlignment,
    ::testing::Values(
        AlignCase{"None", vl::baNone, 300, 40, 50, {}, 300, 50},
        AlignCase{"LeftAlone", vl::baLeft, 300, 40, 50, {}, 20, 50},
        AlignCase{"LeftAfterNeighbour", vl::baLeft, 300, 40, 50, {{100, 40, 30, vl::baLeft}}, 130, 50},
        AlignCase{"LeftNeighbourOnOtherRow", vl::baLeft, 300, 40, 50, {{100, 41, 30, vl::baLeft}}, 20, 50},
        AlignCase{"LeftNeighbourNotAligned", vl::baLeft, 300, 40, 50, {{100, 40, 30, vl::baNone}}, 20, 50},
        AlignCase{"LeftNearestOfTwo",
                  vl::baLeft,
                  300,
                  40,
                  50,
                  {{100, 40, 30, vl::baLeft}, {200, 40, 20, vl::baLeft}},
                  220,
                  50},
        // 10000 lies nearer than 9999, though "10000" sorts before "9999" as text; past the
        // right limit the width becomes the neighbour's x minus that limit.
        AlignCase{"LeftComparesNumbers",
                  vl::baLeft,
                  20000,
                  40,
                  50,
                  {{10000, 40, 5, vl::baLeft}, {9999, 40, 100, vl::baLeft}},
                  10005,
                  10000 - 700},
        AlignCase{"LeftTieTakesFirstInPageOrder",
                  vl::baLeft,
                  300,
                  40,
                  50,
                  {{100, 40, 30, vl::baLeft}, {100, 40, 60, vl::baLeft}},
                  130,
                  50},
        AlignCase{
            "LeftNeighbourBeyondRightLimit", vl::baLeft, 900, 40, 50, {{680, 40, 40, vl::baLeft}}, 720, -20},
        AlignCase{"RightAlone", vl::baRight, 300, 40, 50, {}, 650, 50},
        AlignCase{"RightBeforeNeighbour", vl::baRight, 300, 40, 50, {{600, 40, 30, vl::baRight}}, 549, 50},
        AlignCase{"RightNearestOfTwo",
                  vl::baRight,
                  300,
                  40,
                  50,
                  {{600, 40, 30, vl::baRight}, {500, 40, 30, vl::baRight}},
                  449,
                  50},
        AlignCase{"RightTieTakesLastInPageOrder",
                  vl::baRight,
                  300,
                  40,
                  50,
                  {{600, 40, 30, vl::baRight}, {600, 40, 60, vl::baRight}},
                  549,
                  50},
        AlignCase{"Center", vl::baCenter, 300, 40, 51, {}, 334, 51},
        AlignCase{"WidthWithoutBand", vl::baWidth, 300, 40, 50, {}, 20, 679},
        AlignCase{"RestAlone", vl::baRest, 300, 40, 50, {}, 20, 680},
        AlignCase{"RestBetweenNeighbours",
                  vl::baRest,
                  300,
                  40,
                  50,
                  {{100, 40, 30, vl::baLeft}, {600, 40, 30, vl::baRight}},
                  130,
                  470},
        AlignCase{"BottomOnlyInDesign", vl::baBottom, 300, 40, 50, {}, 300, 50}),
    [](const ::testing::TestParamInfo<AlignCase> &info) { return std::string(info.param.name); });

// A master-data band from y 100 to 160 across x 0..800 holds the object at y 140; the band is
// listed before the object on the page.
class BandAlignmentContext : public ::testing::Test {
protected:
    BandAlignmentContext() {
        v.SetBounds(300, 140, 50, 10);
        page.views = {&band, &v};
        band.TypeCode = vl::otBand;
        band.FrameTyp = 5;  // master data
        band.SetBounds(0, 100, 800, 60);
    }
    vl_test::ViewGlobalsGuard guard;
    vl_test::FakePage page;
    TestView band;
    TestView v;
};

// CurrentPage is left unset here, so even baRest in a print run leaves the bounds alone.
TEST_F(BandAlignmentContext, NothingWithoutCurrentPage) {
    v.BandAlign = vl::baRest;
    vl::DocumentMode = vl::dmPrinting;
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 300);
    EXPECT_EQ(v.Width, 50);
}

TEST_F(BandAlignmentContext, DesignModeUsesTheParentBand) {
    vl::CurrentPage = page.AsPage();
    vl::DocumentMode = vl::dmDesigning;

    EXPECT_EQ(v.FindParentBand(page), &band);
    v.BandAlign = vl::baBottom;
    v.PrepareDraw(nullptr);
    // Bottom alignment puts the object's bottom on the band's bottom: 100 + 60 − 10 = 150.
    EXPECT_EQ(v.Top, 100 + 60 - 10);
    v.BandAlign = vl::baTop;
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Top, 100);
    // In design mode baWidth over a master band gives the page limits with width 680, one more
    // than the 679 a print run gives.
    v.BandAlign = vl::baWidth;
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 20);
    EXPECT_EQ(v.Width, 680);
    // A cross data band instead lends its own x and width, 0 and 800.
    band.FrameTyp = 19;  // cross data band
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 0);
    EXPECT_EQ(v.Width, 800);

    // y 200 is past the band's bottom at 160, so no band contains the object and top alignment has
    // nothing to move it to.
    v.SetBounds(300, 200, 50, 10);  // below the band: no parent
    EXPECT_EQ(v.FindParentBand(page), nullptr);
    v.BandAlign = vl::baTop;
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Top, 200);
}

// A designer shows one page while another is drawn (a page other than the one shown, or a
// drawing after the designer moved on): the object aligns to the bands and print limits of the
// page it is drawn on. The page shown has a cross band and limits of its own, so any of its
// answers would show.
TEST_F(BandAlignmentContext, DesignModeAlignsOnThePageDrawnNotThePageShown) {
    struct Case {
        const char *what;
        uint8_t align;
        int left, top, width;
    };
    // Centre here is 20 + (680 − 50) / 2 = 335.
    const Case cases[] = {
        {"bottom of the drawn page's band", vl::baBottom, 300, 150, 50},
        {"top of the drawn page's band", vl::baTop, 300, 100, 50},
        {"width between the drawn page's limits", vl::baWidth, 20, 140, 680},
        {"centre between the drawn page's limits", vl::baCenter, 335, 140, 50},
        {"left at the drawn page's limit", vl::baLeft, 20, 140, 50},
        {"right at the drawn page's limit", vl::baRight, 650, 140, 50},
    };
    // The shown page gets limits 400..500 and a cross band covering x 250..450, so an answer taken
    // from it would differ from each expected value.
    vl_test::FakePage shown;
    shown.printLeft = 400;
    shown.printRight = 500;
    TestView shownBand;
    shownBand.TypeCode = vl::otBand;
    shownBand.FrameTyp = 19;  // cross data band
    shownBand.SetBounds(250, 0, 200, 1000);
    shown.views = {&shownBand};
    vl_test::FakeDesigner designer;
    designer.Page = shown.AsPage();
    vl::ActiveDesigner = &designer;
    vl::DocumentMode = vl::dmDesigning;
    vl::CurrentPage = page.AsPage();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        v.SetBounds(300, 140, 50, 10);
        v.BandAlign = c.align;
        v.PrepareDraw(nullptr);
        EXPECT_EQ(v.Left, c.left);
        EXPECT_EQ(v.Top, c.top);
        EXPECT_EQ(v.Width, c.width);
    }
    // Drawing makes no calls into the designer.
    EXPECT_EQ(designer.calls, "");
}

TEST_F(BandAlignmentContext, WhileABandPrintsRowsAreBandRelative) {
    // The object has been moved down by the band's top (100); its neighbour still stands at
    // its place in the band, and an object outside every band is compared as it is.
    vl_test::FakeBand printing;
    // The printing band's top of 100 turns the object's y 140 into row 40, where inBand stands.
    printing.top = 100;
    TestView inBand, outside;
    inBand.SetBounds(100, 40, 30, 10);
    inBand.BandAlign = vl::baLeft;
    outside.SetBounds(200, 140, 20, 10);
    outside.BandAlign = vl::baLeft;
    page.views = {&band, &inBand, &outside, &v};
    // outside is listed as lying outside every band, so its y 140 is compared unchanged and it
    // also counts as a same-row neighbour.
    page.outsideBands = {&outside};
    vl::DocumentMode = vl::dmPrinting;
    vl::CurrentPage = page.AsPage();
    vl::CurrentBand = printing.AsBand();
    v.BandAlign = vl::baRest;
    v.PrepareDraw(nullptr);
    // The nearer left neighbour ends at 200 + 20 = 220, past inBand's 130, and the rest runs to
    // the limit: 700 − 220 = 480.
    EXPECT_EQ(v.Left, 220);
    EXPECT_EQ(v.Width, 480);

    page.views = {&band, &inBand, &v};
    v.SetBounds(300, 140, 50, 10);
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 130);
    // baWidth does nothing in a run while a band prints.
    v.BandAlign = vl::baWidth;
    v.SetBounds(300, 140, 50, 10);
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 300);
}

TEST_F(BandAlignmentContext, StretchedBandAlsoMatchesTheObjectsOwnRow) {
    vl_test::FakeBand printing;
    printing.top = 100;
    // With flStretched the object's absolute row 140 also matches, so sameY is found. Without the
    // flag only band-relative row 40 is tried, nothing stands there, and the object falls back to
    // the left limit 20.
    printing.flags = vl::flStretched;
    TestView sameY;
    sameY.SetBounds(100, 140, 30, 10);
    sameY.BandAlign = vl::baLeft;
    page.views = {&band, &sameY, &v};
    vl::DocumentMode = vl::dmPrinting;
    vl::CurrentPage = page.AsPage();
    vl::CurrentBand = printing.AsBand();
    v.BandAlign = vl::baLeft;
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 130);
    printing.flags = 0;
    v.SetBounds(300, 140, 50, 10);
    v.PrepareDraw(nullptr);
    EXPECT_EQ(v.Left, 20);
}

}  // namespace
