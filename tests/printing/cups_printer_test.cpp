#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include "engine/printer/paper_table.h"
#include "engine/printer/printer.h"
#include "platform/printing/cups_media_sources.h"
#include "platform/printing/qt_printer_system.h"

// Against the private print server of tools/cups-test-server.sh: its one PDF queue "VellPDF"
// with the cups-pdf driver's papers and two named trays.
namespace vl {
namespace {

bool HaveServer() {
    return !qEnvironmentVariableIsEmpty("CUPS_SERVER");
}
constexpr const char *kNoServer = "CUPS_SERVER is not set; start tools/cups-test-server.sh to run this test";

TEST(CupsPrinter, ListsTheQueueWithItsPapersThenTheVirtualPrinter) {
    if (!HaveServer()) GTEST_SKIP() << kNoServer;
    rtl::QtPrinterSystem system;
    TvlPrinter printer;
    printer.AttachPrinter(&system);

    EXPECT_EQ(printer.PrinterNames(), (std::vector<std::string>{"VellPDF", "Virtual printer"}));
    ASSERT_FALSE(printer.IsVirtual());
    EXPECT_EQ(printer.Device(), "VellPDF");
    EXPECT_NE(printer.PaperCount(), kPaperTableSize);  // the driver's list, not the table
    EXPECT_GT(printer.PaperCount(), 20);
    EXPECT_EQ(printer.PaperNames()[printer.PaperIndex(9)], "A4");
    EXPECT_EQ(printer.PaperNames()[printer.PaperIndex(27)], "Envelope DL");
    EXPECT_EQ(printer.PaperCode(), 9);  // the queue's default paper
    // The PPD's input slots, numbered as Windows numbers those trays; the server has no texts
    // for this driver's slots, so they carry the standard names of their keywords.
    EXPECT_EQ(printer.BinNames(), (std::vector<std::string>{"Default", "Upper tray", "Manual feed"}));
    EXPECT_EQ(printer.BinCodes(), (std::vector<int16_t>{kDefaultBin, 1, 4}));
    // A queue the server does not know names no trays; the printer then offers one default tray.
    EXPECT_TRUE(rtl::CupsMediaSources("NoSuchQueue").empty());

    printer.SetPaper(1, 2159, 2794, printer.BinCodes()[2], kLandscape, true);
    EXPECT_EQ(printer.PaperCode(), 1);
    EXPECT_EQ(printer.PaperWidth(), 2794);
    EXPECT_EQ(printer.PaperHeight(), 2159);
    EXPECT_EQ(printer.Bin(), printer.BinCodes()[2]);
    PageInfo info;
    printer.FillPageInfo(info);
    EXPECT_NEAR(info.paperWidth_units, 1008, 1);  // 11 inches
    EXPECT_NEAR(info.paperHeight_units, 779, 1);
    EXPECT_EQ(info.offsetX_units, 0);  // the PDF driver prints to the edge
    EXPECT_EQ(info.printableWidth_units, info.paperWidth_units);
}

TEST(CupsPrinter, PrintsAPageIntoThePdfFolder) {
    if (!HaveServer()) GTEST_SKIP() << kNoServer;
    const QString pdfDir = qEnvironmentVariable("VL_CUPS_PDF_DIR");
    if (pdfDir.isEmpty()) GTEST_SKIP() << "the test server could not redirect the PDF queue's output";
    // Other tests print to the same queue at the same time: look only for this job's file,
    // which cups-pdf names after the job title.
    const QString title = QStringLiteral("EnvelopePage%1").arg(QCoreApplication::applicationPid());
    const auto ourPdfs = [&] { return QDir(pdfDir).entryList({"*" + title + "*.pdf"}, QDir::Files).size(); };

    rtl::QtPrinterSystem system;
    TvlPrinter printer;
    printer.AttachPrinter(&system);
    printer.SetPaper(27, 1100, 2200, kDefaultBin, kPortrait, true);
    system.SetTitle(title.toStdString());
    system.BeginDoc();
    ASSERT_NE(system.Canvas(), nullptr);
    system.Canvas()->drawText(200, 200, "Envelope");
    system.EndDoc();
    EXPECT_EQ(system.Canvas(), nullptr);

    for (int waited_ms = 0; ourPdfs() == 0 && waited_ms < 30000; waited_ms += 100) QThread::msleep(100);
    EXPECT_EQ(ourPdfs(), 1);
}

// A sheet set by its size reads back as that custom paper and is listed under its own name,
// also where the driver has no name for it (ZL, 230 x 120 mm, landscape). A job that is
// aborted never reaches the queue.
TEST(CupsPrinter, ACustomSheetIsListedAsItselfAndAnAbortedJobPrintsNothing) {
    if (!HaveServer()) GTEST_SKIP() << kNoServer;
    const QString pdfDir = qEnvironmentVariable("VL_CUPS_PDF_DIR");
    rtl::QtPrinterSystem system;
    TvlPrinter printer;
    printer.AttachPrinter(&system);
    printer.SetPaper(rtl::kCustomPaperCode, 2300, 1200, kDefaultBin, kLandscape, true);
    EXPECT_EQ(printer.PaperCode(), rtl::kCustomPaperCode);
    EXPECT_EQ(printer.PaperWidth(), 2300);
    EXPECT_EQ(printer.PaperHeight(), 1200);
    const int index = printer.PaperIndex(rtl::kCustomPaperCode);
    EXPECT_EQ(printer.PaperCodes()[static_cast<std::size_t>(index)], rtl::kCustomPaperCode);
    EXPECT_FALSE(printer.PaperNames()[static_cast<std::size_t>(index)].empty());
    EXPECT_TRUE(printer.SamePaper(rtl::kCustomPaperCode, 2300, 1200, kDefaultBin, kLandscape));
    // The sheet keeps the size asked for, not one read back from the device's pixels (which
    // gives the DL envelope as 220.1 x 110.1 mm).
    printer.SetPaper(rtl::kCustomPaperCode, 2200, 1100, kDefaultBin, kLandscape, true);
    EXPECT_EQ(printer.PaperWidth(), 2200);
    EXPECT_EQ(printer.PaperHeight(), 1100);
    printer.SetPaper(rtl::kCustomPaperCode, 2300, 1200, kDefaultBin, kLandscape, true);

    const QString title = QStringLiteral("AbortedPage%1").arg(QCoreApplication::applicationPid());
    system.SetTitle(title.toStdString());
    system.BeginDoc();
    ASSERT_NE(system.Canvas(), nullptr);
    system.Canvas()->drawText(200, 200, "Envelope");
    system.Abort();
    EXPECT_FALSE(system.Printing());
    // The printer takes the next job as usual; it comes out, the aborted one never does.
    if (pdfDir.isEmpty()) return;
    const QString next = QStringLiteral("AfterAbort%1").arg(QCoreApplication::applicationPid());
    system.SetTitle(next.toStdString());
    system.BeginDoc();
    system.Canvas()->drawText(200, 200, "Envelope");
    system.EndDoc();
    const auto pdfs = [&](const QString &name) {
        return QDir(pdfDir).entryList({"*" + name + "*.pdf"}, QDir::Files).size();
    };
    for (int waited_ms = 0; pdfs(next) == 0 && waited_ms < 30000; waited_ms += 100) QThread::msleep(100);
    EXPECT_EQ(pdfs(next), 1);
    EXPECT_EQ(pdfs(title), 0);
}

}  // namespace
}  // namespace vl
