#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/printer/geometry_limits.h"
#include "tests/engine/run/run_fixture.h"

// Templates whose numbers no paper can hold: positions and sizes near the ends of int, texts
// a billion units tall, columns by the billion. Read and prepared, each ends in a handful of
// pages (in proportion to its three records, not to its numbers), and under the undefined-
// behaviour sanitizer without a report of signed overflow.
namespace vl_test {
namespace {

using namespace vl;
namespace fs = std::filesystem;

class HostileGeometry : public RunFixture {
public:
    // A page header on every page, three master records and a page footer, each with a text.
    void BaseTemplate() {
        TvlPage &page = AddPage();
        AddBand(page, btPageHeader, "PageHeader1", 0, 20).Flags = bfOnFirstPage;
        AddMemo(page, "HeaderText", 20, 0, 300, 18, "Header");
        AddBand(page, btMasterData, "MasterData1", 100, 20, "3");
        AddMemo(page, "RowText", 20, 100, 300, 18, "Row [LINE#]");
        AddBand(page, btPageFooter, "PageFooter1", 1000, 20).Flags = bfOnFirstPage | bfOnLastPage;
        AddMemo(page, "FooterText", 20, 1000, 300, 18, "Footer");
    }

    TvlPage &Page() { return *report_->Pages().Page(0); }
    TvlView &Object(const char *name) { return *Page().FindObject(name); }
    TvlMemoView &Memo(const char *name) { return static_cast<TvlMemoView &>(Object(name)); }
    TvlBandView &Band(const char *name) { return static_cast<TvlBandView &>(Object(name)); }

    // The template goes through the file format, as a template from anywhere would; its
    // bytes are returned.
    std::vector<uint8_t> SaveAndLoad() {
        rtl::TMemoryStream stream;
        report_->SaveToStream(stream);
        stream.SetPosition(0);
        report_->LoadFromStream(stream);
        return stream.Bytes();
    }
};

// A text as tall as a billion units: many lines with a spacing out of all reason.
void MakeTall(TvlMemoView &memo) {
    memo.Memo.SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    memo.LineSpacing = 109000000;
    memo.Flags |= flStretched;
}

TEST_F(HostileGeometry, EveryTemplatePreparesIntoAHandfulOfPages) {
    struct Case {
        const char *name;
        std::function<void(HostileGeometry &)> make;
    };
    const Case cases[] = {
        {"page header text a billion units tall",
         [](HostileGeometry &t) {
             t.Band("PageHeader1").Flags |= bfStretched | bfBreaked;
             MakeTall(t.Memo("HeaderText"));
         }},
        {"page header object a billion units tall",
         [](HostileGeometry &t) { t.Object("HeaderText").Height = 1090000000; }},
        {"page footer text a billion units tall",
         [](HostileGeometry &t) {
             t.Band("PageFooter1").Flags |= bfStretched;
             MakeTall(t.Memo("FooterText"));
         }},
        {"breaked data band with a text a billion units tall",
         [](HostileGeometry &t) {
             t.Band("MasterData1").Flags |= bfStretched | bfBreaked;
             MakeTall(t.Memo("RowText"));
         }},
        {"positions near the ends of int",
         [](HostileGeometry &t) {
             for (const char *name : {"HeaderText", "RowText", "FooterText"}) {
                 t.Object(name).Left = INT_MAX - 5;
                 t.Object(name).Top = INT_MIN + 5;
                 t.Object(name).Width = INT_MAX;
                 t.Object(name).Height = INT_MAX;
             }
         }},
        {"bands near the ends of int",
         [](HostileGeometry &t) {
             t.Band("MasterData1").Top = INT_MAX - 10;
             t.Band("MasterData1").Height = INT_MAX;
             t.Band("PageHeader1").Height = INT_MAX;
             t.Band("PageFooter1").Top = INT_MIN;
             t.Band("PageFooter1").Height = INT_MAX;
         }},
        {"band columns by the billion",
         [](HostileGeometry &t) {
             t.Band("MasterData1").Columns = INT_MAX;
             t.Band("MasterData1").ColumnWidth = INT_MAX;
             t.Band("MasterData1").ColumnGap = INT_MAX;
         }},
        {"page columns by the billion",
         [](HostileGeometry &t) {
             t.Page().ColumnCount = INT_MAX;
             t.Page().ColumnGap_units = INT_MIN;
         }},
        {"margins near the ends of int",
         [](HostileGeometry &t) {
             t.Page().LeftMargin_units = INT_MIN;
             t.Page().TopMargin_units = INT_MAX;
             t.Page().RightMargin_units = INT_MAX;
             t.Page().BottomMargin_units = INT_MIN;
         }},
        {"gaps near the ends of int",
         [](HostileGeometry &t) {
             t.Memo("RowText").GapX = INT_MAX;
             t.Memo("RowText").GapY = INT_MIN;
         }},
    };
    // With VL_WRITE_FUZZ_SEEDS=1 the templates become seeds of the preparation fuzz target.
    const char *writeSeeds = std::getenv("VL_WRITE_FUZZ_SEEDS");
    const fs::path seeds = fs::path(VL_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "prepare";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        report_->Pages().Clear();
        BaseTemplate();
        c.make(*this);
        const std::vector<uint8_t> bytes = SaveAndLoad();
        if (writeSeeds && std::string(writeSeeds) == "1") {
            fs::create_directories(seeds);
            std::string name = c.name;
            std::replace(name.begin(), name.end(), ' ', '_');
            std::ofstream(seeds / (name + ".vlf"), std::ios::binary)
                .write(reinterpret_cast<const char *>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        report_->ShowProgress = false;
        report_->PrepareReport();
        EXPECT_GE(report_->EMFPages().Count(), 1);
        EXPECT_LE(report_->EMFPages().Count(), 6);
    }
}

TEST_F(HostileGeometry, GeometryNoPaperCanHoldIsClampedWhenRead) {
    BaseTemplate();
    Object("RowText").Left = INT_MIN;
    Object("RowText").Height = 1090000000;
    Object("HeaderText").Top = 5000;  // within reach: kept
    Page().ColumnGap_units = INT_MAX;
    Band("MasterData1").ColumnWidth = -2000000000;
    SaveAndLoad();
    EXPECT_EQ(Object("RowText").Left, -kMaxGeometry_units);
    EXPECT_EQ(Object("RowText").Height, kMaxGeometry_units);
    EXPECT_EQ(Object("HeaderText").Top, 5000);
    EXPECT_EQ(Page().ColumnGap_units, kMaxGeometry_units);
    EXPECT_EQ(Band("MasterData1").ColumnWidth, -kMaxGeometry_units);
    // A hundred times the longest paper of the table (44 inches).
    EXPECT_EQ(kMaxGeometry_units, 403152);
}

}  // namespace
}  // namespace vl_test
