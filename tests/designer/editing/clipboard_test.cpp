/*
 * Tests copying report objects into ObjectClipboard as memory-stream records and pasting them back
 * onto the fixture page. The Paste helper calls PasteFromClipboard with a visible top-left point,
 * a grid size and the report, then selects what the result reports as selected. The cases cover
 * the record layout, grid placement, renaming, single band types, pasting onto a target band,
 * unreadable records, and the PasteShift and BandTypeRepeats helpers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "designer/document/selection.h"
#include "designer/editing/clipboard.h"
#include "engine/globals.h"
#include "engine/stream_helpers.h"
#include "tests/designer/editing/editing_fixture.h"

using namespace vl;

namespace {

class ClipboardTest : public vl_test::EditingFixture {
protected:
    TvlPasteResult Paste(QPoint visible = {}, int grid = 4) {
        TvlPasteResult result =
            PasteFromClipboard(*page, selection, *ObjectClipboard, {visible, grid, MasterReport});
        selection.Select(result.Selected);
        return result;
    }
};

}  // namespace

TEST_F(ClipboardTest, ARecordIsTypeCodeClassNameAndTheObjectRecord) {
    // Only Memo1 is selected, so exactly one record is expected although Memo2 is also on the
    // page.
    TvlView &memo = AddMemo("Memo1", 10, 20);
    selection.Add(&memo);
    AddMemo("Memo2", 0, 0);
    CopyToClipboard(*page, selection, *ObjectClipboard);
    ASSERT_EQ(ObjectClipboard->size(), 1u);

    rtl::TMemoryStream &record = *(*ObjectClipboard)[0];
    rtl::TMemoryStream expected;
    // Expected layout: a type code byte, a 16-bit name length of 11, the class name without
    // terminator, a zero byte, then the object's own saved record.
    WriteByte(expected, otText);
    WriteWord(expected, 11);
    expected.Write("TvlMemoView", 11);
    WriteByte(expected, 0);
    memo.SaveToStream(expected);
    ASSERT_EQ(record.Size(), expected.Size());
    EXPECT_EQ(std::memcmp(record.Memory(), expected.Memory(), static_cast<std::size_t>(record.Size())), 0);
}

TEST_F(ClipboardTest, PastePlacesTheGroupAtTheVisibleTopLeftOnTheGrid) {
    struct Case {
        QPoint visible;
        int grid;
        QPoint first;
    };
    // The copied group's top left is (30, 40). Visible (50, 70) floors to (48, 64) on grid 8 and
    // to (36, 54) on grid 18; a negative visible point gives (0, 0).
    const Case cases[] = {
        {{0, 0}, 4, {0, 0}},     {{0, 0}, 18, {0, 0}},     {{50, 70}, 4, {48, 68}},
        {{50, 70}, 8, {48, 64}}, {{50, 70}, 18, {36, 54}}, {{-30, -5}, 8, {0, 0}},
    };
    selection.Add(&AddMemo("Memo1", 30, 40));
    selection.Add(&AddMemo("Memo2", 50, 45));
    CopyToClipboard(*page, selection, *ObjectClipboard);
    for (const Case &c : cases) {
        page->Clear();
        selection.Clear();
        const TvlPasteResult pasted = Paste(c.visible, c.grid);
        ASSERT_EQ(pasted.Pasted.size(), 2u);
        EXPECT_EQ(QPoint(pasted.Pasted[0]->Left, pasted.Pasted[0]->Top), c.first) << c.grid;
        EXPECT_EQ(QPoint(pasted.Pasted[1]->Left, pasted.Pasted[1]->Top), c.first + QPoint(20, 5))
            << "the group keeps its layout";
    }
}

TEST_F(ClipboardTest, PasteRenamesDropsSingleBandsAndTakesATargetBand) {
    AddBand("PageHeader1", btPageHeader, 0);
    AddBand("MasterData1", btMasterData, 50);
    AddMemo("Memo1", 10, 60);
    SelectAll(*page, selection);
    CopyToClipboard(*page, selection, *ObjectClipboard);
    // Memo2 is on the second page, so the pasted memo must skip that name too and becomes Memo3.
    AddMemo("Memo2", 10, 80, 40, 20, MasterReport->Pages().Page(1));

    selection.Clear();
    const TvlPasteResult pasted = Paste();
    ASSERT_EQ(pasted.Pasted.size(), 2u) << "the second page header is dropped, the master data band stays";
    EXPECT_EQ(pasted.Pasted[0]->Name, "Band1");
    EXPECT_EQ(pasted.Pasted[1]->Name, "Memo3") << "the smallest number no page of the report uses";
    EXPECT_EQ(pasted.Selected, pasted.Pasted);

    TvlView &target = *page->FindObject("MasterData1");
    target.Top = 300;
    selection.Clear();
    selection.Add(&target);
    selection.Add(page->FindObject("Memo1"));
    // MasterData1, moved to top 300, is selected with Memo1, and every pasted object is expected
    // to take the band's top.
    const TvlPasteResult onBand = Paste({0, 0}, 4);
    ASSERT_EQ(onBand.Pasted.size(), 2u);
    for (TvlView *view : onBand.Pasted) EXPECT_EQ(view->Top, 300) << view->Name;
    EXPECT_FALSE(selection.Contains(&target)) << "the target band is unselected";
    EXPECT_FALSE(selection.Contains(page->FindObject("Memo1")));
    EXPECT_EQ(onBand.Selected, onBand.Pasted);
}

TEST_F(ClipboardTest, ARecordThatCannotBeReadPastesNothing) {
    selection.Add(&AddMemo("Memo1", 10, 10));
    selection.Add(&AddMemo("Memo2", 20, 10));
    CopyToClipboard(*page, selection, *ObjectClipboard);
    rtl::TMemoryStream &second = *(*ObjectClipboard)[1];
    second.SetSize(second.Size() / 2);
    // IDs taken before the failed pastes show afterwards that nothing from the readable first
    // record was kept.
    const std::vector<int32_t> before = Ids();

    EXPECT_THROW(Paste(), rtl::EReadError);
    EXPECT_EQ(Ids(), before);

    rtl::TMemoryStream &first = *(*ObjectClipboard)[0];
    first.SetPosition(0);
    // Overwrites the first record's type code byte in place.
    WriteByte(first, 7);
    EXPECT_THROW(Paste(), rtl::Exception) << "a type code that names no object";
    EXPECT_EQ(Ids(), before);
    EXPECT_FALSE(ErrorFlag);
}

TEST_F(ClipboardTest, ThePasteShiftIsAPureFunctionOfTheVisibleStartAndGrid) {
    // Read as group start, visible start and grid: moving 30 to 0 gives -30; a negative visible
    // start counts as 0; 17 floors to 0 and 37 floors to 36 on grid 18.
    EXPECT_EQ(PasteShift(30, 0, 4), -30);
    EXPECT_EQ(PasteShift(30, -12, 4), -30);
    EXPECT_EQ(PasteShift(0, 17, 18), 0);
    EXPECT_EQ(PasteShift(0, 37, 18), 36);
    EXPECT_EQ(PasteShift(5, 9, 0), 4) << "a grid of 0 counts as 1";
    EXPECT_TRUE(BandTypeRepeats(btGroupFooter));
    EXPECT_FALSE(BandTypeRepeats(btChild));
}
