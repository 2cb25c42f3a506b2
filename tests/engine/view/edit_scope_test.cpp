#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/designer_interface.h"
#include "engine/memo/memo_view.h"
#include "tests/engine/view/view_test_support.h"

// One change the designer makes is one undo step: BeforeChange once before it, AfterChange
// once after it, and the report marked modified; a cancelled dialog is no change at all.
namespace {

class EditScope : public ::testing::Test {
protected:
    EditScope() : memoLinks_(vl::MemoLinks) {
        designer.Page = page.AsPage();
        vl::ActiveDesigner = &designer;
        for (vl::TvlMemoView *memo : {&selected1, &selected2, &unselected}) page.views.push_back(memo);
        designer.selection = {&selected1, &selected2};
    }
    ~EditScope() override { vl::MemoLinks = memoLinks_; }

    vl_test::ViewGlobalsGuard guard;
    vl::TvlMemoLinks memoLinks_;
    vl_test::FakeDesigner designer;
    vl_test::FakePage page;
    vl::TvlMemoView selected1, selected2, unselected;
};

TEST_F(EditScope, NotifiesOnceHoweverManyPropertiesChange) {
    {
        vl::TvlEditScope change;
        selected1.SetProperty("Left", 40);
        selected1.SetProperty("WordWrap", true);
        {
            vl::TvlEditScope inner;  // a routine that opens its own scope inside a larger change
            selected2.SetProperty("Font.Size", 14);
        }
        EXPECT_EQ(designer.calls, "B");
        EXPECT_FALSE(designer.modified);
    }
    EXPECT_EQ(designer.calls, "BA");
    EXPECT_TRUE(designer.modified);
}

TEST_F(EditScope, AChangeThatFailsHalfWayIsStillClosed) {
    EXPECT_THROW(
        {
            vl::TvlEditScope change;
            selected1.SetProperty("Left", 40);
            throw std::runtime_error("half way");
        },
        std::runtime_error);
    EXPECT_EQ(designer.calls, "BA");
    EXPECT_TRUE(designer.modified);
    // The failed scope left none open behind it: the next change notifies again.
    { vl::TvlEditScope next; }
    EXPECT_EQ(designer.calls, "BABA");
}

TEST_F(EditScope, WithoutADesignerNothingIsCalled) {
    vl::ActiveDesigner = nullptr;
    {
        vl::TvlEditScope change;
        selected1.SetProperty("Left", 40);
    }
    EXPECT_EQ(selected1.Left, 40);
    EXPECT_EQ(designer.calls, "");
}

TEST_F(EditScope, DisplayFormatEditorChangesTheSelectionOnlyOnOk) {
    const int32_t formatBefore = selected1.FormatWord;
    bool answer = false;
    vl::MemoLinks.EditDisplayFormat = [&answer](int32_t &formatWord, std::string &formatText) {
        formatWord = 0x1234;
        formatText = "#,##0.00";
        return answer;
    };
    selected1.FillPropList();
    const vl::TvlPropRec &row = *selected1.FindProp("DisplayFormat");

    row.Editor(nullptr);  // cancelled
    EXPECT_EQ(designer.calls, "");
    EXPECT_FALSE(designer.modified);
    EXPECT_EQ(selected1.FormatWord, formatBefore);

    answer = true;
    row.Editor(nullptr);
    EXPECT_EQ(designer.calls, "BA");
    EXPECT_TRUE(designer.modified);
    for (const vl::TvlMemoView *memo : {&selected1, &selected2}) {
        EXPECT_EQ(memo->FormatWord, 0x1234);
        EXPECT_EQ(memo->FormatText, "#,##0.00");
    }
    EXPECT_EQ(unselected.FormatWord, formatBefore);
}

TEST_F(EditScope, MenuTogglesAreOneChangeForTheWholeSelection) {
    vl::TvlMenuItems items;
    selected1.AddMenuItems(items, designer.selection);
    for (vl::TvlMenuItem &item : items) {
        if (item.Caption != "Underlines") continue;
        item.OnClick();
    }
    EXPECT_TRUE(selected1.Flags & vl::flUnderlines);
    EXPECT_TRUE(selected2.Flags & vl::flUnderlines);
    EXPECT_FALSE(unselected.Flags & vl::flUnderlines);
    EXPECT_EQ(designer.calls, "BA");
    EXPECT_TRUE(designer.modified);
}

// Rows name the designer's hooks; they find whatever the designer has registered when the
// row is used, not what was registered when the list was filled.
TEST_F(EditScope, RowEditorsAreLookedUpWhenUsed) {
    vl::DesignerEditorHooks = {};
    selected1.FillPropList();  // before any designer registered its routines
    const vl::TvlPropRec &font = *selected1.FindProp("Font");
    EXPECT_FALSE(static_cast<bool>(font.Editor));
    font.Editor(nullptr);  // no editor: nothing happens

    std::string ran;
    vl::DesignerEditorHooks.FontEditorHook = [&ran](vl::TvlObject *) { ran += "first;"; };
    EXPECT_TRUE(static_cast<bool>(font.Editor));
    font.Editor(nullptr);
    // A designer opened on a prepared page registers its own routines.
    vl::DesignerEditorHooks.FontEditorHook = [&ran](vl::TvlObject *object) {
        ran += object ? "second with object;" : "second;";
    };
    font.Editor(&selected1);
    EXPECT_EQ(ran, "first;second with object;");
}

}  // namespace
