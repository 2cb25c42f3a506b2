/*
 * Checks which property rows, enumeration lists, script properties and designer menu items a band
 * offers, and how they change with its band type. Rows and Captions flatten what FillPropList and
 * AddMenuItems produce, in order, so comparisons catch reordering as well as missing entries. The
 * parameterised BandRows suite joins kBaseRows with a per-type tail and compares the whole list.
 * BandObject builds a fake page of six bands with a fake designer installed as ActiveDesigner, so
 * that enumerations and menu actions can see the other bands. In each fixture the
 * ObjectGlobalsGuard is declared first, so it is built before and destroyed after every object
 * that touches the globals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/band_view.h"
#include "tests/engine/objects/objects_test_support.h"

namespace {

// FillPropList is called before reading, so the names always reflect the band's current type; the
// vector keeps the object's own row order.
std::vector<std::string> Rows(vl::TvlObject &object) {
    object.FillPropList();
    std::vector<std::string> names;
    for (int i = 0; i < object.PropCount(); ++i) names.push_back(object.Prop(i).Name);
    return names;
}

// Keeps every caption in menu order, the "-" entries included, so a test can check where each
// group of items starts.
std::vector<std::string> Captions(const vl::TvlMenuItems &items) {
    std::vector<std::string> captions;
    for (const vl::TvlMenuItem &item : items) captions.push_back(item.Caption);
    return captions;
}

// Takes head by value, so appending the tail never changes the caller's vector, kBaseRows
// included.
std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The view rows a band keeps, its text renamed to the event it runs on.
const std::vector<std::string> kBaseRows = {"Name",       "Left",        "Top",     "Width",
                                            "Height",     "Flags",       "Visible", "OnBeforePrint",
                                            "Memo.Count", "Restrictions"};

// One band type code and the rows expected after kBaseRows for that type; each tail ends with
// "EOF".
struct RowCase {
    int type;
    std::vector<std::string> rows;
};

// Each case builds a fresh band, so no rows carry over from an earlier band type.
class BandRows : public ::testing::TestWithParam<RowCase> {
protected:
    vl_test::ObjectGlobalsGuard guard;
};

// EXPECT_EQ on whole vectors fails on any extra, missing or reordered row, not just on a missing
// one.
TEST_P(BandRows, DependOnTheBandType) {
    vl::TvlBandView band;
    band.SetBandType(GetParam().type);
    EXPECT_EQ(Rows(band), Join(kBaseRows, GetParam().rows));
}

// The tails differ by type: for example, only MasterData adds Columns, ColumnWidth, ColumnGap and
// DataSource together, and PageFooter has neither ChildBand nor Stretched.
INSTANTIATE_TEST_SUITE_P(
    Types, BandRows,
    ::testing::Values(
        RowCase{vl::btPageFooter, {"OnFirstPage", "OnLastPage", "EOF"}},
        RowCase{vl::btPageHeader, {"ChildBand", "PrintChildIfInvisible", "Stretched", "OnFirstPage", "EOF"}},
        RowCase{vl::btMasterData,
                {"ChildBand", "PrintChildIfInvisible", "Stretched", "FormNewPage", "PrintIfSubsetEmpty",
                 "Breaked", "Columns", "ColumnWidth", "ColumnGap", "DataSource", "EOF"}},
        RowCase{vl::btGroupHeader,
                {"ChildBand", "PrintChildIfInvisible", "Stretched", "FormNewPage", "Breaked", "RepeatHeader",
                 "Condition", "Master", "EOF"}},
        RowCase{vl::btCrossData, {"ChildBand", "PrintChildIfInvisible", "DataSource", "EOF"}},
        RowCase{vl::btOverlay, {"ChildBand", "PrintChildIfInvisible", "EOF"}}));

// The title band gets no SetBandType call and keeps the default type. Designer.Page points at this
// page and ActiveDesigner at the designer, and that is where the Master and ChildBand enumerations
// look for other bands.
class BandObject : public ::testing::Test {
protected:
    BandObject() {
        // The enumeration lists follow this order, which is why Master lists
        // "MasterData1,DetailData1" rather than the reverse.
        page.views = {&title, &data1, &group, &child1, &data2, &child2};
        title.Name = "ReportTitle1";
        data1.Name = "MasterData1";
        data1.SetBandType(vl::btMasterData);
        group.Name = "GroupHeader1";
        group.SetBandType(vl::btGroupHeader);
        child1.Name = "Child1";
        child1.SetBandType(vl::btChild);
        data2.Name = "DetailData1";
        data2.SetBandType(vl::btDetailData);
        child2.Name = "Child2";
        child2.SetBandType(vl::btChild);
        designer.Page = page.AsPage();
        vl::ActiveDesigner = &designer;
    }

    vl_test::ObjectGlobalsGuard guard;
    vl_test::FakePage page;
    vl_test::FakeDesigner designer;
    vl::TvlBandView title, data1, group, child1, data2, child2;
};

// A single SetBandType call sets two fields: the assertions show that both FrameTyp and BandType()
// follow from the value passed.
TEST_F(BandObject, NewBandDefaults) {
    vl::TvlBandView band;
    EXPECT_EQ(band.TypeCode, vl::otBand);
    EXPECT_EQ(band.NameStem, "Band");
    EXPECT_EQ(band.Flags, vl::bfOnFirstPage | vl::bfOnLastPage);
    EXPECT_EQ(band.Columns, 1);
    EXPECT_EQ(band.ColumnWidth, 200);
    EXPECT_EQ(band.ColumnGap, 20);
    EXPECT_EQ(band.NewColumnAfter, 1);
    band.SetBandType(0x85);
    EXPECT_EQ(band.FrameTyp, 5);
    EXPECT_EQ(band.BandType(), vl::btMasterData);
}

// Master offers only the two data bands, not the title, group or child bands. Child1's ChildBand
// list holds Child2 but not Child1 itself.
TEST_F(BandObject, EnumerationsOfferTheOtherBandsOfTheDesignersPage) {
    group.FillPropList();
    const vl::TvlPropRec *master = group.FindProp("Master");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->PropFlags, vl::pfEnum);
    EXPECT_EQ(master->Enum->CommaText(), "MasterData1,DetailData1");
    EXPECT_TRUE(master->EnumCodes.IsNull());

    child1.FillPropList();
    EXPECT_EQ(child1.FindProp("ChildBand")->Enum->CommaText(), "Child2");

    // After switching to printing mode and refilling the rows, both lists come back empty, so the
    // page's bands are offered only while designing.
    vl::DocumentMode = vl::dmPrinting;
    group.FillPropList();
    EXPECT_EQ(group.FindProp("Master")->Enum->Count(), 0);
    EXPECT_EQ(group.FindProp("ChildBand")->Enum->Count(), 0);
}

// Installs a BandEditorHook that only records that it ran, so the test can prove that the
// DataSource row's editor is routed to it.
TEST_F(BandObject, RowFlagsAndEditors) {
    bool bandEditorRan = false;
    vl::DesignerEditorHooks.BandEditorHook = [&](vl::TvlObject *) { bandEditorRan = true; };
    data1.FillPropList();
    EXPECT_EQ(data1.FindProp("Columns")->PropFlags, vl::pfInteger);
    EXPECT_EQ(data1.FindProp("ColumnWidth")->PropFlags, vl::pfSize);
    EXPECT_EQ(data1.FindProp("Breaked")->PropFlags, vl::pfBoolean);
    EXPECT_EQ(data1.FindProp("EOF")->PropFlags, 0);
    const vl::TvlPropRec *dataSource = data1.FindProp("DataSource");
    EXPECT_EQ(dataSource->PropFlags, vl::pfHasEditor);
    ASSERT_TRUE(dataSource->Editor);
    // The editor is called with nullptr; the hook installed above ignores its argument.
    dataSource->Editor(nullptr);
    EXPECT_TRUE(bandEditorRan);
    // Bands have no "Memo" row; kBaseRows lists "Memo.Count" in its place.
    EXPECT_EQ(data1.FindProp("Memo"), nullptr);
}

// Script names are matched without regard to case: "condition" and "CONDITION" both reach
// FormatText.
TEST_F(BandObject, ScriptNamesReachTheBandsFields) {
    group.SetProperty("condition", "[Customer]");
    group.SetProperty("ColumnGap", 7);
    group.SetProperty("Breaked", true);
    group.SetProperty("OnFirstPage", false);
    group.SetProperty("Master", "DetailData1");
    EXPECT_EQ(group.FormatText, "[Customer]");
    EXPECT_EQ(group.ColumnGap, 7);
    // The flags start as bfOnFirstPage | bfOnLastPage. "Breaked" true adds bfBreaked and
    // "OnFirstPage" false removes bfOnFirstPage, which leaves bfBreaked | bfOnLastPage.
    EXPECT_EQ(group.Flags, vl::bfBreaked | vl::bfOnLastPage);
    EXPECT_EQ(rtl::VarToStr(group.GetProperty("CONDITION")), "[Customer]");
    EXPECT_EQ(rtl::VarToStr(group.GetProperty("Master")), "DetailData1");
    EXPECT_TRUE(rtl::VarToBool(group.GetProperty("Breaked")));
    EXPECT_FALSE(rtl::VarToBool(group.GetProperty("OnFirstPage")));
    EXPECT_EQ(rtl::VarToInt(group.GetProperty("NewColumnAfter")), 1);
    // No run-time band and no dataset: there is no record left to read.
    EXPECT_TRUE(rtl::VarToBool(group.GetProperty("EOF")));
}

// In printing mode, with a RunBand set, script access goes to the FakeRunBand rather than to the
// band's own fields. AsBand and the guard's RunBandOf cast turn the pointer into the fake and back
// again.
TEST_F(BandObject, InARunScriptsSteerTheRunTimeBand) {
    vl_test::FakeRunBand run, childRun;
    vl::TvlUserDataset dataset;
    // A count range end of 2 gives the dataset two records, so two NEXT calls reach EOF.
    dataset.SetRangeEnd(vl::TRangeEnd::reCount);
    dataset.SetRangeEndCount(2);
    run.dataset = &dataset;
    run.height = 55;
    data1.RunBand = run.AsBand();
    child1.RunBand = childRun.AsBand();
    vl::CurrentPage = page.AsPage();
    vl::DocumentMode = vl::dmPrinting;

    // Lowercase "child1" still finds Child1's run band. An unknown name sets the child to nullptr
    // rather than leaving the previous one in place.
    data1.SetProperty("ChildBand", "child1");
    EXPECT_EQ(run.child, childRun.AsBand());
    data1.SetProperty("ChildBand", "Nowhere");
    EXPECT_EQ(run.child, nullptr);
    data1.SetProperty("Breaked", true);
    EXPECT_TRUE(run.pageBreak);
    data1.SetProperty("Condition", "[X]");
    EXPECT_EQ(run.condition, "[X]");
    data1.SetProperty("DataSource", "Orders");
    // Setting DataSource frees the current datasets before it sets the new one, and the call log
    // records that order.
    EXPECT_EQ(run.calls, "free;set Orders;");
    // The height is read from the run-time band (55), not from the band's design bounds.
    EXPECT_EQ(rtl::VarToInt(data1.GetProperty("Height")), 55);
    data1.SetProperty("Top", 12);
    EXPECT_EQ(rtl::VarToInt(data1.GetProperty("TOP")), 12);
    data1.CallMethod("HIDE", {}, {}, {});
    EXPECT_FALSE(run.visible);

    dataset.First();
    EXPECT_FALSE(rtl::VarToBool(data1.GetProperty("EOF")));
    data1.CallMethod("NEXT", {}, {}, {});
    data1.CallMethod("NEXT", {}, {}, {});
    EXPECT_TRUE(rtl::VarToBool(data1.GetProperty("EOF")));
    // FIRST rewinds the run band's dataset to record 0 after the two NEXT calls moved it to the
    // end.
    data1.CallMethod("FIRST", {}, {}, {});
    EXPECT_EQ(dataset.RecNo(), 0);
}

// A page footer offers only the first-page and last-page toggles after the separator. Data bands
// and group headers offer different lists; the group header adds "Show on all pages".
TEST_F(BandObject, MenuItemsDependOnTheBandType) {
    vl::TvlBandView footer;
    footer.SetBandType(vl::btPageFooter);
    vl::TvlMenuItems items;
    footer.AddMenuItems(items, {});
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"-", "On first page", "On last page"}));

    items.clear();
    data1.AddMenuItems(items, {});
    EXPECT_EQ(Captions(items),
              (std::vector<std::string>{"-", "Stretched", "Force new page", "Print if detail empty",
                                        "Breaked", "Print childs if invisible"}));
    items.clear();
    group.AddMenuItems(items, {});
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"-", "Stretched", "Force new page", "Breaked",
                                                         "Show on all pages", "Print childs if invisible"}));
}

// The selection holds data1, data2 and child1. Child1 has rfDontModify set, and group is not in
// the selection at all.
TEST_F(BandObject, MenuActionsChangeTheSelectionOrTheBandUnderTheMouse) {
    const vl::TvlViewList selection = {&data1, &data2, &child1};
    child1.Restrictions = vl::rfDontModify;
    vl::TvlMenuItems items;
    data1.AddMenuItems(items, selection);
    // The toggle sets bfFormNewPage on every selected band that may be modified, so child1 and the
    // unselected group keep their flags.
    items.at(2).OnClick();  // "Force new page"
    EXPECT_TRUE(data1.Flags & vl::bfFormNewPage);
    EXPECT_TRUE(data2.Flags & vl::bfFormNewPage);
    EXPECT_FALSE(child1.Flags & vl::bfFormNewPage);
    EXPECT_FALSE(group.Flags & vl::bfFormNewPage);
    EXPECT_EQ(designer.calls, "BA");

    items.clear();
    data1.AddMenuItems(items, selection);
    // The rebuilt menu shows "Force new page" checked, because data1's flag is now set.
    EXPECT_TRUE(items.at(2).Checked);
    // Unlike the toggle above, this item changes only data1, the band the menu was built for, and
    // leaves the rest of the selection alone.
    items.back().OnClick();  // "Print childs if invisible"
    EXPECT_TRUE(data1.Flags & vl::bfPrintChildIfInvisible);
    EXPECT_FALSE(data2.Flags & vl::bfPrintChildIfInvisible);
}

}  // namespace
