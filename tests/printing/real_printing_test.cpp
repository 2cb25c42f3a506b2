#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <string>

#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printer/printer.h"
#include "engine/printing/print_job.h"
#include "engine/progress/dialog_seams.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/report/report.h"
#include "platform/printing/qt_printer_system.h"
#include "tests/support/metafile_samples.h"
#include "tools/envelopes/envelope_template.h"

// A prepared envelope printed for real: the machine's print system (Qt over CUPS) with the
// private server of tools/cups-test-server.sh as the default, whose PDF queue writes the job
// into VL_CUPS_PDF_DIR. The PDF that comes out is read back with poppler's tools.
namespace vl {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

QString RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first PDF in the folder that was not there before, whose name holds the job's title
// (other tests print to the same queue at the same time) and that pdfinfo reads whole (the
// queue writes the file some time after the job is sent).
QString WaitForNewPdf(const QString &folder, const QSet<QString> &before, const QString &title) {
    for (int waited_ms = 0; waited_ms < 60000; waited_ms += 200) {
        for (const QString &name : QDir(folder).entryList({"*.pdf"}, QDir::Files)) {
            if (before.contains(name) || !name.contains(title)) continue;
            const QString path = QDir(folder).filePath(name);
            if (!RunTool("pdfinfo", {path}).isEmpty()) return path;
        }
        QThread::msleep(200);
    }
    return {};
}

// The PDF holds one page of the sheet's size, whichever way the driver turns it.
void ExpectOneSheet(const QString &pdf, int longSide_mm, int shortSide_mm) {
    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+1\n)"))) << info.toStdString();
    const QRegularExpressionMatch sheet =
        QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
    ASSERT_TRUE(sheet.hasMatch()) << info.toStdString();
    const double a = sheet.captured(1).toDouble();
    const double b = sheet.captured(2).toDouble();
    EXPECT_NEAR(std::max(a, b), longSide_mm * kPointsPerMillimetre, 2.0) << info.toStdString();
    EXPECT_NEAR(std::min(a, b), shortSide_mm * kPointsPerMillimetre, 2.0) << info.toStdString();
}

class RealPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set; start tools/cups-test-server.sh to run this test";
        pdfDir_ = qEnvironmentVariable("VL_CUPS_PDF_DIR");
        if (pdfDir_.isEmpty()) GTEST_SKIP() << "the test server could not redirect the PDF queue's output";
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
            QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
        // The queue turns the PDF it gets into PostScript for the cups-pdf backend. The default
        // converter draws CJK text as bitmap glyphs with no text behind them; the cairo one
        // keeps the fonts, so the printed text can be read back. Only this private server's
        // queue is changed.
        if (QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-p", "VellPDF", "-o",
                                          "pdftops-renderer-default=pdftocairo"}) != 0)
            GTEST_SKIP() << "lpadmin could not set the test queue's PostScript converter";
        StartEngine(&rtl::SystemPrinters());
        started_ = true;
        SetProgressWindowFactory([] { return std::make_unique<TvlHeadlessProgressWindow>(); });
    }
    void TearDown() override {
        if (!started_) return;
        SetProgressWindowFactory({});
        MasterReport = CurrentReport = nullptr;
        StopEngine();
    }

    QSet<QString> PdfNames() const {
        const QStringList names = QDir(pdfDir_).entryList({"*.pdf"}, QDir::Files);
        return {names.begin(), names.end()};
    }

    QString pdfDir_;
    bool started_ = false;
};

// The DL envelope as the launcher opens it: written by the template tool, loaded, prepared
// and printed through the report to the real queue. The PDF holds one page of the envelope's
// size, and the addressee's name and address and the stamp's caption can be read out of it.
TEST_F(RealPrintingTest, APreparedEnvelopeComesOutAsAPdfOfItsSize) {
    ASSERT_EQ(GlobalPrinter->Device(), "VellPDF") << "the private server's queue is not the default printer";
    const vl_envelopes::EnvelopeSize &dl = vl_envelopes::kEnvelopeSizes[1];
    ASSERT_STREQ(dl.Code, "DL");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string fileName = QDir(folder.path()).filePath("2.vlf").toStdString();
    {
        TvlReport writer;
        vl_envelopes::FillEnvelopeTemplate(writer, dl);
        writer.SaveToFile(fileName);
    }
    TvlReport report;
    ASSERT_TRUE(report.LoadFromFile(fileName));
    // The queue names its file after the job title.
    const QString title = QString("EnvelopeDL%1").arg(QCoreApplication::applicationPid());
    report.Title = title.toStdString();
    ASSERT_TRUE(report.PrepareReport());
    ASSERT_EQ(report.EMFPages().Count(), 1);

    const QSet<QString> before = PdfNames();
    report.PrintPrepared("", 1, true, ppAllPages);
    const QString pdf = WaitForNewPdf(pdfDir_, before, title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF came out of the queue within a minute";

    // The sheet is 220 x 110 mm.
    ExpectOneSheet(pdf, dl.LongSide_mm, dl.ShortSide_mm);

    const QString text = RunTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    const QString compact = QString(text).remove(QRegularExpression(R"(\s)"));
    EXPECT_TRUE(compact.contains(QString::fromUtf8("先生（收）"))) << text.toStdString();
    EXPECT_TRUE(compact.contains(QString::fromUtf8("××省××市××区××路××号"))) << text.toStdString();
    EXPECT_TRUE(compact.contains(QString::fromUtf8("贴邮票处"))) << text.toStdString();
}

#ifdef VL_SHIPPED_TEMPLATES_DIR
// The six envelopes the build ships, loaded as the launcher loads them: no printer is chosen,
// yet each prints on the default queue at its own size, also ZL (230 x 120 mm), whose size the
// queue's driver has no name for.
TEST_F(RealPrintingTest, EveryShippedEnvelopePrintsOnTheDefaultPrinterAtItsSize) {
    const int queue = GlobalPrinter->PrinterIndex();
    ASSERT_EQ(GlobalPrinter->Device(), "VellPDF") << "the private server's queue is not the default printer";
    const QDir shipped(QStringLiteral(VL_SHIPPED_TEMPLATES_DIR));
    TvlReport report;
    for (const vl_envelopes::EnvelopeSize &size : vl_envelopes::kEnvelopeSizes) {
        SCOPED_TRACE(size.Code);
        ASSERT_TRUE(report.LoadFromFile(shipped.filePath(QString("%1.vlf").arg(size.Number)).toStdString()));
        // The print dialog opens on the printer the report uses: the queue, not the virtual one.
        EXPECT_EQ(GlobalPrinter->PrinterIndex(), queue);
        const QString title = QString("Envelope%1x%2").arg(size.Code).arg(QCoreApplication::applicationPid());
        report.Title = title.toStdString();
        ASSERT_TRUE(report.PrepareReport());
        ASSERT_EQ(report.EMFPages().Count(), 1);
        EXPECT_EQ(GlobalPrinter->PrinterIndex(), queue);
        // The printer's paper list names the envelope in it, not some paper of the driver's.
        const int paper = GlobalPrinter->PaperIndex(GlobalPrinter->PaperCode());
        EXPECT_EQ(GlobalPrinter->PaperCodes()[static_cast<std::size_t>(paper)], GlobalPrinter->PaperCode());

        const QSet<QString> before = PdfNames();
        report.PrintPrepared("", 1, true, ppAllPages);
        const QString pdf = WaitForNewPdf(pdfDir_, before, title);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF came out of the queue within a minute";
        ExpectOneSheet(pdf, size.LongSide_mm, size.ShortSide_mm);
    }
}
#endif

// Cancel in the progress window during a long job (20,000 copies of an envelope): the job is
// thrown away before it reaches the server, so no page of it is printed, and the window closes.
TEST_F(RealPrintingTest, ACancelledJobPrintsNoPage) {
    TvlHeadlessProgressWindow *window = nullptr;
    SetProgressWindowFactory([&window] {
        auto made = std::make_unique<TvlHeadlessProgressWindow>();
        made->CancelOnEvent = 40;
        window = made.get();
        return made;
    });
    TvlReport report;
    vl_envelopes::FillEnvelopeTemplate(report, vl_envelopes::kEnvelopeSizes[2]);
    report.ShowProgress = false;
    ASSERT_TRUE(report.PrepareReport());
    report.ShowProgress = true;
    const QString cancelled = QString("Cancelled%1").arg(QCoreApplication::applicationPid());
    report.Title = cancelled.toStdString();
    const QSet<QString> before = PdfNames();
    EXPECT_FALSE(PrintPreparedPages(report, {"", 20000, true, ppAllPages}));
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->EventCount(), 40);
    EXPECT_FALSE(window->Visible());

    // A job sent after it comes out; by then a cancelled job that had reached the server would
    // have come out before it.
    const QString control = QString("AfterCancel%1").arg(QCoreApplication::applicationPid());
    report.Title = control.toStdString();
    report.ShowProgress = false;
    report.PrintPrepared("", 1, true, ppAllPages);
    ASSERT_FALSE(WaitForNewPdf(pdfDir_, before, control).isEmpty()) << "the job after the cancelled one is missing";
    for (const QString &name : QDir(pdfDir_).entryList({"*.pdf"}, QDir::Files)) {
        EXPECT_FALSE(name.contains(cancelled)) << name.toStdString();
    }
    QFile pageLog(QDir(qEnvironmentVariable("VL_CUPS_TEST_DIR")).filePath("log/page_log"));
    if (pageLog.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(QString::fromUtf8(pageLog.readAll()).contains(cancelled));
    }
}

// A prepared report of the old form, one metafile a page, printed: the metafile's text is
// drawn as text, so it can be read out of the PDF.
TEST_F(RealPrintingTest, AMetafilePagePrintsItsTextAsText) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<uint8_t> metafile = vltest::SampleWmf();
    std::vector<uint8_t> file;
    const auto put = [&file](const void *bytes, std::size_t size) {
        file.insert(file.end(), static_cast<const uint8_t *>(bytes),
                    static_cast<const uint8_t *>(bytes) + size);
    };
    const auto putInt = [&put](int32_t value) { put(&value, 4); };
    const char printer[] = "VellPDF";
    put(printer, sizeof printer);
    putInt(1);
    putInt(static_cast<int32_t>(file.size() + 16 + metafile.size()));
    const uint16_t a4 = 9;
    put(&a4, 2);
    putInt(2100);
    putInt(2970);
    const uint8_t portraitWithMargins[2] = {0, 1};
    put(portraitWithMargins, 2);
    put(metafile.data(), metafile.size());
    const std::string fileName = QDir(folder.path()).filePath("old.vlp").toStdString();
    rtl::WriteFileAtomically(fileName, file);

    TvlReport report;
    report.LoadPrepared(fileName);
    ASSERT_EQ(report.EMFPages().Count(), 1);
    const QString title = QString("OldMetafile%1").arg(QCoreApplication::applicationPid());
    report.Title = title.toStdString();
    const QSet<QString> before = PdfNames();
    report.PrintPrepared("", 1, true, ppAllPages);
    const QString pdf = WaitForNewPdf(pdfDir_, before, title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF came out of the queue within a minute";
    const QString text = RunTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    EXPECT_TRUE(text.contains("HHHH")) << text.toStdString();
}

}  // namespace
}  // namespace vl
