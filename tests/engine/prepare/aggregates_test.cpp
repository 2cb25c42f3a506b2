/*
 * Checks how aggregate functions in band footers and scripts are registered with data bands before
 * a report runs, and what totals they give. Registration keys are read back from a band's Values
 * list, and totals from the prepared page texts. A last test checks how the splitter finds
 * aggregate calls in memo lines.
 */
#include "engine/prepare/aggregates.h"
#include "engine/functions/aggregate_keys.h"
#include "tests/engine/prepare/prepare_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

class AggregatesTest : public PrepareFixture {
protected:
    // Lists a band's registered aggregate keys with the separator character shown as /, so the
    // expectations stay readable.
    std::vector<std::string> Keys(const TvlBand &band) const {
        std::vector<std::string> keys;
        for (int i = 0; i < band.Values.Count(); ++i)
            keys.push_back(
                rtl::StringReplaceAll(band.Values.NameAt(i), std::string(1, kAggregateSeparator), "/"));
        return keys;
    }
};

TEST_F(AggregatesTest, FootersRegisterOnlyWithTheDataBandTheyTotal) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "1");
    AddBand(page, btDetailData, "DetailData1", 200, 20, 0, "1");
    AddBand(page, btDetailFooter, "DetailFooter1", 300, 20);
    AddMemo(page, "DetailSum", 20, 300, 100, 20, "[SUM([Qty])]");
    AddBand(page, btMasterFooter, "MasterFooter1", 400, 20);
    AddMemo(page, "Sums", 20, 400, 300, 20, "[SUM([Amount])] [SUM([Amount], DetailData1)] [COUNT(Other)]");
    TvlBandView &summary = AddBand(page, btReportSummary, "ReportSummary1", 500, 20);
    summary.ScriptLines.SetText("Total := MAX([Amount], MasterData1, 1)");
    InitReportPages(*report_, false);

    const std::string sum(1, akSum);
    const std::string max(1, akMax);
    // Each key holds the footer, the function, the expression and any option text with its leading
    // space, so MAX([Amount], MasterData1, 1) ends in " 1/". COUNT(Other) names no band and
    // registers with neither data band.
    EXPECT_EQ(Keys(*page.Bands[btMasterData]),
              (std::vector<std::string>{"MasterFooter1/" + sum + "/[Amount]//",
                                        "ReportSummary1/" + max + "/[Amount]/ 1/"}));
    // Footers are scanned master footer first, then the detail footer.
    EXPECT_EQ(Keys(*page.Bands[btDetailData]),
              (std::vector<std::string>{"MasterFooter1/" + sum + "/[Amount]//",
                                        "DetailFooter1/" + sum + "/[Qty]//"}));
    // The master footer's AggregateBand is the detail band, although the master band also holds
    // its keys.
    EXPECT_EQ(page.Bands[btMasterFooter]->AggregateBand, page.Bands[btDetailData]);
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
}

TEST_F(AggregatesTest, InvisibleRecordsCountOnlyWithTheOption) {
    AddField("Amount", btMasterData, {2, 3, 4});
    TvlPage &page = AddPage();
    // Three hidden records: plain SUM gives 0, while option 1 sums 2 + 3 + 4 = 9 and counts 3.
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "3").Visible = false;
    AddMemo(page, "Row", 20, 100, 100, 20, "[Amount]");
    AddBand(page, btMasterFooter, "MasterFooter1", 200, 20);
    AddMemo(page, "Sums", 20, 200, 300, 20,
            "[SUM([Amount])] [SUM([Amount], MasterData1, 1)] [COUNT(MasterData1, 1)]");
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"0 9 3@20"}));
}

TEST_F(AggregatesTest, OneValuePerRecordForTotalsOfTheSameExpression) {
    AddField("X", btMasterData, {2, 4, 9});
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "3");
    AddBand(page, btMasterFooter, "MasterFooter1", 200, 20);
    // AVG of 2, 4 and 9 is 15 / 3 = 5, and SUM is 15.
    AddMemo(page, "Totals", 20, 200, 300, 20, "[AVG([X])] [SUM([X])]");
    Run();
    EXPECT_EQ(PageTexts(), (Pages{"5 15@80"}));
    // Both totals share one read of X per record: three reads for three records.
    EXPECT_EQ(fieldReads_, 3);
}

TEST_F(AggregatesTest, SplitterFindsCallsInBracketGroupsOfEveryLine) {
    rtl::TStringList calls;
    TAggregateFunctionsSplitter splitter(calls);
    rtl::TStringList lines;
    // Nested calls come out inner first, MIN([C]) before MAX(MIN([C])). The group [B], which holds
    // no call, adds nothing, and the + 1 after SUM([A]) is not part of the call.
    lines.SetText("Total [SUM([A]) + 1] of [COUNT(MasterData1)]\r\nno calls [B]\r\n[MAX(MIN([C]))]");
    splitter.SplitMemo(lines);
    std::vector<std::string> found(calls.begin(), calls.end());
    // Trimmed, so spacing around a call does not affect the comparison.
    for (std::string &call : found) call = rtl::Trim(call);
    EXPECT_EQ(found,
              (std::vector<std::string>{"SUM([A])", "COUNT(MasterData1)", "MIN([C])", "MAX(MIN([C]))"}));
}

}  // namespace
}  // namespace vl_test
