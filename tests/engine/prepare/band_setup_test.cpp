/*
 * Checks how page set-up links bands, then checks a report that prints from a SQLite table. The
 * first tests build a page, call InitReportPage and inspect the links it makes: same-type chains
 * ordered by position, headers, footers, groups, child bands, cross data sources and column width.
 * SqlReportTest opens an in-memory SQLite connection in its constructor and wraps the table in a
 * data source named Items. Its tests call Run and compare the dumped page texts and collected
 * errors. Its destructor releases the prepared pages before it closes the dataset and the
 * connection.
 */
#include <QSqlDatabase>
#include <QSqlQuery>

#include "engine/data/db_dataset.h"
#include "platform/data/sql_dataset.h"
#include "tests/engine/prepare/prepare_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

class BandSetupTest : public PrepareFixture {
protected:
    // Walks every chain head in page.Bands and follows Next, so a band is found wherever it sits
    // in its chain; returns nullptr when no band has the name.
    TvlBand *Band(const TvlPage &page, const std::string &name) const {
        for (TvlBand *head : page.Bands)
            for (TvlBand *band = head; band; band = band->Next)
                if (band->BandName == name) return band;
        return nullptr;
    }
};

// Upper (top 100) comes first in its chain though it is added after Lower (top 300). The header at
// 200 lies between them, so it belongs to Lower, the data band below it.
TEST_F(BandSetupTest, ChainsSortByPositionAndHeadersFindTheirDataBand) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "Lower", 300, 50, 0, "1");
    AddBand(page, btMasterData, "Upper", 100, 50, 0, "1");
    AddBand(page, btMasterHeader, "Header", 200, 50);
    AddBand(page, btMasterFooter, "Footer", 400, 50);
    // Its top 320 falls inside Lower (300..350), so it runs with Lower and its top becomes 320 -
    // 300 = 20.
    TvlMemoView &inside = AddMemo(page, "Inside", 20, 320, 100, 200, "reaches below its band");
    // Its top 170 is below Upper (100..150) and above Header (200..250), so no band holds it and
    // it goes to the btNone chain.
    TvlMemoView &between = AddMemo(page, "Between", 20, 170, 100, 20, "between bands");
    InitReportPage(page, false);

    TvlBand *upper = page.Bands[btMasterData];
    ASSERT_EQ(upper->BandName, "Upper");
    ASSERT_NE(upper->Next, nullptr);
    EXPECT_EQ(upper->Next->BandName, "Lower");
    EXPECT_EQ(upper->LastInChain, upper->Next);
    EXPECT_EQ(upper->Next->HeaderBand, Band(page, "Header"));
    EXPECT_EQ(upper->HeaderBand, nullptr);
    EXPECT_EQ(upper->Next->FooterBand, Band(page, "Footer"));
    EXPECT_EQ(inside.RunBand, upper->Next);
    EXPECT_EQ(inside.Top, 20);  // relative to its band
    EXPECT_EQ(between.RunBand, page.Bands[btNone]);
    EXPECT_TRUE(page.IsOutsideBands(between));
    EXPECT_FALSE(page.IsOutsideBands(inside));
}

// Each header pairs with the nearest unclaimed footer below the data band: Inner (100) with
// InnerFooter (200), Middle with MiddleFooter, Outer with OuterFooter. FirstGroup and NextGroup
// run from the outermost group to the innermost.
TEST_F(BandSetupTest, InnermostGroupHeaderPairsWithTopmostGroupFooter) {
    TvlPage &page = AddPage();
    AddBand(page, btGroupHeader, "Outer", 0, 20, 0, "1");
    AddBand(page, btGroupHeader, "Middle", 50, 20, 0, "1");
    AddBand(page, btGroupHeader, "Inner", 100, 20, 0, "1");
    AddBand(page, btMasterData, "MasterData1", 150, 20, 0, "1");
    AddBand(page, btGroupFooter, "InnerFooter", 200, 20);
    AddBand(page, btGroupFooter, "MiddleFooter", 250, 20);
    AddBand(page, btGroupFooter, "OuterFooter", 300, 20);
    InitReportPage(page, false);

    EXPECT_EQ(Band(page, "Inner")->FooterBand, Band(page, "InnerFooter"));
    EXPECT_EQ(Band(page, "Middle")->FooterBand, Band(page, "MiddleFooter"));
    EXPECT_EQ(Band(page, "Outer")->FooterBand, Band(page, "OuterFooter"));
    TvlBand *master = Band(page, "MasterData1");
    std::vector<std::string> groups;
    for (TvlBand *group = master->FirstGroup; group; group = group->NextGroup)
        groups.push_back(group->BandName);
    EXPECT_EQ(groups, (std::vector<std::string>{"Outer", "Middle", "Inner"}));
}

TEST_F(BandSetupTest, GroupHeaderNamingADetailBandGroupsTheDetails) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "1");
    // Setting Master to the detail band's name makes the header group the detail records instead
    // of the master ones.
    AddBand(page, btGroupHeader, "ByDetail", 150, 20, 0, "1").Master = "DetailData1";
    AddBand(page, btDetailData, "DetailData1", 200, 20, 0, "1");
    InitReportPage(page, false);
    EXPECT_EQ(Band(page, "DetailData1")->FirstGroup, Band(page, "ByDetail"));
    EXPECT_EQ(Band(page, "MasterData1")->FirstGroup, nullptr);
}

TEST_F(BandSetupTest, CrossColumnSourcesColumnWidthAndChildBands) {
    // Set-up finds this dataset through its name Months in the cross source text
    // "MasterData1=Months;".
    auto *months = new TvlUserDataset(&home_);
    months->SetName("Months");
    TvlPage &page = AddPage();
    // Three columns with a gap of 30 give the ColumnWidth_units checked below.
    page.ColumnCount = 3;
    page.ColumnGap_units = 30;
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "2").ChildBand = "Child1";
    // "Missing" names no band, so Child1 ends up with no child band.
    AddBand(page, btChild, "Child1", 150, 20).ChildBand = "Missing";
    AddBand(page, btCrossData, "CrossData1", 0, 0, 0, "MasterData1=Months;").SetBounds(300, 0, 100, 500);
    InitReportPage(page, false);

    TvlBand *master = page.Bands[btMasterData];
    EXPECT_EQ(master->CrossDataSource, months);
    EXPECT_FALSE(master->CrossDataSourceCreated);
    EXPECT_EQ(page.Bands[btCrossData]->DataSource, nullptr);
    // (718 - 2 x 30) / 3, divided as integers.
    EXPECT_EQ(page.ColumnWidth_units, 219);
    EXPECT_EQ(master->ChildBand, page.Bands[btChild]);
    EXPECT_EQ(page.Bands[btChild]->ChildBand, nullptr);
}

// A SQLite table as the master data source: rows print from it, and an object whose whole
// text is one field reference is bound to that field and loads its content (an empty blob
// gives an empty text).
class SqlReportTest : public PrepareFixture {
protected:
    // The one connection name shared by the constructor, Table1 and the destructor.
    static constexpr const char *kConnection = "prepare_test";

    // Builds a three-row table whose photo column is NULL throughout. Table1 reads it through
    // kConnection, and Items wraps Table1, so bands name "Items" while memo references name
    // "Table1".
    SqlReportTest() {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(":memory:");
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("CREATE TABLE items (name TEXT, price INTEGER, photo BLOB)"));
        EXPECT_TRUE(q.exec("INSERT INTO items VALUES ('Pen', 5, NULL), ('Ink', 3, NULL), ('Pad', 8, NULL)"));
        table_ = new rtl::TSqlDataSet(&home_);
        table_->SetName("Table1");
        table_->SetConnectionName(kConnection);
        table_->SetTableName("items");
        auto *source = new TvlDBDataSet(&home_);
        source->SetName("Items");
        source->SetDataSet(table_);
    }
    // Releases the prepared pages first, then closes Table1 before the connection it reads
    // through.
    ~SqlReportTest() override {
        DoneReportPages(*report_);
        table_->Close();
        QSqlDatabase::database(kConnection, false).close();
    }

    rtl::TSqlDataSet *table_;
};

// Each record writes Row and an empty Photo at the same y: 20, 40, 60. The footer at 80 holds 5 +
// 3 + 8 = 16, min 3 and max 8.
TEST_F(SqlReportTest, RowsAndTotalsFromATable) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "Items");
    AddMemo(page, "Row", 20, 100, 200, 20, "[Table1.name] [Table1.price]");
    TvlMemoView &photo = AddMemo(page, "Photo", 300, 100, 50, 20, "[Table1.photo]");
    AddBand(page, btMasterFooter, "MasterFooter1", 200, 20);
    AddMemo(page, "Total", 20, 200, 300, 20,
            "[SUM([Table1.price])] [MIN([Table1.price])] [MAX([Table1.price])]");
    Run();
    EXPECT_EQ(photo.DataSet, table_);
    EXPECT_EQ(photo.DataField, "photo");
    EXPECT_EQ(PageTexts(),
              (std::vector<std::string>{"Pen 5@20, @20, Ink 3@40, @40, Pad 8@60, @60, 16 3 8@80"}));
    EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
}

// Broken has no dataset. The error goes through the fixture's ShowCalcError hook, which records
// the message, names the source and sets StopRequested.
TEST_F(SqlReportTest, ADataSourceWithoutDatasetStopsTheRunWithAnError) {
    auto *broken = new TvlDBDataSet(&home_);
    broken->SetName("Broken");
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 20, 0, "Broken");
    AddMemo(page, "Row", 20, 100, 200, 20, "Row");
    Run();
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.front().find("Broken"), std::string::npos) << errors_.front();
    EXPECT_TRUE(report_->StopRequested);
}

}  // namespace
}  // namespace vl_test
