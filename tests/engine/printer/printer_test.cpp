#include "engine/printer/printer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/printer/global_printer.h"
#include "engine/printer/paper_table.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/printing/paper_codes.h"

namespace vl {
namespace {

// An office laser: A4, Letter and the DL envelope at 600 dpi, 100 pixels it cannot reach on
// every side, an upper and a manual tray.
rtl::FakePrinter OfficeLaser(const std::string &name) {
    rtl::FakePrinter printer;
    printer.name = name;
    printer.papers = {{9, "A4", 2100, 2970}, {1, "Letter", 2159, 2794}, {27, "Envelope DL", 1100, 2200}};
    printer.bins = {{1, "Upper tray"}, {4, "Manual feed"}};
    printer.dpi = 600;
    printer.marginX_px = printer.marginY_px = 100;
    return printer;
}

class PrinterLayerTest : public ::testing::Test {
protected:
    void TearDown() override { StopPrinterLayer(); }
};

TEST_F(PrinterLayerTest, WithoutPrintersTheVirtualPrinterOffersTheTable) {
    rtl::FakePrinterSystem none;
    StartPrinterLayer(&none);
    ASSERT_TRUE(PrinterReady);
    TvlPrinter &printer = *GlobalPrinter;
    EXPECT_EQ(printer.PrinterNames(), std::vector<std::string>{"Virtual printer"});
    EXPECT_TRUE(printer.IsVirtual());
    EXPECT_EQ(DefaultPaperSize, 9);  // the forced -1 is not a paper for new pages

    ASSERT_EQ(printer.PaperCount(), kPaperTableSize);
    EXPECT_EQ(printer.PaperNames().front(), "Letter, 8 1/2 x 11\"");
    EXPECT_EQ(printer.PaperNames()[19], "#10 Envelope, 4 1/8  x 9 1/2\"");
    EXPECT_EQ(printer.PaperNames().back(), "Custom");
    EXPECT_EQ(printer.PaperCodes().back(), 256);
    EXPECT_EQ(printer.PaperIndex(47), 46);
    EXPECT_EQ(printer.PaperIndex(49), kPaperTableSize - 1);  // not in the table: the last paper
    EXPECT_EQ(printer.BinNames(), std::vector<std::string>{"Default"});

    printer.SetPaper(9, 0, 0, kDefaultBin, kPortrait, false);
    EXPECT_EQ(printer.PaperWidth(), 2100);
    EXPECT_EQ(printer.PaperHeight(), 2970);
    PageInfo info;
    printer.FillPageInfo(info);
    EXPECT_EQ(info.paperWidth_units, 758);
    EXPECT_EQ(info.paperHeight_units, 1071);
    EXPECT_EQ(info.offsetX_units, 18);
    EXPECT_EQ(info.printableWidth_units, 722);
    EXPECT_EQ(info.devicePaperWidth_px, 0);  // the virtual printer has no device

    printer.SetPaper(9, 0, 0, kDefaultBin, kLandscape, false);
    EXPECT_EQ(printer.PaperWidth(), 2970);
    EXPECT_EQ(printer.PaperHeight(), 2100);
}

TEST_F(PrinterLayerTest, PageInfoOfA4OnA600DpiPrinter) {
    rtl::FakePrinterSystem system({OfficeLaser("Laser")});
    StartPrinterLayer(&system);
    TvlPrinter &printer = *GlobalPrinter;
    EXPECT_EQ(printer.PrinterNames(), (std::vector<std::string>{"Laser", "Virtual printer"}));
    EXPECT_EQ(printer.VirtualPrinterIndex(), 1);
    EXPECT_EQ(printer.Device(), "Laser");
    EXPECT_EQ(printer.BinNames(), (std::vector<std::string>{"Default", "Upper tray", "Manual feed"}));
    EXPECT_EQ(printer.BinCodes(), (std::vector<int16_t>{-1, 1, 4}));

    printer.SetPaper(9, 2100, 2970, kDefaultBin, kPortrait, true);
    // 210 x 297 mm at 600 dpi is 4961 x 7016 pixels, read back as 2100 x 2970 tenths of a mm.
    EXPECT_EQ(printer.PaperWidth(), 2100);
    EXPECT_EQ(printer.PaperHeight(), 2970);
    PageInfo info;
    printer.FillPageInfo(info);
    const PageInfo expected{4961, 7016, 758, 1071, 100, 100, 15, 15, 4761, 6816, 727, 1041};
    EXPECT_EQ(info, expected);

    printer.SetPaper(9, 2100, 2970, kDefaultBin, kLandscape, false);
    EXPECT_EQ(printer.Orientation(), kLandscape);
    EXPECT_EQ(printer.PaperWidth(), 2970);
    EXPECT_EQ(printer.PaperHeight(), 2100);
    printer.FillPageInfo(info);
    EXPECT_EQ(info.devicePaperWidth_px, 7016);
    EXPECT_EQ(info.paperWidth_units, 1071);
    EXPECT_EQ(system.log.back(), "SetDeviceMode paper=9 orientation=2 source=default copies=1");
}

TEST_F(PrinterLayerTest, SamePaperComparesCustomSizesLooselyAndIgnoresTheDefaultBin) {
    rtl::FakePrinterSystem none;
    StartPrinterLayer(&none);
    TvlPrinter &printer = *GlobalPrinter;
    printer.SetPaper(256, 2101, 2969, 7, kPortrait, true);
    EXPECT_TRUE(printer.SamePaper(256, 2100, 2970, kDefaultBin, kPortrait));
    EXPECT_TRUE(printer.SamePaper(256, 2100, 2970, 3, kPortrait));  // custom paper: the bin is not compared
    EXPECT_FALSE(printer.SamePaper(256, 2099, 2970, kDefaultBin, kPortrait));
    EXPECT_FALSE(printer.SamePaper(256, 2101, 2969, kDefaultBin, kLandscape));

    printer.SetPaper(9, 0, 0, 7, kPortrait, true);
    EXPECT_TRUE(printer.SamePaper(9, 0, 0, kDefaultBin, kPortrait));
    EXPECT_TRUE(printer.SamePaper(9, 0, 0, kStoredDefaultBin, kPortrait));
    EXPECT_TRUE(printer.SamePaper(9, 0, 0, 7, kPortrait));
    EXPECT_FALSE(printer.SamePaper(9, 0, 0, 4, kPortrait));
    EXPECT_FALSE(printer.SamePaper(11, 0, 0, kDefaultBin, kPortrait));
}

TEST_F(PrinterLayerTest, TheDefaultBinIsNeverSentAsATray) {
    rtl::FakePrinterSystem system({OfficeLaser("Laser")});
    StartPrinterLayer(&system);
    TvlPrinter &printer = *GlobalPrinter;

    printer.SetPaper(27, 1100, 2200, 4, kPortrait, true);
    EXPECT_EQ(system.log.back(), "SetDeviceMode paper=27 orientation=1 source=4 copies=1");
    EXPECT_EQ(printer.Bin(), 4);
    // A page asking for the default tray (0xFFFF as stored, or -1) does not keep the manual feed.
    for (int defaultBin : {kStoredDefaultBin, int{kDefaultBin}}) {
        printer.SetPaper(9, 2100, 2970, defaultBin, kPortrait, true);
        EXPECT_EQ(system.log.back(), "SetDeviceMode paper=9 orientation=1 source=default copies=1");
        EXPECT_EQ(printer.Bin(), kDefaultBin);
        EXPECT_EQ(printer.BinIndex(defaultBin), 0);
    }
    EXPECT_EQ(printer.BinIndex(4), 2);
    EXPECT_EQ(printer.BinIndex(9), 0);  // unknown tray: "Default"
}

TEST_F(PrinterLayerTest, PapersTheDriverLacksFallBack) {
    rtl::FakePrinterSystem system({OfficeLaser("Laser")});
    StartPrinterLayer(&system);
    TvlPrinter &printer = *GlobalPrinter;
    printer.SetPaper(9, 2100, 2970, kDefaultBin, kPortrait, true);

    // A4 transverse is unknown to this driver: it keeps its A4, and the paper list points at its last paper.
    printer.SetPaper(55, 2100, 2970, kDefaultBin, kPortrait, false);
    EXPECT_EQ(printer.PaperCode(), 9);
    EXPECT_EQ(printer.PaperIndex(55), 2);

    // A custom landscape sheet goes to the driver upright and comes back as asked.
    printer.SetPaper(256, 2500, 1500, kDefaultBin, kLandscape, false);
    EXPECT_EQ(system.log.back(),
              "SetDeviceMode paper=256 size=1500x2500 orientation=2 source=default copies=1");
    EXPECT_EQ(printer.PaperCode(), 256);
    EXPECT_EQ(printer.PaperWidth(), 2500);
    EXPECT_EQ(printer.PaperHeight(), 1500);

    // While a job prints, the paper stays.
    system.BeginDoc();
    printer.SetPaper(1, 2159, 2794, kDefaultBin, kPortrait, true);
    EXPECT_EQ(printer.PaperCode(), 256);
    system.EndDoc();
}

TEST_F(PrinterLayerTest, APrinterWithoutDeviceModeGivesWayToTheVirtualPrinter) {
    rtl::FakePrinter broken = OfficeLaser("Broken");
    broken.hasDeviceMode = false;
    rtl::FakePrinterSystem system({broken, OfficeLaser("Laser")});
    StartPrinterLayer(&system);
    TvlPrinter &printer = *GlobalPrinter;
    EXPECT_EQ(printer.PrinterIndex(), 2);
    EXPECT_TRUE(printer.IsVirtual());
    EXPECT_EQ(printer.PaperCode(), -1);  // the next paper is applied whatever it is
    EXPECT_EQ(DefaultPaperSize, 9);

    printer.SelectPrinter(1);
    EXPECT_EQ(printer.Device(), "Laser");
    EXPECT_EQ(printer.PaperCount(), 3);
    EXPECT_EQ(system.log, std::vector<std::string>{"SetPrinterIndex 1"});

    // Back on the virtual printer the laser's trays are gone.
    printer.SetPaper(9, 2100, 2970, 4, kPortrait, true);
    printer.SelectPrinter(2);
    EXPECT_EQ(printer.PaperCount(), kPaperTableSize);
    EXPECT_EQ(printer.BinCodes(), std::vector<int16_t>{kDefaultBin});
    EXPECT_THROW(printer.SelectPrinter(3), rtl::EPrinter);
}

// The default printer is the one the system had current when the layer started; a printer
// chosen since, and the same system attached again before a print job, do not change it. A
// default printer that cannot be used leaves the virtual printer as the default.
TEST_F(PrinterLayerTest, TheDefaultPrinterIsTheSystemsAtTheStart) {
    struct Case {
        const char *what;
        bool defaultUsable;
        int expectedDefault;
    };
    const Case cases[] = {{"usable default", true, 1}, {"default without device mode", false, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rtl::FakePrinter office = OfficeLaser("Office");
        office.hasDeviceMode = c.defaultUsable;
        rtl::FakePrinterSystem system({OfficeLaser("Laser"), office}, 1);
        StartPrinterLayer(&system);
        TvlPrinter &printer = *GlobalPrinter;
        EXPECT_EQ(printer.DefaultPrinterIndex(), c.expectedDefault);

        printer.SelectPrinter(0);
        printer.AttachPrinter(&system);
        EXPECT_EQ(printer.PrinterIndex(), 0);
        EXPECT_EQ(printer.DefaultPrinterIndex(), c.expectedDefault);
        printer.SelectDefaultPrinter();
        EXPECT_EQ(printer.PrinterIndex(), c.expectedDefault);
        EXPECT_EQ(printer.IsVirtual(), !c.defaultUsable);
    }
    rtl::FakePrinterSystem none;
    StartPrinterLayer(&none);
    EXPECT_EQ(GlobalPrinter->DefaultPrinterIndex(), 0);
}

// A setting taken and put back gives the printer and every part of its paper again, the tray
// too (which SamePaper would not compare against the default tray), on a real printer and on
// the virtual one.
TEST_F(PrinterLayerTest, ASettingPutBackGivesThePrinterAndItsPaperAgain) {
    rtl::FakePrinterSystem system({OfficeLaser("Laser"), OfficeLaser("Office")});
    StartPrinterLayer(&system);
    TvlPrinter &printer = *GlobalPrinter;
    struct Case {
        const char *what;
        int printerIndex;
        int code, width_mm10, height_mm10, bin, orientation;
    };
    const Case cases[] = {
        {"laser DL landscape, manual tray", 0, 27, 2200, 1100, 4, kLandscape},
        {"office A4, default tray", 1, 9, 2100, 2970, kDefaultBin, kPortrait},
        {"virtual custom", 2, 256, 1620, 1140, kDefaultBin, kPortrait},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        printer.SelectPrinter(c.printerIndex);
        printer.SetPaper(c.code, c.width_mm10, c.height_mm10, c.bin, c.orientation, true);
        const TvlPrinterSetting before = printer.Setting();
        EXPECT_EQ(before.printerIndex, c.printerIndex);
        EXPECT_EQ(before.bin, c.bin);

        printer.SelectPrinter(c.printerIndex == 0 ? 1 : 0);
        printer.SetPaper(1, 2159, 2794, 1, kPortrait, true);
        printer.RestoreSetting(before);
        EXPECT_EQ(printer.Setting(), before);
        EXPECT_EQ(printer.Device(), c.printerIndex == 2 ? "" : printer.PrinterNames()[c.printerIndex]);

        // Nothing is sent again when nothing differs.
        system.log.clear();
        printer.RestoreSetting(before);
        EXPECT_TRUE(system.log.empty());
    }
}

TEST_F(PrinterLayerTest, PropertiesDialogChangesTheDeviceModeOnlyWhenConfirmed) {
    rtl::FakePrinterSystem system({OfficeLaser("Laser")});
    StartPrinterLayer(&system);
    bool confirm = false;
    PrinterPropertiesDialogHook = [&](const std::string &name, rtl::DeviceMode &mode) {
        EXPECT_EQ(name, "Laser");
        mode.copies = 3;
        return confirm;
    };
    GlobalPrinter->PrinterPropertiesDialog();
    EXPECT_EQ(system.GetDeviceMode()->copies, 1);
    confirm = true;
    GlobalPrinter->PrinterPropertiesDialog();
    EXPECT_EQ(system.GetDeviceMode()->copies, 3);
    PrinterPropertiesDialogHook = nullptr;
}

TEST(PaperTable, QtPageSizesAgreeWithTheVirtualPrinter) {
    // The same paper by name, sized differently by Windows and the PPD standard Qt follows:
    // B4, Folio, Quarto and the Letter, Legal and Tabloid "Extra" sheets.
    const std::set<int> sizedDifferently{12, 14, 15, 50, 51, 52};
    for (const TPaperInfo &row : kPaperTable) {
        const auto id = rtl::PageSizeForPaperCode(row.code);
        if (!id || sizedDifferently.count(row.code)) continue;
        const QSizeF size = QPageSize(*id).size(QPageSize::Millimeter) * 10;
        EXPECT_NEAR(size.width(), row.width_mm10, 5) << "paper code " << row.code;
        EXPECT_NEAR(size.height(), row.height_mm10, 5) << "paper code " << row.code;
    }
}

}  // namespace
}  // namespace vl
