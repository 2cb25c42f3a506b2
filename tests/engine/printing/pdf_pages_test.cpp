#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "engine/printer/global_printer.h"
#include "engine/printing/print_job.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/pdf_printer_system.h"
#include "tests/engine/support/sample_reports.h"

// A page printed into a PDF spool file: rendered at 100 dpi, it must look as the checked-in
// picture of the same page (a few anti-aliased pixels may differ), and its text must stay
// searchable. Run with VL_WRITE_EXPECTED_VLP=1 to write the expected pictures instead.
namespace vl_test {
namespace {

class PdfPagesTest : public RunFixture {
protected:
    PdfPagesTest() : pdf_(QDir(dir_.path()).filePath("job.pdf").toStdString()) {
        vl::StartPrinterLayer(&pdf_);
    }
    ~PdfPagesTest() override { vl::StopPrinterLayer(); }

    static bool HavePoppler() {
        return !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
               !QStandardPaths::findExecutable("pdftotext").isEmpty();
    }

    // Prepares the report and prints its first page into the PDF, three copies: the last
    // draws the texts the job drew before from the glyph runs it keeps for them.
    void PrintFirstPage() {
        report_->ShowProgress = false;
        ASSERT_TRUE(report_->PrepareReport());
        ASSERT_TRUE(vl::PrintPreparedPages(*report_, {"1", kCopies, true, vl::ppAllPages}));
    }

    // The last copy.
    QImage Rendered() {
        const QString stem = QDir(dir_.path()).filePath("page");
        const QString last = QString::number(kCopies);
        QProcess::execute("pdftoppm", {"-r", "100", "-png", "-f", last, "-l", last, "-singlefile",
                                       dir_.filePath("job.pdf"), stem});
        return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
    }

    std::string Text() {
        QProcess::execute("pdftotext", {"-layout", dir_.filePath("job.pdf"), dir_.filePath("job.txt")});
        QFile file(dir_.filePath("job.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Pixels whose channels differ by more than 64 from the expected picture's, at most a
    // few per mille of the page.
    void CompareWithExpected(const std::string &name) {
        const QImage page = Rendered();
        ASSERT_FALSE(page.isNull());
        const QString expectedName =
            QString::fromStdString(std::string(VL_TEST_DIR) + "/printing/expected/" + name + ".png");
        if (std::getenv("VL_WRITE_EXPECTED_VLP")) {
            ASSERT_TRUE(page.save(expectedName));
            return;
        }
        const QImage expected = QImage(expectedName).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(page.size(), expected.size());
        qint64 differing = 0;
        for (int y = 0; y < page.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(page.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
            for (int x = 0; x < page.width(); ++x)
                differing += std::abs(qRed(a[x]) - qRed(b[x])) > 64 ||
                             std::abs(qGreen(a[x]) - qGreen(b[x])) > 64 ||
                             std::abs(qBlue(a[x]) - qBlue(b[x])) > 64;
        }
        EXPECT_LE(differing, page.width() * page.height() / 500) << "pixels differ on " << name;
    }

    static constexpr int kCopies = 3;
    QTemporaryDir dir_;
    PdfPrinterSystem pdf_;
};

TEST_F(PdfPagesTest, ListPageLooksTheSameAndKeepsItsText) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    vl_samples::FillListReport(*report_, 130);
    PrintFirstPage();
    CompareWithExpected("list_page");
    const std::string text = Text();
    for (const char *expected :
         {"Customer list", "Page 1 of 3", "No. 1", "No. 57", "0.125", "171", "Printed list"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(PdfPagesTest, EnvelopeLooksTheSameAndKeepsItsText) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    vl_envelopes::FillEnvelopeTemplate(*report_, vl_envelopes::kEnvelopeSizes[1]);
    PrintFirstPage();
    CompareWithExpected("envelope_dl");
    const std::string text = Text();
    for (const char *expected : {"贴邮票处", "邮政编码"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace vl_test
