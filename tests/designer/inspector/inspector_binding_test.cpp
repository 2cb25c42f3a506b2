/*
 * Tests how the inspector binds to the designer's selection: which rows one or several objects
 * show, how sizes are shown and applied in display units, and how a commit is applied to each
 * selected object or refused by restrictions, locks, name clashes, unreadable text or a page-type
 * question. Fixture helpers open a designer, add memos and bands, select, read a row's text ("<no
 * row>" when the row is absent) and commit a text; box records the messages shown and gives the
 * answer a test sets. The last test rebuilds the expected rows by hand from the property helpers
 * and compares them with BuildInspectorContent.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "designer/document/band_refs.h"
#include "designer/inspector/inspector_binding.h"
#include "engine/report/object_factory.h"
#include "platform/strings.h"
#include "tests/designer/inspector/inspector_fixture.h"

using namespace vl;

namespace {

class InspectorBindingTest : public vl_test::InspectorFixture {};

}  // namespace

// One memo shows its own rows, with Memo shown as "(Memo)". With two memos the rows only one
// object may have disappear, a row whose values differ (Left 10 and 30) shows empty, and a shared
// value (Top 10) shows.
TEST_F(InspectorBindingTest, OneObjectShowsItsOwnRowsAndSeveralShowWhatTheyShare) {
    TvlDesignerForm &form = OpenDesigner();
    TvlMemoView &memo1 = AddMemo(*form.CurPage(), "Memo1", 10);
    TvlMemoView &memo2 = AddMemo(*form.CurPage(), "Memo2", 30);
    Select({&memo1});
    EXPECT_EQ(RowText("Name"), "Memo1");
    EXPECT_EQ(RowText("Memo"), "(Memo)");
    EXPECT_NE(RowText("Tag"), "<no row>");
    EXPECT_EQ(Inspector().InspectedName, "Memo1");
    EXPECT_EQ(Inspector().CurrentClassName(), memo1.ClassName());

    Select({&memo1, &memo2});
    for (const char *gone : {"Name", "Memo", "Tag"}) EXPECT_EQ(RowText(gone), "<no row>") << gone;
    EXPECT_EQ(RowText("Left"), "");
    EXPECT_EQ(RowText("Top"), "10");
    EXPECT_NE(RowText("FillColor"), "<no row>");
    EXPECT_EQ(Inspector().InspectedName, "");
    EXPECT_EQ(Inspector().InspectedObject, nullptr);
    // Rows of flags 0 never show; names sort without regard to case.
    EXPECT_EQ(RowText("Flags"), "<no row>");
    for (int i = 1; i < Inspector().Rows().Count(); ++i)
        EXPECT_LE(rtl::AnsiCompareText(Inspector().Rows().Row(i - 1).Name, Inspector().Rows().Row(i).Name),
                  0);
}

TEST_F(InspectorBindingTest, ARealDashIsAValueLikeAnyOther) {
    TvlDesignerForm &form = OpenDesigner();
    TvlMemoView &memo1 = AddMemo(*form.CurPage(), "Memo1");
    TvlMemoView &memo2 = AddMemo(*form.CurPage(), "Memo2");
    memo1.Name = "-";
    memo1.FillPropList();
    memo2.FillPropList();
    const std::vector<std::string> names = {"Name", "Top"};
    TvlCommonValues values;
    // CommonPropertyValues accumulates across calls: the first object's value is kept, and a later
    // different value empties that entry. "-" is an ordinary value, so the same object twice keeps
    // "-".
    CommonPropertyValues(memo1, names, values);
    CommonPropertyValues(memo2, names, values);
    // The first object's value is "-": the second one's differs, so the row is empty.
    EXPECT_EQ(values[0], "");
    EXPECT_EQ(values[1], "10");
    TvlCommonValues same;
    CommonPropertyValues(memo1, names, same);
    CommonPropertyValues(memo1, names, same);
    EXPECT_EQ(same[0], "-");
}

TEST_F(InspectorBindingTest, SizesShowAndApplyInTheDisplayUnitsOnReportPagesOnly) {
    TvlDesignerForm &form = OpenDesigner();
    form.SetUnits(duMillimetres);
    // In millimetres 36 pixels show as 10.00, so 20 typed is stored as 72 pixels, and 36 pixels
    // are 0.39 in inches. Off report pages or in pixels the text stays raw, and empty text stays
    // empty.
    TvlMemoView &memo = AddMemo(*form.CurPage(), "Memo1", 36);
    Select({&memo});
    EXPECT_EQ(RowText("Left"), "10.00");
    Commit("Left", "20");
    EXPECT_EQ(memo.Left, 72);
    EXPECT_EQ(RowText("Left"), "20.00");

    EXPECT_EQ(FormatSizeValue("36", duMillimetres, true), "10.00");
    EXPECT_EQ(FormatSizeValue("36", duInches, true), "0.39");
    EXPECT_EQ(FormatSizeValue("36", duMillimetres, false), "36");
    EXPECT_EQ(FormatSizeValue("36", duPixels, true), "36");
    EXPECT_EQ(FormatSizeValue("", duMillimetres, true), "");
}

TEST_F(InspectorBindingTest, ASizeTypedForSeveralObjectsIsConvertedForEachOfThem) {
    TvlDesignerForm &form = OpenDesigner();
    form.SetUnits(duMillimetres);
    std::vector<TvlView *> memos;
    for (int i = 0; i < 4; ++i)
        memos.push_back(&AddMemo(*form.CurPage(), "Memo" + std::to_string(i + 1), 36 * (i + 1)));
    Select({memos[0], memos[1], memos[2], memos[3]});
    EXPECT_EQ(RowText("Left"), "");
    EXPECT_EQ(RowText("Top"), "2.78");
    Commit("Left", "20");
    for (const TvlView *memo : memos) EXPECT_EQ(memo->Left, 72) << memo->Name;
    EXPECT_EQ(RowText("Left"), "20.00");
    // An object and a band share only the rows both list.
    TvlBandView &band = AddBand(*form.CurPage(), "MasterData1", btMasterData);
    Select({memos.front(), &band});
    EXPECT_EQ(RowText("FillColor"), "<no row>");
    EXPECT_NE(RowText("Visible"), "<no row>");
}

TEST_F(InspectorBindingTest, OnADialogPagePositionsStayInPixels) {
    TvlDesignerForm &form = OpenDesigner();
    form.SetUnits(duMillimetres);
    // On a dialog page Left is shown and stored in pixels. With nothing selected the page's own
    // rows show, and Left edits the page's FormLeft_px.
    form.CurPage()->PageType = ptDialog;
    TvlMemoView &memo = AddMemo(*form.CurPage(), "Memo1", 36);
    Select({&memo});
    EXPECT_EQ(RowText("Left"), "36");
    Commit("Left", "20");
    EXPECT_EQ(memo.Left, 20);
    Select({});
    EXPECT_EQ(RowText("Left"), "220");
    Commit("Left", "100");
    EXPECT_EQ(form.CurPage()->FormLeft_px, 100);
}

TEST_F(InspectorBindingTest, ALeftEditMovesOnlyTheObjectsAllowedToMove) {
    TvlDesignerForm &form = OpenDesigner();
    TvlMemoView &free = AddMemo(*form.CurPage(), "Memo1", 10);
    TvlMemoView &fixed = AddMemo(*form.CurPage(), "Memo2", 30);
    // rfDontMove keeps Memo2 at 30 while Memo1 moves, and the form still counts as modified.
    fixed.Restrictions = rfDontMove;
    Select({&free, &fixed});
    Commit("Left", "20");
    EXPECT_EQ(free.Left, 20);
    EXPECT_EQ(fixed.Left, 30);
    EXPECT_TRUE(form.GetModified());
}

TEST_F(InspectorBindingTest, ARenameToANameUsedAnywhereInTheReportIsRefused) {
    TvlDesignerForm &form = OpenDesigner(2);
    TvlMemoView &memo = AddMemo(*form.CurPage(), "Memo1");
    // A name used on another page is refused, and so is an empty name; the row falls back to the
    // old name, and neither refusal shows a message.
    AddMemo(*MasterReport->Pages().Page(1), "Memo9");
    Select({&memo});
    Commit("Name", "Memo9");
    EXPECT_EQ(memo.Name, "Memo1");
    EXPECT_EQ(RowText("Name"), "Memo1");
    Commit("Name", "");
    EXPECT_EQ(memo.Name, "Memo1");
    Commit("Name", "Total");
    EXPECT_EQ(memo.Name, "Total");
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(InspectorBindingTest, ABandRenameCarriesIntoChildAndMasterReferences) {
    TvlDesignerForm &form = OpenDesigner();
    TvlBandView &data = AddBand(*form.CurPage(), "MasterData1", btMasterData);
    TvlBandView &group = AddBand(*form.CurPage(), "GroupHeader1", btGroupHeader);
    TvlBandView &other = AddBand(*form.CurPage(), "GroupHeader2", btGroupHeader);
    // Renaming the data band updates the Master of the group that referred to it and leaves the
    // unrelated Master alone. Renaming the child updates ChildBand; renaming to empty clears the
    // reference.
    group.Master = "MasterData1";
    other.Master = "Elsewhere";
    data.ChildBand = "Child1";
    TvlBandView &child = AddBand(*form.CurPage(), "Child1", btChild);
    Select({&data});
    Commit("Name", "Orders");
    EXPECT_EQ(data.Name, "Orders");
    EXPECT_EQ(group.Master, "Orders");
    EXPECT_EQ(other.Master, "Elsewhere");
    Select({&child});
    Commit("Name", "OrderNotes");
    EXPECT_EQ(data.ChildBand, "OrderNotes");
    // A deleted child band leaves no reference behind.
    RenameBandRefs(*form.CurPage(), "OrderNotes", "");
    EXPECT_EQ(data.ChildBand, "");
}

TEST_F(InspectorBindingTest, LocksDropEditsOfObjectsAndOfThePage) {
    TvlDesignerForm &form = OpenDesigner();
    TvlMemoView &memo = AddMemo(*form.CurPage(), "Memo1", 10);
    Select({&memo});
    // DesignLockFlags is shared state: dlChangeProperties drops the object edit without marking
    // the form modified, and dlPageOptions drops a page edit such as Columns. It is reset to 0 so
    // the last commit goes through.
    DesignLockFlags = dlChangeProperties;
    Commit("Left", "50");
    EXPECT_EQ(memo.Left, 10);
    EXPECT_EQ(RowText("Left"), "10");
    EXPECT_FALSE(form.GetModified());

    DesignLockFlags = dlPageOptions;
    Select({});
    const int32_t columns = form.CurPage()->ColumnCount;
    Commit("Columns", "3");
    EXPECT_EQ(form.CurPage()->ColumnCount, columns);
    DesignLockFlags = 0;
    Commit("Columns", "3");
    EXPECT_EQ(form.CurPage()->ColumnCount, 3);
}

TEST_F(InspectorBindingTest, ChangingThePageTypeAsksAndYesClearsThePage) {
    TvlDesignerForm &form = OpenDesigner();
    AddMemo(*form.CurPage(), "Memo1");
    Select({});
    // Answering No leaves the type, the memo and the row as they were, after one warning. Yes
    // clears the page and the selection, and the rows are refilled for the dialog page.
    box.answer = idNo;
    Commit("Type", "ptDialog");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0], "Warning: This will delete all objects on this page.");
    EXPECT_EQ(form.CurPage()->PageType, ptReport);
    EXPECT_EQ(form.CurPage()->Count(), 1);
    EXPECT_EQ(RowText("Type"), "ptReport");

    box.answer = idYes;
    Commit("Type", "ptDialog");
    EXPECT_EQ(form.CurPage()->PageType, ptDialog);
    EXPECT_EQ(form.CurPage()->Count(), 0);
    EXPECT_EQ(form.CurrentObject(), nullptr);
    EXPECT_EQ(form.SelectedCount(), 0);
    // The dialog page's own rows are shown now.
    EXPECT_EQ(RowText("Type"), "ptDialog");
    EXPECT_NE(RowText("Caption"), "<no row>");
}

TEST_F(InspectorBindingTest, ATextThatCannotBeReadChangesNothingAndShowsTheOldValue) {
    TvlDesignerForm &form = OpenDesigner();
    TvlMemoView &memo1 = AddMemo(*form.CurPage(), "Memo1", 10);
    TvlMemoView &memo2 = AddMemo(*form.CurPage(), "Memo2", 30);
    Select({&memo1});
    // An unreadable colour changes nothing, and the message names the text. Committing the empty
    // text of a row whose values differ raises a second message and moves no memo.
    Commit("FillColor", "clNoSuchColour");
    EXPECT_EQ(memo1.FillColor, clTransparent);
    EXPECT_EQ(RowText("FillColor"), "clTransparent");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].find("clNoSuchColour"), std::string::npos);
    // Several objects differ in Left: committing the empty text they show moves nothing.
    Select({&memo1, &memo2});
    Commit("Left", "");
    EXPECT_EQ(memo1.Left, 10);
    EXPECT_EQ(memo2.Left, 30);
    EXPECT_EQ(box.shown.size(), 2u);
    EXPECT_FALSE(form.GetModified());
}

TEST_F(InspectorBindingTest, TheObjectListNamesThePageObjectsAndEveryPage) {
    TvlDesignerForm &form = OpenDesigner(2);
    AddMemo(*form.CurPage(), "Memo1");
    AddMemo(*form.CurPage(), "Memo2");
    // The list is replaced, not appended to: the current page's objects, then every page.
    std::vector<std::string> names = {"stale"};
    form.InspForm()->OnListObjects(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Memo1", "Memo2", "Page1", "Page2"}));
}

TEST_F(InspectorBindingTest, ObjectsOfManyKindsInTurnShowWhatEveryOneOfThemShares) {
    TvlDesignerForm &form = OpenDesigner();
    std::vector<TvlView *> views;
    const uint8_t kinds[] = {otText, otLine, otBand, otPicture, otSubReport};
    // Twelve objects cycle through five kinds; i % 2 and i give some shared and some different
    // bounds.
    for (int i = 0; i < 12; ++i) {
        std::unique_ptr<TvlView> view = NewReportObject(kinds[i % 5], {});
        view->Name = "View" + std::to_string(i + 1);
        view->SetBounds(10 + i % 2, 20, 30 + i, 40);
        views.push_back(form.CurPage()->Add(std::move(view)));
    }
    // In page order and in other orders, every kind coming back after others did.
    const std::vector<std::vector<int>> orders = {{0, 1, 0, 1, 0, 1},
                                                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                                  {4, 0, 3, 1, 2, 9, 5, 8, 6, 7},
                                                  {11, 6, 1}};
    // For each order the expected rows are built one object at a time: names from the first
    // object, intersected with each, sorted without regard to case, then values accumulated. The
    // content must list the same names and values, with an entry that has no value shown as empty
    // text.
    for (const std::vector<int> &order : orders) {
        std::vector<TvlView *> selected;
        for (const int index : order) selected.push_back(views[static_cast<std::size_t>(index)]);
        // The rows found one object at a time by name.
        selected.front()->FillPropList();
        std::vector<std::string> names = CollectPropertyNames(*selected.front());
        for (TvlView *view : selected) {
            view->FillPropList();
            IntersectPropertyNames(names, *view);
        }
        std::sort(names.begin(), names.end(),
                  [](const std::string &a, const std::string &b) { return rtl::AnsiCompareText(a, b) < 0; });
        TvlCommonValues values;
        for (TvlView *view : selected) CommonPropertyValues(*view, names, values);

        const TvlInspectorContent content = BuildInspectorContent(*form.CurPage(), 0, selected, duPixels);
        ASSERT_EQ(content.Rows.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(content.Rows[i].Name, names[i]);
            EXPECT_EQ(content.Rows[i].ValueText, values[i].value_or("")) << names[i];
        }
    }
}
