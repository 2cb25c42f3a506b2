/*
 * Tests the report component: its defaults, Clear, object lookup, printer choice, the designer
 * hook, the dataset and progress links, template files with a description and a picture, paths
 * with backslashes, the XML export and a refused picture. Every test runs on ReportFixture. The
 * fixture swaps in a fake print system and a recording message box. It also restores MasterReport,
 * DesignerFormClass, ReportLinks and the other engine globals it saved, so the tests that set them
 * leave nothing behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/line_view.h"
#include "platform/exceptions.h"
#include "tests/engine/report/report_test_support.h"

namespace {

// Gives each test in this file the fixture's fake printers, its recording message box and the
// engine globals it restores.
class ReportComponent : public ::testing::Test, protected vl_test::ReportFixture {};

// What a designer saw while the report showed it.
struct DesignerVisit {
    // How often ShowModal ran; RunDesigner is expected to show the designer once.
    int shows = 0;
    // The flag the designer factory was called with.
    bool firstInstance = false;
    // Whether vl::ActiveDesigner pointed at this designer while it was shown.
    bool active = false;
    // vl::ApplicationHelpFile as it was during ShowModal, to see the switch RunDesigner makes and
    // undoes.
    std::string helpFile;
};

// A designer that writes what it sees into a DesignerVisit owned by the test, which outlives it.
class RecordingDesigner : public vl_test::FakeDesigner {
public:
    explicit RecordingDesigner(DesignerVisit &visit) : visit_(visit) {}
    int ShowModal() override {
        ++visit_.shows;
        visit_.active = vl::ActiveDesigner == this;
        visit_.helpFile = vl::ApplicationHelpFile;
        // An arbitrary result, checked to come back unchanged from RunDesigner.
        return 7;
    }

private:
    DesignerVisit &visit_;
};

TEST_F(ReportComponent, StartsEmptyWithTheDefaults) {
    vl::TvlReport report;
    EXPECT_EQ(report.Pages().Count(), 0);
    EXPECT_EQ(report.TemplateFileName, "Untitled");
    EXPECT_EQ(report.DefaultCopies, 1);
    EXPECT_TRUE(report.DefaultCollate);
    EXPECT_TRUE(report.ShowProgress);
    EXPECT_TRUE(report.ModalPreview);
    EXPECT_TRUE(report.ModifyPrepared);
    EXPECT_TRUE(report.PrintIfEmpty);
    EXPECT_TRUE(report.ShowPrintDialog);
    EXPECT_FALSE(report.RebuildPrinter);
    EXPECT_FALSE(report.StoreInDFM);
    EXPECT_EQ(report.InitialZoom, vl::pzDefault);
    EXPECT_EQ(report.ReportType, vl::rtSimple);
    EXPECT_EQ(report.PreviewButtons, 0x7F);  // pbZoom to pbExit
    // pbPageSetup's bit lies outside 0x7F, so a new report's preview has no page setup button.
    EXPECT_EQ(report.PreviewButtons & vl::PreviewButtonBit(vl::pbPageSetup), 0);
    EXPECT_EQ(report.ReportInfo.GeneratorVersion, 88);
    EXPECT_EQ(report.ReportInfo.PasswordProtected, 0);
    // A new report starts with its two dates equal.
    EXPECT_EQ(report.ReportInfo.CreateDate, report.ReportInfo.LastChange);
}

TEST_F(ReportComponent, ClearEmptiesTheTemplateAndKeepsThePrinterSettings) {
    vl::TvlReport report;
    report.Pages().Add();
    report.Dictionary().VariableList.SetValue("V", "1");
    report.TwoPass = -1;
    report.UseDefaultPrinter = -1;
    report.PrinterName = "Laser";
    report.ReportInfo.GeneratorVersion = 70;
    report.ReportInfo.Password = "x";
    report.ReportInfo.PasswordProtected = 1;
    report.ReportInfo.Author = "a";
    // Clear drops the pages, the dictionary entries, TwoPass, the author and the password fields,
    // but UseDefaultPrinter, PrinterName and GeneratorVersion survive, as the checks below show.
    report.Clear();
    EXPECT_EQ(report.Pages().Count(), 0);
    EXPECT_EQ(report.Dictionary().VariableList.Count(), 0);
    EXPECT_EQ(report.TwoPass, 0);
    EXPECT_EQ(report.UseDefaultPrinter, -1);
    EXPECT_EQ(report.PrinterName, "Laser");
    EXPECT_EQ(report.ReportInfo.GeneratorVersion, 70);
    EXPECT_EQ(report.ReportInfo.Password, "");
    EXPECT_EQ(report.ReportInfo.PasswordProtected, 0);
    EXPECT_EQ(report.ReportInfo.Author, "");
}

TEST_F(ReportComponent, FindObjectTakesTheFirstPageThatHasTheName) {
    vl::TvlReport report;
    report.Pages().Add();
    for (int i = 0; i < 2; ++i) {
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = "Memo5";
        report.Pages().Add()->Add(std::move(memo));
    }
    // The lookup ignores case. Page 0 is empty, so the object found is the one on page 1, even
    // though page 2 holds the same name.
    EXPECT_EQ(report.FindObject("memo5"), report.Pages().Page(1)->Object(0));
    EXPECT_EQ(report.FindObject("Memo6"), nullptr);

    // With this report as the master report, its names and pages are what MakeUniqueName and
    // PageLinks consult below.
    vl::MasterReport = &report;
    auto fresh = std::make_unique<vl::TvlMemoView>();
    fresh->MakeUniqueName();
    // Memo5 is taken on two pages and Memo1 on none, so the expected fresh name is Memo1.
    EXPECT_EQ(fresh->Name, "Memo1");  // names of the master report are taken
    report.Pages().Page(0)->Name = "Page1";
    EXPECT_TRUE(vl::PageLinks.PageNameInUse("Page1"));
    EXPECT_FALSE(vl::PageLinks.PageNameInUse("Page2"));
}

TEST_F(ReportComponent, PrinterNamesAreRememberedAndSelectedUnlessTheDefaultIsUsed) {
    vl::TvlReport report;
    // The name is matched without regard to case.
    report.SelectPrinterByName("virtual PRINTER");
    EXPECT_TRUE(vl::GlobalPrinter->IsVirtual());
    // An unknown name changes no selection but is still stored in PrinterName.
    report.SelectPrinterByName("No such printer");
    EXPECT_TRUE(vl::GlobalPrinter->IsVirtual());
    EXPECT_EQ(report.PrinterName, "No such printer");
    // With the default printer in use, a name is only remembered: the virtual printer stays
    // selected even though Laser exists.
    report.UseDefaultPrinter = -1;
    report.SelectPrinterByName("Laser");
    EXPECT_TRUE(vl::GlobalPrinter->IsVirtual());
    EXPECT_EQ(report.PrinterName, "Laser");
}

TEST_F(ReportComponent, RunDesignerWithoutADesignerAddsAPageAndCancels) {
    vl::DesignerFormClass = nullptr;
    vl::ApplicationHelpFile = "program.help";
    vl::TvlReport report;
    // With no designer factory, RunDesigner returns mrCancel, but the empty report has first been
    // given one page and made the master report; the help file is left as it was.
    EXPECT_EQ(report.RunDesigner(), vl::mrCancel);
    EXPECT_EQ(report.Pages().Count(), 1);
    EXPECT_EQ(vl::MasterReport, &report);
    EXPECT_EQ(vl::ApplicationHelpFile, "program.help");
}

TEST_F(ReportComponent, RunDesignerShowsTheRegisteredDesignerWithItsHelpFile) {
    DesignerVisit visit;
    const vl::TvlReport *edited = nullptr;
    // The factory receives the report to edit and whether this is the first designer instance; the
    // test keeps both.
    vl::DesignerFormClass = [&visit, &edited](vl::TvlReport &given, bool firstInstance) {
        edited = &given;
        visit.firstInstance = firstInstance;
        return std::make_unique<RecordingDesigner>(visit);
    };
    vl::ApplicationHelpFile = "program.help";
    vl::TvlReport report;
    report.Pages().Add();
    EXPECT_EQ(report.RunDesigner(), 7);
    EXPECT_EQ(visit.shows, 1);
    EXPECT_EQ(edited, &report) << "the designer is built on the report that runs it";
    EXPECT_TRUE(visit.firstInstance);
    EXPECT_TRUE(visit.active);
    // During ShowModal the help file is the designer's own; afterwards the program's name returns
    // and ActiveDesigner is cleared.
    EXPECT_EQ(visit.helpFile, "DAzede.duv");
    EXPECT_EQ(vl::ActiveDesigner, nullptr);
    EXPECT_EQ(vl::ApplicationHelpFile, "program.help");
    // The report already had a page, so RunDesigner adds none.
    EXPECT_EQ(report.Pages().Count(), 1);
}

TEST_F(ReportComponent, AFreedDatasetIsForgotten) {
    vl::TvlReport report;
    auto dataset = std::make_unique<vl::TvlDataset>();
    report.SetDataset(dataset.get());
    EXPECT_EQ(report.Dataset(), dataset.get());
    // Resetting the unique_ptr frees the dataset; the report then answers nullptr for it.
    dataset.reset();
    EXPECT_EQ(report.Dataset(), nullptr);
}

TEST_F(ReportComponent, ProgressGoesToTheHandlerWhenOneIsAssigned) {
    vl::TvlReport report;
    std::vector<int> seen;
    // Each ShowProgressText call hands its number to OnProgress, in call order.
    report.OnProgress = [&](int n) { seen.push_back(n); };
    report.ShowProgressText(3);
    report.ShowProgressText(4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST_F(ReportComponent, TemplateFilesKeepDescriptionPictureAndBody) {
    const std::string fileName = testing::TempDir() + "with picture.vlt";
    vl::TvlReport report;
    report.Pages().Add()->Name = "Envelope";
    auto line = std::make_unique<vl::TvlLineView>();
    line->Name = "Line1";
    report.Pages().Page(0)->Add(std::move(line));
    rtl::TStringList description;
    // SetText splits at CRLF; Text() later returns lines that each end in CRLF, as the "kept\r\n"
    // check shows.
    description.SetText("DL envelope\r\nwith a window");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    report.SaveTemplateFile(fileName, description, picture);

    vl::TvlReport other;
    other.Pages().Add();
    rtl::TStringList readDescription;
    QImage readPicture;
    // With false, only the description and the picture are read; the pages of other stay as they
    // were.
    other.LoadTemplateFile(fileName, readDescription, false, readPicture);
    EXPECT_EQ(readDescription.Text(), description.Text());
    ASSERT_EQ(readPicture.size(), QSize(3, 2));
    EXPECT_EQ(readPicture.pixelColor(2, 1), QColor(10, 20, 30));
    EXPECT_EQ(other.Pages().Page(0)->Name, "");  // the template itself is not touched

    rtl::TStringList untouched;
    untouched.SetText("kept");
    QImage untouchedPicture(1, 1, QImage::Format_RGB32);
    // With true, the body replaces the pages, and the description and picture arguments keep what
    // the caller put in them.
    other.LoadTemplateFile(fileName, untouched, true, untouchedPicture);
    EXPECT_EQ(untouched.Text(), "kept\r\n");
    EXPECT_EQ(untouchedPicture.size(), QSize(1, 1));
    ASSERT_EQ(other.Pages().Count(), 1);
    EXPECT_EQ(other.Pages().Page(0)->Name, "Envelope");
    ASSERT_EQ(other.Pages().Page(0)->Count(), 1);
    EXPECT_EQ(other.Pages().Page(0)->Object(0)->Name, "Line1");
    // Neither read needed a message box.
    EXPECT_TRUE(box.shown.empty());

    // A null picture is saved as none and read back as a null QImage.
    report.SaveTemplateFile(fileName, description, QImage());
    other.LoadTemplateFile(fileName, readDescription, false, readPicture);
    EXPECT_TRUE(readPicture.isNull());
    std::filesystem::remove(fileName);
}

TEST_F(ReportComponent, FileNamesWithBackslashesFindTheirFolder) {
    const std::string folder = testing::TempDir() + "Vlf";
    std::filesystem::create_directories(folder);
    // The backslash works as a folder separator: the file lands inside Vlf.
    const std::string name = testing::TempDir() + "Vlf\\1.vlf";
    vl::TvlReport report;
    report.Pages().Add()->Name = "Envelope";
    report.SaveToFile(name);
    EXPECT_TRUE(std::filesystem::exists(folder + "/1.vlf"));

    vl::TvlReport loaded;
    ASSERT_TRUE(loaded.LoadFromFile(name));
    // TemplateFileName keeps the name as it was given, backslash included.
    EXPECT_EQ(loaded.TemplateFileName, name);
    EXPECT_EQ(loaded.Pages().Page(0)->Name, "Envelope");
    std::filesystem::remove_all(folder);
}

TEST_F(ReportComponent, TheXmlExportGoesThroughTheTemplateWriterIntoAVl3File) {
    const std::string base = testing::TempDir() + "export";
    bool modeWhileWriting = false;
    // The hook stands in for the XML writer: it records the report's mode while writing and throws
    // for the title "fail".
    vl::ReportLinks.WriteXmlTemplate = [&](vl::TvlReport &report, rtl::TStream &stream) {
        modeWhileWriting = report.XmlExportMode;
        if (report.Title == "fail") throw rtl::EWriteError("export failed");
        stream.WriteBuffer("<x/>", 4);
    };
    vl::TvlReport report;
    report.Pages().Add();
    // The .vlf extension is replaced, so the bytes land in export.vl3.
    report.SaveToVl3File(base + ".vlf");
    EXPECT_TRUE(modeWhileWriting);
    EXPECT_FALSE(report.XmlExportMode);
    rtl::TMemoryStream written;
    written.LoadFromFile(base + ".vl3");
    EXPECT_EQ(written.Bytes(), (std::vector<uint8_t>{'<', 'x', '/', '>'}));
    std::filesystem::remove(base + ".vl3");

    report.Title = "fail";
    // Given a base without an extension, the failure reaches the caller, XmlExportMode is reset
    // and no .vl3 file remains.
    EXPECT_THROW(report.SaveToVl3File(base), rtl::EWriteError);
    EXPECT_FALSE(report.XmlExportMode);
    EXPECT_FALSE(std::filesystem::exists(base + ".vl3"));
}

TEST_F(ReportComponent, ATemplateFileWithABrokenPictureIsRefused) {
    const std::string fileName = testing::TempDir() + "broken picture.vlt";
    vl_test::Bytes b;
    // A description memo, then a picture section whose bytes do not form a readable picture; the
    // read must throw EReadError rather than return.
    b.memo({"x"}).i32(0).u8(1).raw("BM").i32(1000000).i32(0).i32(0);
    rtl::WriteFileAtomically(fileName, b.data);
    vl::TvlReport report;
    rtl::TStringList description;
    QImage picture;
    EXPECT_THROW(report.LoadTemplateFile(fileName, description, false, picture), rtl::EReadError);
    std::filesystem::remove(fileName);
}

}  // namespace
