/*
 * Checks how PlanInsertFields places the chosen fields of the dataset "Orders" as data texts,
 * optional bold header texts and their bands. Its text measure is FixedWidth, so every expected
 * width can be worked out by hand. Widths round down to the page's grid step but never below one
 * step. A row wider than the print width is scaled into it. Headers go above the data in a
 * horizontal layout, and a vertical layout stacks the fields under one master data band.
 */
#include <gtest/gtest.h>

#include "designer/dictionary/insert_fields_layout.h"
#include "engine/objects/band_types.h"

using namespace vl;

namespace {

// Every character 5 units wide, bold ones 6.
int FixedWidth(const std::string &text, bool bold) {
    // With a fixed width per character, a caption's measured width is exact: "Alpha" is 25 units,
    // or 30 in bold.
    return static_cast<int>(text.size()) * (bold ? 6 : 5);
}

// The print top is 30 in every test, so every expected Top is counted from 30. The grid step
// applies to both axes.
TvlInsertFieldsPage Page(int printLeft, int printRight, int grid = 4) {
    TvlInsertFieldsPage page;
    page.PrintLeft = printLeft;
    page.PrintTop = 30;
    page.PrintRight = printRight;
    page.GridStepX = grid;
    page.GridStepY = grid;
    return page;
}

TvlInsertFieldsChoice Choice(std::vector<std::string> fields, bool horizontal, bool headers) {
    // Each pair given with the choice is a caption and a display width, matched to the fields in
    // order.
    return {"Orders", std::move(fields), horizontal, headers, true};
}

}  // namespace

TEST(InsertFieldsLayout, UnknownOrHugeDisplayWidthsGiveSixCharacters) {
    for (int displayWidth : {0, 256, 1000}) {
        const TvlInsertFieldsPlan plan =
            PlanInsertFields(Choice({"A"}, true, false), {{"A", displayWidth}}, Page(20, 2000), FixedWidth);
        ASSERT_EQ(plan.Data.size(), 1u);
        // A display width of 0, or 256 and over, counts as six characters, while 10 below gives
        // 50, cut down to 48 on grid 4.
        EXPECT_EQ(plan.Data[0].Width, 28) << displayWidth;  // 6 x 5 = 30, cut to the grid
        EXPECT_EQ(plan.Data[0].Memo, "[Orders.\"A\"]");
    }
    EXPECT_EQ(
        PlanInsertFields(Choice({"A"}, true, false), {{"A", 10}}, Page(20, 2000), FixedWidth).Data[0].Width,
        48);
}

TEST(InsertFieldsLayout, AWideRowIsScaledIntoThePrintWidthWithHeadersCut) {
    const TvlInsertFieldsPlan plan =
        PlanInsertFields(Choice({"A", "B", "C"}, true, true),
                         {{"Alpha", 20}, {"Beta", 20}, {"A long caption", 4}}, Page(40, 240), FixedWidth);
    ASSERT_EQ(plan.Data.size(), 3u);
    ASSERT_EQ(plan.Headers.size(), 3u);
    // Unscaled: data widths 100, 100, 20 at x 40, 144, 248; the row reaches 268 - 40 = 228 > 200.
    const TvlPlannedText &last = plan.Data.back();
    // The print width is 200, so scaling the 228-unit row by about 200/228 ends the last text at
    // the print right, give or take rounding.
    EXPECT_NEAR(last.Left + last.Width, 240, 1);
    EXPECT_EQ(plan.Data[0].Left, 40);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.Headers[i].Left, plan.Data[i].Left);
        EXPECT_LE(plan.Headers[i].Width, plan.Data[i].Width);
        EXPECT_EQ(plan.Data[i].Top, plan.Headers[i].Top + 72);
        EXPECT_TRUE(plan.Headers[i].Bold);
    }
    // The third header's caption measures 84 in bold, which is wider than its 20-unit data text,
    // so it is cut to exactly that width.
    EXPECT_EQ(plan.Headers[2].Width, plan.Data[2].Width);
    ASSERT_EQ(plan.Bands.size(), 2u);
    EXPECT_EQ(plan.Bands[0].BandType, btPageHeader);
    EXPECT_EQ(plan.Bands[1].BandType, btMasterData);
}

TEST(InsertFieldsLayout, ARowThatFitsIsLeftAsItIs) {
    // The row ends at 40 + 100 = 140 on the page but reaches only 100 of a print width of 100.
    const TvlInsertFieldsPlan plan =
        PlanInsertFields(Choice({"A"}, true, false), {{"A", 20}}, Page(40, 140), FixedWidth);
    EXPECT_EQ(plan.Data[0].Left, 40);
    EXPECT_EQ(plan.Data[0].Width, 100);
}

TEST(InsertFieldsLayout, AnExistingPageHeaderLeavesOnlyTheMasterData) {
    TvlInsertFieldsPage page = Page(20, 2000);
    page.HasPageHeader = true;
    const TvlInsertFieldsPlan plan =
        PlanInsertFields(Choice({"A", "B"}, true, true), {{"A", 4}, {"B", 4}}, page, FixedWidth);
    ASSERT_EQ(plan.Bands.size(), 1u);
    EXPECT_EQ(plan.Bands[0].BandType, btMasterData);
    // The data sits 72 below its header, and with a page header already on the page the master
    // data band starts that same 72 below the print top.
    EXPECT_EQ(plan.Bands[0].Top, 30 + 72);
    EXPECT_EQ(plan.Bands[0].Height, 20);
    EXPECT_TRUE(plan.Bands[0].HasDataSource);
}

TEST(InsertFieldsLayout, VerticalStackingUnderOneMasterData) {
    const TvlInsertFieldsPlan plan = PlanInsertFields(
        Choice({"A", "B", "C"}, false, false), {{"A", 4}, {"B", 4}, {"C", 4}}, Page(20, 2000, 8), FixedWidth);
    ASSERT_EQ(plan.Data.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.Data[i].Left, 20);
        // Each field is 20 high and one grid step of 8 follows it, so the rows start 28 apart.
        EXPECT_EQ(plan.Data[i].Top, 30 + i * (20 + 8));
    }
    ASSERT_EQ(plan.Bands.size(), 1u);
    EXPECT_EQ(plan.Bands[0].BandType, btMasterData);
    EXPECT_EQ(plan.Bands[0].Top, 30);
    // The band reaches the bottom of the third row: 2 rows of 28 plus the last row's height of 20
    // gives 76.
    EXPECT_EQ(plan.Bands[0].Height, 2 * 28 + 20);
}

TEST(InsertFieldsLayout, NarrowFieldsKeepAtLeastOneGridStep) {
    // One character of 5 units on grid 18 used to be cut to width 0.
    const TvlInsertFieldsPlan plan =
        PlanInsertFields(Choice({"A"}, false, true), {{"I", 1}}, Page(20, 2000, 18),
                         [](const std::string &text, bool) { return static_cast<int>(text.size()) * 3; });
    // A width of 3 on grid 18 rounds down to 0, so it is raised to one step.
    EXPECT_EQ(plan.Data[0].Width, 18);
    EXPECT_EQ(plan.Headers[0].Width, 18);
    // In this vertical layout the data text lies to the right of its header, at 20 + 2 * 18 + 18 =
    // 74.
    EXPECT_EQ(plan.Data[0].Left, 20 + 2 * 18 + 18);
    EXPECT_EQ(plan.Data[0].Height, 18);
}
