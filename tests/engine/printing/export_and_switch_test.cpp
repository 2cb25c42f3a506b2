#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <string>
#include <system_error>

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printing/export_filter.h"
#include "engine/printing/switch_printer.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "engine/view/view.h"
#include "platform/exceptions.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/stream.h"
#include "tests/support/ordinary_user.h"

namespace vl {
namespace {

rtl::FakePrinter Printer(const std::string &name, int dpi) {
    rtl::FakePrinter printer;
    printer.name = name;
    printer.papers = {{9, "A4", 2100, 2970}, {27, "Envelope DL", 1100, 2200}};
    printer.dpi = dpi;
    printer.marginX_px = printer.marginY_px = dpi / 6;
    return printer;
}

// Writes what the engine asks of it into its log, and one line per object into the file.
class RecordingFilter : public TvlExportFilter {
public:
    int ShowModal() override {
        log.push_back("options");
        return optionsResult;
    }
    void OnBeginDoc() override { log.push_back("begin doc"); }
    void OnEndDoc() override {
        log.push_back("end doc");
        if (failAtEnd) throw rtl::EWriteError("Disk full");
    }
    void OnBeginPage() override { log.push_back("begin page"); }
    void OnEndPage() override { log.push_back("end page"); }
    void OnData(TvlView &view, int x_units, int y_units) override {
        log.push_back(view.Name + " at " + std::to_string(x_units) + "," + std::to_string(y_units));
        const std::string line = view.Name + "\n";
        Stream->WriteBuffer(line.data(), line.size());
    }
    std::vector<std::string> log;
    int optionsResult = 1;
    bool failAtEnd = false;  // every page written, the filter fails
};

// Writes a header it can fill in only at the end: a placeholder first, then a line per object
// padded past what the stream buffers, then it reads the placeholder back and puts the count
// of objects and the length of the body in its place.
class HeaderFilter : public TvlExportFilter {
public:
    static constexpr std::size_t kPadding = 40000;

    void OnBeginDoc() override { Stream->WriteBuffer("????????", 8); }
    void OnData(TvlView &view, int, int) override {
        ++objects;
        const std::string line = view.Name + std::string(kPadding, '.') + "\n";
        Stream->WriteBuffer(line.data(), line.size());
    }
    void OnEndDoc() override {
        const int64_t end = Stream->Position();
        Stream->SetPosition(0);
        readBack.resize(8);
        Stream->ReadBuffer(readBack.data(), readBack.size());
        const std::string body = std::to_string(end - 8);
        const std::string header = std::to_string(objects) + std::string(8 - 1 - body.size(), ' ') + body;
        Stream->SetPosition(0);
        Stream->WriteBuffer(header.data(), header.size());
        Stream->SetPosition(end);
    }
    int objects = 0;
    std::string readBack;
};

class RecordingBox : public TvlMessageBox {
public:
    int Show(const std::string &text, const std::string &caption, uint32_t) override {
        shown.push_back(caption + ": " + text);
        return idOk;
    }
    std::vector<std::string> shown;
};

class ExportAndSwitchTest : public ::testing::Test {
protected:
    ExportAndSwitchTest() : system_({Printer("Laser", 600), Printer("Inkjet", 300)}) {
        StartPrinterLayer(&system_);
        previousBox_ = SetMessageBox(&box_);
        report_.ShowProgress = false;
    }
    ~ExportAndSwitchTest() override {
        SetMessageBox(previousBox_);
        StopPrinterLayer();
        MasterReport = CurrentReport = nullptr;
    }

    void AddPage(const std::string &objectName) {
        TvlPage page(9, 0, 0, kDefaultBin, kPortrait);
        TvlEMFPages &pages = report_.EMFPages();
        pages.Insert(pages.Count(), page);
        PreparedPageRec &rec = pages.PageRec(pages.Count() - 1);
        TvlMemoView view;
        view.Name = objectName;
        view.SetBounds(20, 30, 200, 20);
        view.RecordMode = rmPrepared;
        view.EvaluatedLines.Add("text");
        rec.Objects.Seek(0, rtl::SeekOrigin::End);
        WriteByte(rec.Objects, view.TypeCode);
        view.SaveToStream(rec.Objects);
    }

    std::string Path(const char *name) const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }

    rtl::FakePrinterSystem system_;
    TvlReport report_;
    RecordingBox box_;
    QTemporaryDir dir_;

private:
    TvlMessageBox *previousBox_ = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(ExportAndSwitchTest, ExportHandsEveryObjectToTheFilterPageByPage) {
    AddPage("First");
    AddPage("Second");
    RecordingFilter filter;
    std::string after;
    filter.OnAfterExport = [&](const std::string &name) { after = name; };
    ExportPreparedPages(report_, filter, Path("out.txt"));
    EXPECT_EQ(filter.log, (Log{"options", "begin doc", "begin page", "First at 20,30", "end page",
                               "begin page", "Second at 20,30", "end page", "end doc"}));
    EXPECT_EQ(after, Path("out.txt"));
    QFile file(QString::fromStdString(Path("out.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("First\nSecond\n"));
    EXPECT_EQ(report_.ActiveFilter, nullptr);
    EXPECT_EQ(filter.Stream, nullptr);
}

TEST_F(ExportAndSwitchTest, ARefusedExportWritesNoFile) {
    AddPage("Only");
    RecordingFilter cancelled;
    cancelled.optionsResult = 2;
    ExportPreparedPages(report_, cancelled, Path("cancelled.txt"));
    EXPECT_EQ(cancelled.log, Log{"options"});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("cancelled.txt"))));

    RecordingFilter stopped;
    stopped.OnBeforeExport = [](std::string &, bool &continueExport) { continueExport = false; };
    ExportPreparedPages(report_, stopped, Path("stopped.txt"));
    EXPECT_TRUE(stopped.log.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("stopped.txt"))));

    RecordingFilter renamed;
    renamed.OnBeforeExport = [this](std::string &name, bool &) { name = Path("renamed.txt"); };
    ExportPreparedPages(report_, renamed, Path("first.txt"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("renamed.txt"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("first.txt"))));
}

// An export is saved as every other file: it replaces an existing file only when it is whole,
// and a filter that fails half-way leaves the old file as it was, with no temporary file beside.
TEST_F(ExportAndSwitchTest, AnExportReplacesAFileOnlyWhenItIsWhole) {
    AddPage("First");
    AddPage("Second");
    const QString path = QString::fromStdString(Path("out.txt"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and longer export of the same pages\n");
    }
    RecordingFilter filter;
    ExportPreparedPages(report_, filter, Path("out.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("First\nSecond\n"));
    file.close();

    RecordingFilter failing;
    failing.OnAfterExport = [](const std::string &) { ADD_FAILURE() << "told of a failed export"; };
    failing.failAtEnd = true;
    EXPECT_THROW(ExportPreparedPages(report_, failing, Path("out.txt")), rtl::EWriteError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("First\nSecond\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    EXPECT_EQ(failing.Stream, nullptr);
}

// A filter reads back what it wrote through its stream, as a format with a header of lengths
// needs: the placeholder comes back and the patched header is what the file holds.
TEST_F(ExportAndSwitchTest, AFilterReadsBackWhatItWroteAndPatchesItsHeader) {
    AddPage("First");
    AddPage("Second");
    HeaderFilter filter;
    ExportPreparedPages(report_, filter, Path("patched.txt"));
    EXPECT_EQ(filter.readBack, "????????");
    const std::string padding(HeaderFilter::kPadding, '.');
    const std::string body = "First" + padding + "\nSecond" + padding + "\n";
    ASSERT_EQ(body.size(), 80013u);
    QFile file(QString::fromStdString(Path("patched.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "2  80013" + body);
}

// A file the user may not write is refused as a save refuses it, before the filter begins, and
// stays byte for byte. Root may write it, so as root the export runs in a child that has become
// an ordinary user.
TEST_F(ExportAndSwitchTest, AnExportOntoAFileTheUserMayNotWriteIsRefused) {
    AddPage("Only");
    const std::string target = Path("protected.txt");
    {
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0777), 0);
        ASSERT_EQ(::chown(target.c_str(), vl_test::kOrdinaryUser, vl_test::kOrdinaryGroup), 0);
    }
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);

    // What the export gave: the error's text and what the filter was asked, or "written".
    const auto exportAsUser = [&] {
        RecordingFilter filter;
        try {
            ExportPreparedPages(report_, filter, target);
        } catch (const rtl::EFOpenError &error) {
            std::string answer = error.what();
            for (const std::string &step : filter.log) answer += "; " + step;
            return answer;
        }
        return std::string("written");
    };
    const std::string answer =
        root ? vl_test::RunAsUser(vl_test::kOrdinaryUser, vl_test::kOrdinaryGroup, exportAsUser)
             : exportAsUser();
    EXPECT_EQ(answer, "Cannot create file \"" + target + "\": " + std::generic_category().message(EACCES) +
                          "; options");
    QFile file(QString::fromStdString(target));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"protected.txt"});
}

TEST_F(ExportAndSwitchTest, SwitchingPrinterSetsThePagesUpForTheNewOne) {
    report_.Pages().Add(std::make_unique<TvlPage>(9, 0, 0, kDefaultBin, kPortrait));
    TvlPage &page = *report_.Pages().Page(0);
    const PageInfo before = page.Info;
    EXPECT_TRUE(SwitchPrinter(report_, 0, 1));
    EXPECT_EQ(report_.PrinterName, "Inkjet");
    EXPECT_EQ(GlobalPrinter->PrinterIndex(), 1);
    // A4 is 4961 pixels wide at 600 dpi and 2480 at 300 dpi.
    EXPECT_EQ(before.devicePaperWidth_px, 4961);
    EXPECT_EQ(page.Info.devicePaperWidth_px, 2480);

    EXPECT_FALSE(SwitchPrinter(report_, 1, 7));
    EXPECT_EQ(box_.shown, Log{"Error: Printer selected is not valid"});
    EXPECT_EQ(GlobalPrinter->PrinterIndex(), 1);
    EXPECT_EQ(report_.PrinterName, "Inkjet");
}

}  // namespace
}  // namespace vl
