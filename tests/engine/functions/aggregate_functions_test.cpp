/*
 * Exercises SUM, MIN, MAX, AVG and COUNT through the parser against fake bands. In scan mode a
 * call stores an initial total in the data band's map, under a key of footer name, kind,
 * expression and option, and links the footer to that band. When printing, the same call reads the
 * value back through that link. Keys are strings of parts, each ended by "\x01", and AggregatePart
 * reads them back one part at a time.
 */
#include <map>
#include <string>

#include "engine/functions/aggregate_keys.h"
#include "engine/functions/function_hosts.h"
#include "engine/objects/band_types.h"
#include "fake_function_hosts.h"
#include "library_fixture.h"

namespace {

using vl::AggregateKey;

class AggregateFunctions : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        report.dataBand = &master;
        vl::SetFunctionReport(&report);
    }
    void TearDown() override {
        vl::SetFunctionReport(nullptr);
        LibraryFixture::TearDown();
    }

    // Registers the call as the band scan does and gives the keys the data band then holds.
    std::map<std::string, rtl::Variant> Register(FakeBand &footer, const std::string &call) {
        // Totals and link are reset first, so each call sees only its own registration and a
        // refused call leaves footer.link null.
        master.totals.clear();
        footer.link = nullptr;
        report.scanMode = true;
        report.currentBand = &footer;
        // During the scan the aggregate prints the callback's starting text "0".
        EXPECT_EQ(Print(call), "0") << call;
        return master.totals;
    }

    FakeReport report;
    FakeBand master{"MasterData1", vl::btMasterData};
    FakeBand footer{"Footer1", vl::btMasterFooter};
};

std::string Key(const std::string &prefix, char kind, const std::string &expression,
                const std::string &option) {
    return AggregateKey(prefix, kind, expression, option);
}

TEST_F(AggregateFunctions, KeysJoinFooterKindExpressionAndOption) {
    EXPECT_EQ(Key("Footer1", vl::akSum, "[Amount]", ""), std::string("Footer1\x01\x0B\x01[Amount]\x01\x01"));
    const std::string key =
        Key("0\x01"
            "Footer1",
            vl::akAvg, "[X]", " 1");
    // Parts are counted from 1, so the prefix "0\x01Footer1" splits into parts 1 and 2, the kind
    // is part 3, the expression part 4 and the option part 5.
    EXPECT_EQ(vl::AggregatePart(key, 1), "0");
    EXPECT_EQ(vl::AggregatePart(key, 2), "Footer1");
    EXPECT_EQ(vl::AggregatePart(key, 3), std::string(1, vl::akAvg));
    EXPECT_EQ(vl::AggregatePart(key, 5), " 1");
    // A part past the last, or any part of an empty key, comes back empty.
    EXPECT_EQ(vl::AggregatePart(key, 6), "");
    EXPECT_EQ(vl::AggregatePart("", 1), "");
}

TEST_F(AggregateFunctions, ScanRegistersTheTotalsOfTheScannedDataBand) {
    using Totals = std::map<std::string, rtl::Variant>;
    // Each registration leaves one key; MIN starts at 1e300 and the other kinds at 0.
    EXPECT_EQ(Register(footer, "SUM([Amount])"), (Totals{{Key("Footer1", vl::akSum, "[Amount]", ""), 0}}));
    EXPECT_EQ(footer.link, &master);
    EXPECT_EQ(Register(footer, "MIN([Price], MasterData1)"),
              (Totals{{Key("Footer1", vl::akMin, "[Price]", ""), 1e300}}));
    // The band name matches regardless of case and surrounding spaces, while the option keeps its
    // leading space as " 1".
    EXPECT_EQ(Register(footer, "MAX([Price], masterdata1 , 1)"),
              (Totals{{Key("Footer1", vl::akMax, "[Price]", " 1"), 0}}));
    EXPECT_EQ(Register(footer, "AVG([X] * 2)"), (Totals{{Key("Footer1", vl::akAvg, "[X] * 2", ""), 0}}));
    EXPECT_EQ(Register(footer, "COUNT(MasterData1)"),
              (Totals{{Key("Footer1", vl::akCount, "MasterData1", ""), 0}}));

    // Another data band named, or a footer of another level without a band name: nothing.
    EXPECT_TRUE(Register(footer, "SUM([Amount], DetailData1)").empty());
    // Register cleared the link, and the refused call set no new one.
    EXPECT_EQ(footer.link, nullptr);
    FakeBand detailFooter("DetailFooter1", vl::btDetailFooter);
    // A detail footer without a band name does not default to the master band.
    EXPECT_TRUE(Register(detailFooter, "SUM([Amount])").empty());
    // A detail footer naming the master band does register.
    EXPECT_EQ(Register(detailFooter, "SUM([Amount], MasterData1)").size(), 1u);
    // Every footer kind that totals master records by default.
    for (int type : {vl::btReportSummary, vl::btPageFooter, vl::btGroupFooter}) {
        FakeBand band("Band", type);
        EXPECT_EQ(Register(band, "SUM(1)").size(), 1u) << type;
    }
    FakeBand pageHeader("PageHeader1", vl::btPageHeader);
    // A page header is not a totalling band, so SUM registers nothing.
    EXPECT_TRUE(Register(pageHeader, "SUM(1)").empty());
}

TEST_F(AggregateFunctions, FootersWithCrossCellsRegisterATemplateKey) {
    FakeBand crossCells("Footer2", vl::btMasterFooter, true);
    // A footer with cross cells gets a key prefixed "0\x01"; when printing, the current column
    // stands in that place, as the column 3 read below shows.
    EXPECT_EQ(Register(crossCells, "SUM([A])").begin()->first,
              Key(std::string("0\x01") + "Footer2", vl::akSum, "[A]", ""));
    FakeBand cross("CrossData1", vl::btCrossData);
    FakeBand crossFooter("CrossFooter1", vl::btCrossFooter, true);
    report.dataBand = &cross;
    master.totals.clear();
    report.currentBand = &crossFooter;
    Print("SUM([A])");
    // With a cross data band as the report's data band, the cross footer's total lands in that
    // band's map under a plain key with no column prefix.
    EXPECT_EQ(cross.totals.begin()->first, Key("CrossFooter1", vl::akSum, "[A]", ""));
}

TEST_F(AggregateFunctions, PrintingReadsTheTotalOfTheLinkedDataBand) {
    report.scanMode = false;
    report.currentBand = &footer;
    // Without a link the aggregate reads nothing and the callback's "0" stays.
    EXPECT_EQ(Print("SUM([Amount])"), "0");  // no link: nothing was registered
    footer.link = &master;
    master.totals[Key("Footer1", vl::akSum, "[Amount]", "")] = 42;
    master.totals[Key("Footer1", vl::akMin, "[Price]", "")] = 1e300;
    EXPECT_EQ(Print("SUM([Amount])"), "42");
    EXPECT_EQ(Print("SUM([Amount]) + 1"), "43");
    EXPECT_EQ(Print("MIN([Price])"), "1E300");
    // A missing key gives Null, which prints as empty.
    EXPECT_EQ(Print("AVG([Amount])"), "");  // an unknown key reads as Null

    // A cross data band prints cells of a horizontal band, whose totals go per column.
    FakeBand crossData("CrossData1", vl::btCrossData);
    crossData.link = &footer;
    report.currentBand = &crossData;
    report.column = 3;
    // A cross data band being printed reads through its link, the footer, then that footer's link,
    // with the current column 3 as the key prefix.
    master.totals[Key(std::string("3\x01") + "Footer1", vl::akSum, "[Amount]", "")] = 7;
    EXPECT_EQ(Print("SUM([Amount])"), "7");
    footer.link = nullptr;
    // Breaking the footer's link stops the read even though crossData still links to footer.
    EXPECT_EQ(Print("SUM([Amount])"), "0");
}

}  // namespace
