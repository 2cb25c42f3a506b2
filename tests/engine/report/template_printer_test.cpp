#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

#include "engine/objects/line_view.h"
#include "tests/engine/report/report_test_support.h"

namespace vl {

void PrintTo(const TvlPrinterSetting &setting, std::ostream *out) {
    *out << "printer " << setting.printerIndex << ", paper " << setting.paperCode << " "
         << setting.paperWidth_mm10 << " x " << setting.paperHeight_mm10 << ", bin " << setting.bin
         << ", orientation " << setting.orientation;
}

}  // namespace vl

// The printer is one for the whole program and a template read selects one: what a read leaves
// selected is what the next template prepares and prints on.
namespace {

// The laser is the system's default printer; the office printer is installed too.
rtl::FakePrinter EnvelopePrinter(const std::string &name) {
    rtl::FakePrinter printer;
    printer.name = name;
    printer.papers = {
        {9, "A4", 2100, 2970}, {27, "Envelope DL", 1100, 2200}, {28, "Envelope C5", 1620, 2290}};
    printer.bins = {{1, "Upper tray"}, {4, "Manual feed"}};
    printer.dpi = 600;
    printer.marginX_px = printer.marginY_px = 50;
    return printer;
}

constexpr int kLaser = 0;
constexpr int kOffice = 1;
constexpr int kVirtual = 2;

struct PaperSeen {
    int32_t code, width_mm10, height_mm10, orientation;
    vl::PageInfo info;
    bool operator==(const PaperSeen &other) const {
        return code == other.code && width_mm10 == other.width_mm10 && height_mm10 == other.height_mm10 &&
               orientation == other.orientation && info.paperWidth_units == other.info.paperWidth_units &&
               info.paperHeight_units == other.info.paperHeight_units &&
               info.offsetX_units == other.info.offsetX_units &&
               info.offsetY_units == other.info.offsetY_units;
    }
};

std::ostream &operator<<(std::ostream &out, const PaperSeen &paper) {
    return out << "paper " << paper.code << " " << paper.width_mm10 << " x " << paper.height_mm10
               << " orientation " << paper.orientation << ", " << paper.info.paperWidth_units << " x "
               << paper.info.paperHeight_units << " units, offset " << paper.info.offsetX_units;
}

PaperSeen PaperOf(const vl::TvlPage &page) {
    return {page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10, page.Orientation, page.Info};
}

class TemplatePrinter : public ::testing::Test, protected vl_test::ReportFixture {
protected:
    TemplatePrinter() : system_({EnvelopePrinter("Laser"), EnvelopePrinter("Office")}, kLaser) {
        vl::StartPrinterLayer(&system_);
    }

    // A template of one page with a line on it, saved while the printer at printerIndex was
    // current (the body names that printer); a password protects it when one is given.
    std::string WriteTemplate(const std::string &name, int printerIndex, bool useDefaultPrinter,
                              int paperCode, int width_mm10, int height_mm10, int orientation,
                              const std::string &password = "") {
        vl::GlobalPrinter->SelectPrinter(printerIndex);
        vl::TvlReport writer;
        writer.UseDefaultPrinter = useDefaultPrinter ? -1 : 0;
        vl::TvlPage *page = writer.Pages().Add();
        page->SetPaper(paperCode, width_mm10, height_mm10, vl::kDefaultBin, orientation);
        auto line = std::make_unique<vl::TvlLineView>();
        line->Name = "Line1";
        page->Add(std::move(line));
        writer.ReportInfo.Password = password;
        writer.ReportInfo.PasswordProtected = password.empty() ? 0 : 1;
        const std::string fileName = Path(name);
        writer.SaveToFile(fileName);
        return fileName;
    }
    std::string WriteBytes(const std::string &name, const std::vector<uint8_t> &bytes) {
        const std::string fileName = Path(name);
        rtl::WriteFileAtomically(fileName, bytes);
        return fileName;
    }
    static std::vector<uint8_t> FileBytes(const std::string &fileName) {
        rtl::TMemoryStream stream;
        stream.LoadFromFile(fileName);
        return stream.Bytes();
    }

    // The envelope as the launcher stores it: DL, landscape, for whichever printer is the default.
    std::string Envelope(int savedOn = kOffice) {
        return WriteTemplate("envelope.vlf", savedOn, true, 27, 2200, 1100, vl::kLandscape);
    }
    // A template stored for the virtual printer, on a custom sheet.
    std::string VirtualTemplate(const std::string &name, const std::string &password = "") {
        return WriteTemplate(name, kVirtual, false, 256, 1600, 1000, vl::kPortrait, password);
    }

    std::string Path(const std::string &name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    rtl::FakePrinterSystem system_;
    QTemporaryDir dir_;
};

// A template stored with "use the default printer" takes the system's default printer when it
// is read from a file, whichever printer it was saved on and whichever printer the template
// read before it (or the user) selected; the name in the body is kept for the report.
TEST_F(TemplatePrinter, AFileUsingTheDefaultPrinterTakesTheSystemsDefault) {
    const std::string envelope = Envelope(kOffice);
    struct Case {
        const char *what;
        int selectedBefore;
    };
    const Case cases[] = {{"after a template for the virtual printer", kVirtual},
                          {"after the office printer was chosen", kOffice},
                          {"on the default printer already", kLaser}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vl::TvlReport report;
        if (c.selectedBefore == kVirtual) {
            ASSERT_TRUE(report.LoadFromFile(VirtualTemplate("virtual.vlf")));
            ASSERT_TRUE(vl::GlobalPrinter->IsVirtual());
        } else {
            vl::GlobalPrinter->SelectPrinter(c.selectedBefore);
        }
        ASSERT_TRUE(report.LoadFromFile(envelope));
        EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), kLaser);
        EXPECT_EQ(report.PrinterName, "Office");
        const PaperSeen paper = PaperOf(*report.Pages().Page(0));
        EXPECT_EQ(paper.code, 27);
        EXPECT_EQ(paper.width_mm10, 2200);
        EXPECT_EQ(paper.height_mm10, 1100);
        EXPECT_GT(paper.info.offsetX_units, 0);
        EXPECT_TRUE(box.shown.empty());
    }
}

// Working copies in memory (preparation, page editing, the designer's undo) leave the printer
// the user chose; a template that names its printer selects it from a file and from a copy.
TEST_F(TemplatePrinter, OnlyFilesUsingTheDefaultPrinterSelectIt) {
    vl::TvlReport report;
    ASSERT_TRUE(report.LoadFromFile(Envelope()));
    vl::GlobalPrinter->SelectPrinter(kOffice);
    ASSERT_TRUE(vl_test::LoadTemplateBytes(report, vl_test::TemplateBytes(report)));
    EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), kOffice);

    const std::string forOffice = WriteTemplate("office.vlf", kOffice, false, 9, 2100, 2970, vl::kPortrait);
    vl::GlobalPrinter->SelectPrinter(kLaser);
    ASSERT_TRUE(vl_test::LoadTemplateBytes(report, FileBytes(forOffice)));
    EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), kOffice);
    vl::GlobalPrinter->SelectPrinter(kLaser);
    ASSERT_TRUE(report.LoadFromFile(forOffice));
    EXPECT_EQ(vl::GlobalPrinter->PrinterIndex(), kOffice);
}

// A read that is refused or fails after its body selected the virtual printer leaves the
// printer as it was: the envelope held before keeps its paper (not "Custom") and its page
// measures, and the printer keeps the envelope's paper and tray. A read that fails replaces
// the template by one empty page, on that same printer.
TEST_F(TemplatePrinter, ARefusedOrFailedReadLeavesThePrinterAsItWas) {
    const std::string envelope = Envelope();
    const std::vector<uint8_t> protectedBytes = FileBytes(VirtualTemplate("protected.vlf", "Secret"));
    const std::vector<uint8_t> plainBytes = FileBytes(VirtualTemplate("plain.vlf"));
    // Cut inside the trailer: the body (and its printer) was read; the trailer was not.
    const std::vector<uint8_t> cutTrailer(plainBytes.begin(), plainBytes.end() - 5);
    // Cut inside the first page record, right after the printer name.
    std::size_t firstPage = 5;
    while (firstPage < plainBytes.size() && plainBytes[firstPage] != 255) ++firstPage;
    ASSERT_LT(firstPage + 8, plainBytes.size());
    const std::vector<uint8_t> cutPage(plainBytes.begin(), plainBytes.begin() + firstPage + 8);

    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        std::optional<std::string> password;
        std::string message;
        bool envelopeKept;
    };
    const Case cases[] = {
        {"wrong password", protectedBytes, "secret",
         "The report is protected by a password and was not opened", true},
        {"cancelled password", protectedBytes, std::nullopt,
         "The report is protected by a password and was not opened", true},
        {"cut trailer", cutTrailer, std::nullopt, "Unsupported VLF format", false},
        {"cut page record", cutPage, std::nullopt, "Unsupported VLF format", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        AnswerPasswordWith(c.password);
        vl::TvlReport report;
        ASSERT_TRUE(report.LoadFromFile(envelope));
        vl::GlobalPrinter->SetPaper(27, 2200, 1100, 4, vl::kLandscape, true);
        const vl::TvlPrinterSetting printerBefore = vl::GlobalPrinter->Setting();
        const PaperSeen envelopePaper = PaperOf(*report.Pages().Page(0));
        ASSERT_EQ(printerBefore.printerIndex, kLaser);

        EXPECT_FALSE(report.LoadFromFile(WriteBytes("refused.vlf", c.bytes)));
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].text, c.message);
        EXPECT_EQ(vl::GlobalPrinter->Setting(), printerBefore);
        EXPECT_EQ(vl::GlobalPrinter->Device(), "Laser");
        ASSERT_EQ(report.Pages().Count(), 1);
        const vl::TvlPage &page = *report.Pages().Page(0);
        if (c.envelopeKept) {
            EXPECT_EQ(PaperOf(page), envelopePaper);
            EXPECT_EQ(page.Count(), 1);
        } else {
            EXPECT_EQ(page.Count(), 0);
            EXPECT_EQ(page.PaperSize, vl::DefaultPaperSize);
            EXPECT_GT(page.Info.offsetX_units, 0);
        }

        // The next template that uses the default printer prints on it, not on the virtual one.
        ASSERT_TRUE(report.LoadFromFile(envelope));
        EXPECT_FALSE(vl::GlobalPrinter->IsVirtual());
    }
}

}  // namespace
