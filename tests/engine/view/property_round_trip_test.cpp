#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/control.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "engine/picture/picture_view.h"
#include "tests/engine/objects/objects_test_support.h"
#include "tests/engine/page/page_test_support.h"

// Every published row of every class goes through the same table for the inspector and for
// scripts: each row that holds a value is written with another value, read back, and written
// back with the value it had. A row whose reader or writer went astray (a missing name, a
// reader of the wrong field, a changed value type) fails here with its class and name.
namespace {

// Rows scripts may read but not write.
const std::set<std::string> kReadOnlyRows = {"Memo.Count", "Lines.Count", "EOF"};
// Rows that only open an editor and read as Null; ColumnWidth is written by scripts for the
// run but never read back.
const std::set<std::string> kEditorOnlyRows = {"Font",       "DisplayFormat", "Highlight",  "Restrictions",
                                               "DataSource", "OnBeforePrint", "OnActivate", "ColumnWidth"};

// A value of the row's kind that differs from the one it holds.
rtl::Variant OtherValue(const vl::TvlPropRec &row, const rtl::Variant &current) {
    if (row.PropFlags == vl::pfEnum) {
        if (row.EnumCodes.IsNull()) return rtl::Variant(rtl::VarToStr(current) + "Other");
        for (int i = row.EnumCodes.ArrayHighBound(); i >= 0; --i) {
            if (rtl::VarToInt(row.EnumCodes.Item(i)) != rtl::VarToInt(current)) return row.EnumCodes.Item(i);
        }
    }
    switch (current.VType()) {
        case rtl::Variant::Type::Boolean:
            return !rtl::VarToBool(current);
        case rtl::Variant::Type::String:
            return rtl::Variant(rtl::VarToStr(current) + "X");
        case rtl::Variant::Type::Double:
            return rtl::VarToDouble(current) + 1.5;
        default:
            return rtl::VarToInt(current) + 1;
    }
}

// A text property reads back with the line break its string list adds.
bool SameValue(const rtl::Variant &read, const rtl::Variant &written) {
    if (read.IsNumeric() && written.IsNumeric()) return rtl::VarToDouble(read) == rtl::VarToDouble(written);
    std::string text = rtl::VarToStr(read);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return text == rtl::VarToStr(written);
}

void ExpectEveryRowRoundTrips(vl::TvlObject &object, const std::string &what) {
    // The picture reads as the number that names it, and assigning a number copies the
    // picture it names (picture_view_test); it cannot take an arbitrary other value.
    const std::set<std::string> handles = {"Picture"};
    object.FillPropList();
    ASSERT_GT(object.PropCount(), 0) << what;
    for (int i = 0; i < object.PropCount(); ++i) {
        const vl::TvlPropRec &row = object.Prop(i);
        const std::string where = what + " " + row.Name;
        const rtl::Variant before = object.GetProperty(row.Name);
        if (before.IsNull()) {
            EXPECT_TRUE(kEditorOnlyRows.count(row.Name)) << where << " reads nothing";
            continue;
        }
        if (kReadOnlyRows.count(row.Name) || handles.count(row.Name)) continue;

        const rtl::Variant written = OtherValue(row, before);
        object.SetProperty(row.Name, written);
        const rtl::Variant after = object.GetProperty(row.Name);
        EXPECT_TRUE(SameValue(after, written))
            << where << " read " << rtl::VarToStr(after) << " after writing " << rtl::VarToStr(written);
        EXPECT_EQ(after.VType(), before.VType()) << where;

        object.SetProperty(row.Name, before);
        EXPECT_TRUE(SameValue(object.GetProperty(row.Name), before)) << where << " not written back";
    }
}

class PropertyRoundTrip : public ::testing::Test, protected vl_test::VirtualPrinterFixture {
protected:
    vl_test::ObjectGlobalsGuard objects_;
};

TEST_F(PropertyRoundTrip, ObjectsOnAReportPage) {
    vl::TvlMemoView memo;
    ExpectEveryRowRoundTrips(memo, "text");
    vl::TvlPictureView picture;
    ExpectEveryRowRoundTrips(picture, "picture");
    vl::TvlLineView line;
    ExpectEveryRowRoundTrips(line, "line");
    vl::TvlSubReportView subreport;
    ExpectEveryRowRoundTrips(subreport, "subreport");
    vl::TvlControl control;
    ExpectEveryRowRoundTrips(control, "control");
}

TEST_F(PropertyRoundTrip, BandsOfEveryType) {
    // Each band type lists its own rows: together they list every band row.
    for (int type = vl::btReportTitle; type < vl::btNone; ++type) {
        vl::TvlBandView band;
        band.SetBandType(type);
        ExpectEveryRowRoundTrips(band, "band type " + std::to_string(type));
    }
}

TEST_F(PropertyRoundTrip, ReportAndDialogPages) {
    auto page = vl_test::NewA4Page();
    ExpectEveryRowRoundTrips(*page, "report page");
    page->PageType = vl::ptDialog;
    ExpectEveryRowRoundTrips(*page, "dialog page");
}

}  // namespace
