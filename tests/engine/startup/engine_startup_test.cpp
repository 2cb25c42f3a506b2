/*
 * Checks that StartEngine, given a fake printer system, creates the engine's global single
 * instances and fills the link tables between its layers, and that StopEngine frees those
 * instances again. Both calls change process-wide globals, so the link-table test saves the tables
 * first and restores them at its end. A separate test fills a sorted list with the script
 * constants and reads values back by name.
 */
#include <gtest/gtest.h>

#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/page/page_links.h"
#include "engine/printer/global_printer.h"
#include "engine/report/report.h"
#include "engine/variables.h"
#include "engine/view/view_links.h"
#include "platform/printing/fake_printer_system.h"

using namespace vl;

TEST(EngineStartup, CreatesTheSingleInstancesAndFreesThemAgain) {
    // A printer system with no printers still yields a GlobalPrinter, with PrinterReady set to
    // true.
    rtl::FakePrinterSystem noPrinters;
    StartEngine(&noPrinters);
    ASSERT_TRUE(EngineStarted());
    ASSERT_NE(GlobalPrinter, nullptr);
    EXPECT_TRUE(PrinterReady);
    EXPECT_NE(GlobalParser, nullptr);
    EXPECT_NE(GlobalInterpreter, nullptr);
    EXPECT_NE(ProgressForm, nullptr);
    EXPECT_NE(InstalledFunctions, nullptr);
    ASSERT_NE(GlobalVariables, nullptr);
    EXPECT_TRUE(GlobalVariables->Sorted());
    StopEngine();
    EXPECT_EQ(GlobalParser, nullptr);
    EXPECT_EQ(ScriptConstants, nullptr);
    EXPECT_EQ(GlobalPrinter, nullptr);
    EXPECT_EQ(InstalledFunctions, nullptr);
    StopEngine();  // a second stop does nothing
}

// The links between the engine's layers are filled once, at start-up: a report made later
// finds them and leaves them as they are.
TEST(EngineStartup, FillsTheLinkTablesOnce) {
    // The tables are saved and then cleared, so only StartEngine can have filled them again;
    // ReportLinks has just one field cleared.
    const TvlViewLinks viewLinks = ViewLinks;
    const TvlPageLinks pageLinks = PageLinks;
    const TvlBandObjectLinks bandLinks = BandObjectLinks;
    const TvlReportLinks reportLinks = ReportLinks;
    ViewLinks = {};
    PageLinks = {};
    BandObjectLinks = {};
    ReportLinks.WriteXmlTemplate = nullptr;

    rtl::FakePrinterSystem noPrinters;
    StartEngine(&noPrinters);
    EXPECT_TRUE(ViewLinks.PageOf && ViewLinks.BandOf && ViewLinks.GetMemoValue && ViewLinks.ObjectNameInUse);
    EXPECT_TRUE(PageLinks.InitReportPage && PageLinks.ShowCalcError && PageLinks.PageNameInUse);
    EXPECT_TRUE(BandObjectLinks.RunBandOf);
    EXPECT_TRUE(ReportLinks.WriteXmlTemplate);
    // This entry is cleared after start-up, and building a report afterwards leaves it empty,
    // which shows that a report does not refill the tables.
    ViewLinks.ObjectNameInUse = nullptr;
    {
        rtl::TComponent home;
        new TvlReport(&home);
        EXPECT_FALSE(ViewLinks.ObjectNameInUse);
    }
    StopEngine();

    ViewLinks = viewLinks;
    PageLinks = pageLinks;
    BandObjectLinks = bandLinks;
    ReportLinks = reportLinks;
}

TEST(EngineStartup, ScriptConstantsHoldColoursAndNamedValues) {
    TvlVariables constants;
    // The list is sorted before it is filled, so the lookups below go through its sorted search.
    constants.SetSorted(true);
    FillScriptConstants(constants);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("clTransparent")), 0x1FFFFFFF);
    // This value has its top bit set and would read as a negative int, so it is compared as
    // uint32_t.
    EXPECT_EQ(static_cast<uint32_t>(rtl::VarToInt(constants.GetValue("clBtnFace"))), 0xFF00000Fu);
    EXPECT_EQ(constants.GetValue("mrYes").VType(), rtl::Variant::Type::Byte);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("mrYes")), 6);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("fsBold")), 2);
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("psDouble")), 5);  // found by binary search
    EXPECT_EQ(rtl::VarToInt(constants.GetValue("mb_IconWarning")), 48);
    EXPECT_EQ(rtl::VarToStr(constants.GetValue("CRLF")), "\r\n");
    EXPECT_TRUE(constants.GetValue("Null").IsNull());
    EXPECT_EQ(constants.Count(), 42 + 5 + 2 + 37);
}
