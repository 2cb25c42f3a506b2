/*
 * Checks how preparation lays bands out on pages. The cases cover page headers and footers on the
 * first and last page, groups with totals, totals over no records, master and detail, page and
 * band columns, NewPage and ShowBand scripts, continuing a previous page, subreports and cross
 * tabs over page breaks, two passes, repeated headers and manual build. Each test builds a
 * template page in code and runs one preparation pass, or two. It then compares PageTexts, one
 * string per prepared page listing "text@y" or "text@x,y" for each written object. Several
 * expectations come from the same numbers: a margin of 20, and a footer band at 1011 whose memo, 5
 * inside it, prints at 1016.
 */
#include "tests/engine/prepare/prepare_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

// Fixture for the page-forming tests; HeaderFooterTemplate supplies the shared header, rows and
// footer layout.
class PageFormingTest : public PrepareFixture {
protected:
    // A page header and footer of 40 and a master data band of 300 over `records` counted
    // records: three rows fit on the first page, three below the header on the others.
    void HeaderFooterTemplate(uint16_t headerFlags, uint16_t footerFlags, int records) {
        // Objects sit at fixed offsets inside their bands: Hdr 5, Row 10, Ftr 5. Without a header,
        // rows print at 20 + 10 = 30, 330 and 630; below the 40-high header they print at 60 + 10
        // = 70, 370 and 670.
        TvlPage &page = AddPage();
        AddBand(page, btPageHeader, "PageHeader1", 0, 40, headerFlags);
        AddMemo(page, "Hdr", 20, 5, 300, 20, "Header [PAGE#]");
        AddBand(page, btMasterData, "MasterData1", 100, 300, 0, std::to_string(records));
        AddMemo(page, "Row", 20, 110, 300, 20, "Row [LINE#]");
        AddBand(page, btPageFooter, "PageFooter1", 900, 40, footerFlags);
        AddMemo(page, "Ftr", 20, 905, 300, 20, "Footer [PAGE#]");
    }
};

// With both flags 0, page 1 has neither header nor footer, and page 3, the last, has no footer.
// Only page 2 carries both.
TEST_F(PageFormingTest, PageHeaderAndFooterSkipTheFirstAndLastPageUnlessAsked) {
    HeaderFooterTemplate(0, 0, 7);
    Run();
    EXPECT_EQ(PageTexts(),
              (Pages{"Row 1@30, Row 2@330, Row 3@630",
                     "Header 2@25, Row 4@70, Row 5@370, Row 6@670, Footer 2@1016", "Header 3@25, Row 7@70"}));
    EXPECT_TRUE(errors_.empty());
}

// bfOnFirstPage puts the header and footer on page 1, and bfOnLastPage puts the footer on page 3.
TEST_F(PageFormingTest, PageHeaderAndFooterOnFirstAndLastPage) {
    HeaderFooterTemplate(bfOnFirstPage, bfOnFirstPage | bfOnLastPage, 7);
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Header 1@25, Row 1@70, Row 2@370, Row 3@670, Footer 1@1016",
                                  "Header 2@25, Row 4@70, Row 5@370, Row 6@670, Footer 2@1016",
                                  "Header 3@25, Row 7@70, Footer 3@1016"}));
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// Name and Amount follow the master data record. The group condition takes the first letter of
// Name, so the six records form A (2 records), B (3) and C (1).
class GroupingTest : public PrepareFixture {
protected:
    GroupingTest() {
        AddField("Name", btMasterData, {"Anna", "Alex", "Bob", "Bill", "Ben", "Carl"});
        AddField("Amount", btMasterData, {-5, -3, 4, 6, 2, -1});
        TvlPage &page = AddPage();
        AddBand(page, btGroupHeader, "GroupHeader1", 100, 20, 0, "COPY([Name], 1, 1)");
        AddMemo(page, "GroupTitle", 20, 100, 200, 20, "Group [COPY([Name], 1, 1)]");
        AddBand(page, btMasterData, "MasterData1", 200, 20, 0, "6");
        AddMemo(page, "Row", 20, 200, 300, 20, "[Name] [Amount] [LINE#]/[LINETHROUGH#]/[CURRENT#]");
        AddBand(page, btGroupFooter, "GroupFooter1", 300, 20);
        AddMemo(page, "GroupTotal", 20, 300, 500, 20,
                "Sum [SUM([Amount])] n[COUNT(MasterData1)] avg [AVG([Amount])] max [MAX([Amount])]");
        AddBand(page, btMasterFooter, "MasterFooter1", 400, 20);
        AddMemo(page, "Total", 20, 400, 500, 20,
                "Total [SUM([Amount])] min [MIN([Amount])] max [MAX([Amount])]");
    }
};

// Group footers print while the source still stands on the group's last record; LINE#
// starts again in every group while LINETHROUGH# and CURRENT# go on; averages divide by
// the records of their own group; MAX over negative values is the largest of them.
TEST_F(GroupingTest, GroupsWithFootersAndTotals) {
    // Rows step down by the band height 20 from the margin 20. The master total 3 is -8 + 12 - 1,
    // and its min -5 and max 6 cover all six records.
    Run();
    EXPECT_EQ(PageTexts(),
              (Pages{"Group A@20, Anna -5 1/1/1@40, Alex -3 2/2/2@60, Sum -8 n2 avg -4 max -3@80, "
                     "Group B@100, Bob 4 1/3/3@120, Bill 6 2/4/4@140, Ben 2 3/5/5@160, "
                     "Sum 12 n3 avg 4 max 6@180, Group C@200, Carl -1 1/6/6@220, "
                     "Sum -1 n1 avg -1 max -1@240, Total 3 min -5 max 6@260"}));
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
}

TEST_F(PageFormingTest, TotalsOverNoRecords) {
    // NoRows ends by count and yields no record here. [Amount] has an empty column, so the row
    // would read an empty value.
    auto *empty = new TvlUserDataset(&home_);
    empty->SetName("NoRows");
    empty->SetRangeEnd(TRangeEnd::reCount);
    AddField("Amount", btMasterData, {});
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "NoRows");
    AddMemo(page, "Row", 20, 100, 200, 20, "[Amount]");
    AddBand(page, btReportSummary, "ReportSummary1", 200, 20);
    AddMemo(page, "Summary", 20, 200, 500, 20,
            "min [MIN([Amount])] max [MAX([Amount])] sum [SUM([Amount])] avg [AVG([Amount])] "
            "n[COUNT(MasterData1)]");
    Run();
    // Over no records, MIN and MAX give empty text while SUM, AVG and COUNT give 0. The summary
    // still forms a page.
    EXPECT_EQ(PageTexts(), (Pages{"min  max  sum 0 avg 0 n0@20"}));

    // Without PrintIfEmpty a page whose master data has no record forms nothing.
    DoneReportPages(*report_);
    report_->PrintIfEmpty = false;
    Run();
    EXPECT_EQ(report_->EMFPages().Count(), 0);
}

// A master with three records and a detail band whose records depend on the current master.
class DetailTest : public PrepareFixture {
protected:
    // Three master records with 2, 0 and 1 detail records.
    void Build(uint16_t masterFlags) {
        auto *details = new TvlUserDataset(&home_);
        details->SetName("Details");
        // The detail source ends when its own RecNo reaches the count for the master's current
        // RecNo. For master 1 the count is 0, so it is at end at once. The record > 2 guard keeps
        // the index inside the table.
        details->OnCheckEOF = [this](TvlDataset *sender, bool &eof) {
            static const int kDetailsPerMaster[] = {2, 0, 1};
            TvlBand *master = report_->Pages().Page(0)->Bands[btMasterData];
            const int record = master->DataSource->RecNo();
            eof = record > 2 || sender->RecNo() >= kDetailsPerMaster[record];
        };
        TvlPage &page = AddPage();
        AddBand(page, btMasterHeader, "MasterHeader1", 50, 20);
        AddMemo(page, "Head", 20, 50, 200, 20, "Masters");
        AddBand(page, btMasterData, "MasterData1", 100, 20, masterFlags, "3");
        AddMemo(page, "Master", 20, 100, 200, 20, "M[LINE#]");
        AddBand(page, btDetailData, "DetailData1", 200, 20, 0, "Details");
        AddMemo(page, "Detail", 40, 200, 200, 20, "D[LINE#] [CURRENT#]");
    }
};

// The second master has no details and is left out, so the third master prints with LINE# 2.
TEST_F(DetailTest, MasterWithoutDetailsIsLeftOut) {
    Build(0);
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Masters@20, M1@40, D1 1@60, D2 2@80, M2@100, D1 4@120"}));
}

// With bfPrintIfSubsetEmpty the detail-less master prints as M2, and the third prints as M3 with
// its one detail.
TEST_F(DetailTest, PrintIfSubsetEmptyPrintsEveryMaster) {
    Build(bfPrintIfSubsetEmpty);
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Masters@20, M1@40, D1 1@60, D2 2@80, M2@100, M3@120, D1 5@140"}));
}

// Rows of 300 fill a column after three. Row 4 starts the second column at 20 + 368 = 388, and row
// 7 goes to a new page.
TEST_F(PageFormingTest, TwoPageColumns) {
    TvlPage &page = AddPage();
    page.ColumnCount = 2;
    page.ColumnGap_units = 18;
    AddBand(page, btMasterData, "MasterData1", 100, 300, 0, "7");
    AddMemo(page, "Row", 20, 100, 300, 20, "Row [LINE#]");
    Run();
    // Columns of (718 - 18) / 2 = 350: the second starts 368 to the right.
    EXPECT_EQ(PageTexts(true), (Pages{"Row 1@20,20, Row 2@20,320, Row 3@20,620, "
                                      "Row 4@388,20, Row 5@388,320, Row 6@388,620",
                                      "Row 7@20,20"}));
}

// Three band columns of 200 with gap 20 put records at x 20, 240 and 460. Record 4 wraps to the
// next band row at y 20 + 50 = 70, and the footer follows at 120.
TEST_F(PageFormingTest, BandColumnsPrintSideBySide) {
    TvlPage &page = AddPage();
    TvlBandView &band = AddBand(page, btMasterData, "MasterData1", 100, 50, 0, "4");
    band.Columns = 3;
    band.ColumnWidth = 200;
    band.ColumnGap = 20;
    AddMemo(page, "Row", 20, 100, 180, 20, "Row [LINE#]");
    AddBand(page, btMasterFooter, "MasterFooter1", 200, 20);
    AddMemo(page, "End", 20, 200, 180, 20, "End");
    Run();
    EXPECT_EQ(PageTexts(true), (Pages{"Row 1@20,20, Row 2@240,20, Row 3@460,20, Row 4@20,70, End@20,120"}));
}

// Each NewPage call starts a page: the first leaves the title alone on page 1, the second leaves
// page 2 empty, and the row prints on page 3.
TEST_F(PageFormingTest, NewPageTwiceInABandScript) {
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "ReportTitle1", 10, 40);
    AddMemo(page, "Title", 20, 10, 200, 20, "Title");
    TvlBandView &band = AddBand(page, btMasterData, "MasterData1", 100, 50, 0, "1");
    band.ScriptLines.SetText("begin NewPage; NewPage end");
    AddMemo(page, "Row", 20, 100, 180, 20, "Row on [PAGE#]");
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Title@20", "", "Row on 3@20"}));
}

// The second template page continues below the first page's last band at 220, and PAGE# stays 1.
TEST_F(PageFormingTest, PrintToPreviousPageContinuesTheLastPreparedPage) {
    TvlPage &first = AddPage();
    AddBand(first, btMasterData, "MasterData1", 100, 100, 0, "2");
    AddMemo(first, "Row", 20, 100, 180, 20, "First [LINE#]");
    TvlPage &second = AddPage();
    second.PrintToPrevPage = true;
    AddBand(second, btMasterData, "MasterData2", 100, 100, 0, "2");
    AddMemo(second, "Row", 20, 100, 180, 20, "Second [LINE#] on [PAGE#]");
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"First 1@20, First 2@120, Second 1 on 1@220, Second 2 on 1@320"}));
}

// The subreport sits 10 inside its band, so the first inner row prints at 20 + 10 = 30. Inner rows
// are 300 high, so three fit. After prints right below the last inner row, at 320 + 300 = 620.
TEST_F(PageFormingTest, SubReportContinuesOverAPageBreak) {
    TvlPage &outer = AddPage();
    AddBand(outer, btMasterData, "MasterData1", 100, 50, 0, "1");
    auto sub = std::make_unique<TvlSubReportView>();
    sub->Name = "SubReport1";
    sub->SetBounds(20, 110, 300, 30);
    sub->PageIndex = 1;
    outer.Add(std::move(sub));
    AddBand(outer, btMasterFooter, "MasterFooter1", 200, 20);
    AddMemo(outer, "After", 20, 200, 180, 20, "After");
    TvlPage &inner = AddPage();
    AddBand(inner, btMasterData, "SubData1", 100, 300, 0, "5").ScriptLines.SetText("Runs := Runs + 1");
    AddMemo(inner, "Sub", 0, 100, 180, 20, "Sub [LINE#]");
    GlobalVariables->SetValue("Runs", 0);
    Run();
    // The fourth band did not fit; it is played again on the next page without its script.
    EXPECT_EQ(rtl::VarToInt(GlobalVariables->GetValue("Runs")), 5);
    EXPECT_EQ(PageTexts(true),
              (Pages{"Sub 1@20,30, Sub 2@20,330, Sub 3@20,630", "Sub 4@20,20, Sub 5@20,320, After@20,620"}));
}

// Cross column 1 (x 200..500) fits beside the rows. Columns 2 and 3 go to the next page, starting
// at the margin plus the cell's offset 10: x 30 and 330.
TEST_F(PageFormingTest, CrossTabWiderThanThePageContinuesOnTheNextPage) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 40, 0, "2");
    AddMemo(page, "Row", 20, 100, 150, 20, "Row [LINE#]");
    TvlBandView &cross = AddBand(page, btCrossData, "CrossData1", 0, 0, 0, "3");
    cross.SetBounds(200, 0, 300, 1000);
    AddMemo(page, "Cell", 210, 100, 280, 20, "C[COLUMN#].[LINE#]");
    Run();
    EXPECT_EQ(PageTexts(true), (Pages{"Row 1@20,20, C1.1@210,20, Row 2@20,60, C1.2@210,60",
                                      "C2.1@30,20, C3.1@330,20, C2.2@30,60, C3.2@330,60"}));
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// Row totals in the cross footer and column totals in the master footer's cross cells.
TEST_F(PageFormingTest, CrossTabTotalsPerRowAndPerColumn) {
    // Value is (master record + 1) x 10 + cross record + 1, so master 0 and cross 2 give 13. Row
    // totals sum across columns (11 + 12 + 13 = 36), and column totals sum down rows (11 + 21 =
    // 32).
    AddComputedField(
        "Value", [] { return rtl::Variant((RecordOf(btMasterData) + 1) * 10 + RecordOf(btCrossData) + 1); });
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "2");
    AddMemo(page, "Row", 20, 100, 150, 20, "R[LINE#]");
    AddMemo(page, "Cell", 205, 100, 90, 20, "[Value]");
    AddMemo(page, "RowTotal", 505, 100, 90, 20, "[SUM([Value])]");
    AddBand(page, btMasterFooter, "MasterFooter1", 200, 20);
    AddMemo(page, "Total", 20, 200, 150, 20, "Total");
    AddMemo(page, "ColumnTotal", 205, 200, 90, 20, "[SUM([Value])]");
    AddBand(page, btCrossData, "CrossData1", 0, 0, 0, "3").SetBounds(200, 0, 100, 1000);
    AddBand(page, btCrossFooter, "CrossFooter1", 0, 0).SetBounds(500, 0, 100, 1000);
    Run();
    EXPECT_EQ(PageTexts(true), (Pages{"R1@20,20, 11@205,20, 12@305,20, 13@405,20, 36@505,20, "
                                      "R2@20,40, 21@205,40, 22@305,40, 23@405,40, 66@505,40, "
                                      "Total@20,60, 32@205,60, 34@305,60, 36@405,60"}));
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// The first pass of a two-pass report writes nothing but runs every object's script and
// counts the pages; the final pass keeps the bands and only rewinds them.
TEST_F(PageFormingTest, TwoPassesKeepTheBandsAndRewindThem) {
    // The first pass runs with TwoPass -1, IsFinalPass false and FirstPassMode on. It writes three
    // empty pages, and the row script runs once per record, 7 times.
    HeaderFooterTemplate(0, 0, 7);
    TvlMemoView &row = static_cast<TvlMemoView &>(*report_->Pages().Page(0)->FindObject("Row"));
    row.ScriptLines.SetText("Runs := Runs + 1");
    GlobalVariables->SetValue("Runs", 0);
    report_->TwoPass = -1;
    report_->IsFinalPass = false;
    FirstPassMode = true;
    Run();
    EXPECT_EQ(report_->EMFPages().Count(), 3);
    EXPECT_EQ(PageTexts(), (Pages{"", "", ""}));
    EXPECT_EQ(rtl::VarToInt(GlobalVariables->GetValue("Runs")), 7);
    DoneReportPages(*report_);  // kept: the first pass of two
    ASSERT_TRUE(report_->Pages().Page(0)->Initialized);

    // The final pass clears the written pages and PageCounter, then calls InitReportPages with
    // true on the kept bands. The script runs 7 more times, giving 14.
    report_->IsFinalPass = true;
    FirstPassMode = false;
    report_->EMFPages().Clear();
    PageCounter = 0;
    InitReportPages(*report_, true);
    FormReportPages(*report_);
    EXPECT_EQ(PageTexts(),
              (Pages{"Row 1@30, Row 2@330, Row 3@630",
                     "Header 2@25, Row 4@70, Row 5@370, Row 6@670, Footer 2@1016", "Header 3@25, Row 7@70"}));
    EXPECT_EQ(rtl::VarToInt(GlobalVariables->GetValue("Runs")), 14);
    // Puts TwoPass back to 0 before the fixture's destructor calls DoneReportPages.
    report_->TwoPass = 0;
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// On every page the repeated group header prints before the master header. Head lands at 20 + 15 =
// 35, and rows start at 35 + 30 = 65.
TEST_F(PageFormingTest, RepeatedHeadersOnEveryNewPage) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterHeader, "MasterHeader1", 50, 30, bfRepeatHeader);
    AddMemo(page, "Head", 20, 50, 180, 20, "Head");
    AddBand(page, btGroupHeader, "GroupHeader1", 82, 15, bfRepeatHeader, "1");
    AddMemo(page, "Group", 20, 82, 180, 15, "Group");
    AddBand(page, btMasterData, "MasterData1", 100, 300, 0, "5");
    AddMemo(page, "Row", 20, 100, 180, 20, "Row [LINE#]");
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Group@20, Head@35, Row 1@65, Row 2@365, Row 3@665",
                                  "Group@20, Head@35, Row 4@65, Row 5@365"}));
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// ShowBand in the title's script prints Extra (height 30) at 20 before the title's own object,
// which then lands at 50.
TEST_F(PageFormingTest, ShowBandPrintsANamedBandFromAScript) {
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "ReportTitle1", 0, 20).ScriptLines.SetText("ShowBand(Extra)");
    AddMemo(page, "Title", 20, 0, 180, 20, "Title");
    AddBand(page, btChild, "Extra", 100, 30);
    AddMemo(page, "ExtraText", 20, 100, 180, 20, "Extra");
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Extra@20, Title@50"}));
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// With OnManualBuild the application prints the bands itself; the data levels, the title
// and the summary are left to it.
TEST_F(PageFormingTest, ManualBuildPrintsOnlyWhatTheHandlerShows) {
    TvlPage &page = AddPage();
    AddBand(page, btReportTitle, "ReportTitle1", 0, 20);
    AddMemo(page, "Title", 20, 0, 180, 20, "Title");
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "3");
    AddMemo(page, "Row", 20, 100, 180, 20, "Row");
    AddBand(page, btReportSummary, "ReportSummary1", 200, 20);
    AddMemo(page, "Summary", 20, 200, 180, 20, "Summary");
    // The handler shows the title twice, at 20 and 40. The master data and the summary never print
    // because the handler does not show them.
    report_->OnManualBuild = [](TvlPage *built) {
        PageRun(*built).ShowBand(built->Bands[btReportTitle]);
        PageRun(*built).ShowBand(built->Bands[btReportTitle]);
    };
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"Title@20, Title@40"}));
}

}  // namespace
}  // namespace vl_test

namespace vl_test {
namespace {

// Where the cross columns continue, the repeated cross header prints again at the margin plus its
// offset: x 25. C2 then follows at 20 + 100 + 10 = 130, and C3 at 430.
TEST_F(PageFormingTest, CrossHeaderRepeatsWhereTheColumnsContinue) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 40, 0, "1");
    AddMemo(page, "Row", 20, 100, 70, 20, "Row");
    AddBand(page, btCrossHeader, "CrossHeader1", 0, 0, bfRepeatHeader).SetBounds(100, 0, 100, 1000);
    AddMemo(page, "Head", 105, 100, 90, 20, "H");
    AddBand(page, btCrossData, "CrossData1", 0, 0, 0, "3").SetBounds(200, 0, 300, 1000);
    AddMemo(page, "Cell", 210, 100, 280, 20, "C[COLUMN#]");
    Run();
    EXPECT_EQ(PageTexts(true), (Pages{"Row@20,20, H@105,20, C1@210,20", "H@25,20, C2@130,20, C3@430,20"}));
}

}  // namespace
}  // namespace vl_test
