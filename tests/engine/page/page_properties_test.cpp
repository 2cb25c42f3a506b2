/*
 * Checks the named properties a page offers. These are the rows it lists for the inspector, which
 * differ between report and dialog pages, and the fields read and written through GetProperty and
 * SetProperty. Names there match in any letter case, paper sizes are converted between units, and
 * margins read as print limits during a run. The tests also cover finding, deleting and clearing a
 * page's objects and picking a free page name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/printer/paper_table.h"
#include "tests/engine/page/page_test_support.h"
#include "tests/engine/view/view_test_support.h"

namespace {

class PageProperties : public ::testing::Test, protected vl_test::VirtualPrinterFixture {
protected:
    // Lists each row as Name:flags. Whole strings are compared, so any change in a row's order,
    // name or flags fails the test.
    static std::string Rows(vl::TvlPage &page) {
        page.FillPropList();
        std::string rows;
        for (int i = 0; i < page.PropCount(); ++i)
            rows += page.Prop(i).Name + ":" + std::to_string(page.Prop(i).PropFlags) + ";";
        return rows;
    }
};

TEST_F(PageProperties, ReportAndDialogPagesOfferTheirOwnRows) {
    auto page = vl_test::NewA4Page();
    EXPECT_EQ(
        Rows(*page),
        "Type:32;Visible:0;Size:32;Width:128;Height:128;LeftMargin:128;TopMargin:128;RightMargin:128;"
        "BottomMargin:128;Orientation:32;PrintToPrevPage:8;StretchToPrintable:8;Columns:2;ColumnWidth:0;"
        "ColumnGap:128;OnBeforePrint:320;");
    const vl::TvlPropRec *size = page->FindProp("Size");
    ASSERT_EQ(size->Enum->Count(), vl::kPaperTableSize);
    // Entry 8 of the size list is A4, whose paper code is 9; the last entry carries
    // kCustomPaperSize.
    EXPECT_EQ((*size->Enum)[8], "A4 210 x 297 mm");
    EXPECT_EQ(size->EnumCodes.Item(8).AsInteger(), 9);
    EXPECT_EQ(size->EnumCodes.Item(vl::kPaperTableSize - 1).AsInteger(), vl::kCustomPaperSize);
    EXPECT_TRUE(static_cast<bool>(page->FindProp("OnBeforePrint")->Editor));

    // A dialog page swaps the paper and column rows for form rows, and OnBeforePrint for
    // OnActivate.
    page->PageType = vl::ptDialog;
    EXPECT_EQ(
        Rows(*page),
        "Type:32;Visible:0;BorderStyle:32;Caption:1;Color:16;Left:128;Top:128;Width:2;Height:2;Position:32;"
        "OnActivate:320;");
    EXPECT_EQ(page->FindProp("BorderStyle")->EnumCodes.Item(1).AsInteger(), vl::bsSizeable);
}

TEST_F(PageProperties, PaperSizeReadsInUnitsOfWhich18Make5Millimetres) {
    auto page = vl_test::NewA4Page();
    // 2100 tenths of a millimetre are 210 mm, and 210 x 18 / 5 = 756 units; 297 mm give 1069.2,
    // read as 1069.
    EXPECT_EQ(page->GetProperty("width").AsInteger(), 756);
    EXPECT_EQ(page->GetProperty("Height").AsInteger(), 1069);  // 1069.2
    page->SetProperty("WIDTH", 756);
    EXPECT_EQ(page->PaperWidth_mm10, 2100);
    // Writing converts the other way: 1000 units are 1000 x 5 / 18 = 277.78 mm, stored in tenths.
    page->SetProperty("Height", 1000);
    EXPECT_EQ(page->PaperHeight_mm10, 2778);  // 2777.8

    page->PageType = vl::ptDialog;
    // On a dialog page Width and Height are the form's pixel size, so writing Height leaves the
    // paper untouched.
    EXPECT_EQ(page->GetProperty("Width").AsInteger(), 380);
    page->SetProperty("Height", 210);
    EXPECT_EQ(page->FormHeight_px, 210);
    EXPECT_EQ(page->PaperHeight_mm10, 2778);
}

TEST_F(PageProperties, MarginsReadAsLimitsInARun) {
    auto page = vl_test::NewA4Page();
    page->SetProperty("LeftMargin", 0);
    page->SetProperty("RightMargin", 50);
    EXPECT_EQ(page->GetProperty("LeftMargin").AsInteger(), 0);
    EXPECT_EQ(page->GetProperty("RightMargin").AsInteger(), 50);
    // While printing, margins read as limits. Left 0 is raised to the printable edge at 18, right
    // 50 becomes 758 - 50 = 708, and the bottom reads its printable edge at 1053.
    vl::DocumentMode = vl::dmPrinting;
    EXPECT_EQ(page->GetProperty("LeftMargin").AsInteger(), 18);
    EXPECT_EQ(page->GetProperty("RightMargin").AsInteger(), 708);
    EXPECT_EQ(page->GetProperty("BottomMargin").AsInteger(), 1053);

    // StretchToPrintable is the inverse of UseMargins; with margins off, the left limit is the
    // sheet edge at 0.
    page->SetProperty("StretchToPrintable", true);
    EXPECT_FALSE(page->UseMargins);
    EXPECT_TRUE(page->GetProperty("StretchToPrintable").AsBoolean());
    EXPECT_EQ(page->GetProperty("LeftMargin").AsInteger(), 0);
}

TEST_F(PageProperties, FieldsReadWithTheirTypesAndUnknownNamesAreNull) {
    auto page = vl_test::NewA4Page();
    page->SetProperty("caption", "Choose");
    page->SetProperty("Position", 0);
    page->SetProperty("PrintToPrevPage", true);
    page->SetProperty("Columns", 3);
    page->SetProperty("ColumnWidth", 280);
    page->SetProperty("Visible", false);
    EXPECT_EQ(page->GetProperty("Caption").AsString(), "Choose");
    // Byte-sized fields come back as Byte variants, not as plain integers.
    EXPECT_EQ(page->GetProperty("Position").VType(), rtl::Variant::Type::Byte);
    EXPECT_EQ(page->GetProperty("Orientation").VType(), rtl::Variant::Type::Byte);
    EXPECT_EQ(page->GetProperty("BorderStyle").AsInteger(), vl::bsDialog);
    EXPECT_EQ(page->GetProperty("PrintToPrevPage").VType(), rtl::Variant::Type::Boolean);
    EXPECT_EQ(page->GetProperty("Columns").AsInteger(), 3);
    EXPECT_EQ(page->ColumnWidth_units, 280);
    // ColumnWidth is stored by SetProperty but reads as null.
    EXPECT_TRUE(page->GetProperty("ColumnWidth").IsNull());
    EXPECT_FALSE(page->GetProperty("Visible").AsBoolean());
    EXPECT_EQ(page->GetProperty("Color").AsInteger(), vl::clBtnFace);
    EXPECT_TRUE(page->GetProperty("Unknown").IsNull());
    // Writing an unknown name is ignored without raising.
    page->SetProperty("Unknown", 5);
}

TEST_F(PageProperties, ObjectsAreFoundByNameAndID) {
    auto page = vl_test::NewA4Page();
    for (const char *name : {"Memo1", "Band1", "Memo2"}) {
        auto view = std::make_unique<vl_test::TestView>();
        view->Name = name;
        view->ID = page->Count() + 40;
        page->Add(std::move(view));
    }
    // Names match in any letter case. The ID lookup returns the object's index (the IDs here are
    // 40, 41 and 42), or -1.
    EXPECT_EQ(page->FindObject("mEMO2"), page->Object(2));
    EXPECT_EQ(page->FindObject("Memo3"), nullptr);
    EXPECT_EQ(page->FindObjectByID(41), 1);
    EXPECT_EQ(page->FindObjectByID(7), -1);
    page->Delete(0);
    EXPECT_EQ(page->Object(0)->Name, "Band1");
    // After one deletion only two objects remain, so index 2 is out of range.
    EXPECT_THROW(page->Delete(2), rtl::EListError);
    page->Clear();
    EXPECT_EQ(page->Count(), 0);
}

TEST_F(PageProperties, NewNamesTakeTheSmallestFreeNumber) {
    auto page = vl_test::NewA4Page();
    vl_test::UsePageNames({"Page1", "Page3"});
    // With Page1 and Page3 taken, the smallest free number is 2.
    page->MakeUniqueName();
    EXPECT_EQ(page->Name, "Page2");
    vl::PageLinks.PageNameInUse = [](const std::string &) { return true; };
    page->MakeUniqueName();
    // When every name is reported in use, the bare "Page" is kept.
    EXPECT_EQ(page->Name, "Page");
}

}  // namespace
