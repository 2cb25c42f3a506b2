#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/printing/export_filter.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/progress/progress_form.h"
#include "engine/stream_helpers.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/prepared_objects.h"
#include "tests/support/fifo_guard.h"

// Opening a prepared report through the report: only regular files, and a long file inside the
// progress window, whose Cancel leaves the report as if nothing had been opened.
namespace vl_test {
namespace {

class PreparedOpenTest : public RunFixture {
protected:
    PreparedOpenTest() {
        EXPECT_TRUE(dir_.isValid());
        report_->ShowProgress = true;
    }

    std::string Path(const char *name) const { return QDir(dir_.path()).filePath(name).toStdString(); }

    // A file of `count` pages, each with one text: `text`, or "Page n" when it is empty. The
    // report keeps no pages.
    std::string WritePages(int count, const char *name = "pages.vlp", const std::string &text = "") {
        vl::TvlPage paper(9, 0, 0, vl::kDefaultBin, vl::kPortrait);
        vl::TvlEMFPages &pages = report_->EMFPages();
        for (int i = 0; i < count; ++i) {
            pages.Insert(pages.Count(), paper);
            AppendPreparedText(pages.PageRec(i), "Memo1", 40, 40, 300, 30,
                               text.empty() ? "Page " + std::to_string(i + 1) : text);
        }
        const std::string file = Path(name);
        report_->SavePrepared(file);
        pages.Clear();
        return file;
    }

    // The progress window comes up before the first page, as for a long file.
    static void WindowAtOnce() { vl::ProgressForm->StepsShowAfter = std::chrono::milliseconds(0); }

    QTemporaryDir dir_;
};

// A FIFO would block the open until a writer came; a folder would claim a size no file has.
TEST_F(PreparedOpenTest, AFifoOrAFolderIsRefusedAndThePagesStay) {
    WritePages(2);
    report_->LoadPrepared(Path("pages.vlp"));
    report_->PagesRebuildable = true;
    const std::string fifo = Path("pipe.vlp");
    ASSERT_TRUE(MakeFifo(fifo));
    for (const std::string &name : {fifo, dir_.path().toStdString()}) {
        SCOPED_TRACE(name);
        FifoHangGuard guard(fifo);
        try {
            report_->LoadPrepared(name);
            ADD_FAILURE() << "opened";
        } catch (const rtl::EFOpenError &error) {
            EXPECT_EQ(error.Message(), "Cannot open file \"" + name + "\"");
        }
        EXPECT_FALSE(guard.Released()) << "the open waited for a writer";
        EXPECT_EQ(report_->EMFPages().Count(), 2);
        EXPECT_TRUE(report_->PagesRebuildable);
    }
}

TEST_F(PreparedOpenTest, ALongOpenRunsInTheProgressWindowToItsEnd) {
    const std::string file = WritePages(3);
    WindowAtOnce();
    report_->PagesRebuildable = true;
    EXPECT_TRUE(report_->LoadPrepared(file));
    ASSERT_NE(progressWindow_, nullptr);
    EXPECT_EQ(progressWindow_->RunCount(), 1);
    EXPECT_EQ(progressWindow_->Text(vl::TvlProgressText::Caption), "Open report");
    EXPECT_EQ(progressWindow_->Label1History(),
              (std::vector<std::string>{"Processing page:  1 from 3", "Processing page:  2 from 3",
                                        "Processing page:  3 from 3"}));
    EXPECT_EQ(PageTexts(), (std::vector<std::string>{"Page 1", "Page 2", "Page 3"}));
    EXPECT_FALSE(report_->PagesRebuildable);
}

// Cancel between two pages: no pages, and the report's printer and flags as before the open.
TEST_F(PreparedOpenTest, CancelInTheProgressWindowLeavesNoPagesAndTheReportAsItWas) {
    const std::string file = WritePages(6);
    WindowAtOnce();
    CancelProgressOnEvent(2);
    report_->PagesRebuildable = true;
    report_->PrinterName = "Before";
    EXPECT_FALSE(report_->LoadPrepared(file));
    ASSERT_NE(progressWindow_, nullptr);
    EXPECT_EQ(progressWindow_->EventCount(), 2);  // two pages read, then Cancel
    EXPECT_EQ(report_->EMFPages().Count(), 0);
    EXPECT_TRUE(report_->PagesRebuildable);
    EXPECT_EQ(report_->PrinterName, "Before");
    EXPECT_FALSE(vl::ProgressForm->Running());

    // The next open is whole again (the window made for the first is used again).
    progressWindow_->CancelOnEvent = 0;
    EXPECT_TRUE(report_->LoadPrepared(file));
    EXPECT_EQ(report_->EMFPages().Count(), 6);
}

// The reader takes a page at a time from the file, whose size it learnt when it opened it. A
// file cut short meanwhile (another program rewriting it) gives a read error that names the
// page it was reading, as a file damaged from the start does; the pages are not kept.
TEST_F(PreparedOpenTest, AFileCutShortWhileItIsReadNamesThePage) {
    // Pages larger than the file's read buffer, so that the cut is met on the disk.
    const std::string file = WritePages(3, "long.vlp", std::string(30000, 'x'));

    // Where page 2's record and its page stream lie.
    rtl::TMemoryStream probe;
    probe.LoadFromFile(file);
    vl::ReadByte(probe);
    vl::ReadByte(probe);
    vl::ReadString(probe);
    ASSERT_EQ(vl::ReadInteger(probe), 3);
    const int64_t page2 = vl::ReadInteger(probe);
    probe.SetPosition(page2);
    const int64_t page3 = vl::ReadInteger(probe);
    const int64_t streamStart = page2 + 36;
    // Far enough into the page that what the file's buffer holds already ends before it.
    const int64_t cut = streamStart + 20000;
    ASSERT_LT(cut, page3);

    WindowAtOnce();
    EXPECT_TRUE(report_->LoadPrepared(file));  // makes the progress window
    ASSERT_NE(progressWindow_, nullptr);
    progressWindow_->OnEvent = [&](int event) {
        if (event == 1) {
            ASSERT_EQ(::truncate(file.c_str(), cut), 0);  // after page 1
        }
    };
    try {
        report_->LoadPrepared(file);
        ADD_FAILURE() << "read";
    } catch (const rtl::EReadError &error) {
        EXPECT_EQ(error.Message(), "Prepared report file: page 2 of 3: Stream read error at offset " +
                                       std::to_string(streamStart) + ": the page stream needs " +
                                       std::to_string(page3 - streamStart) + " bytes, only 20000 remain");
    }
    EXPECT_EQ(report_->EMFPages().Count(), 1);
    EXPECT_FALSE(vl::ProgressForm->Running());
}

// Without the window (ShowProgress off, or an OnProgress handler) the open is never stopped.
// The handler hears of the pages prepared, printed and exported, never of the pages of an open:
// a program that counts pages there counts what its report made and put out. (Printing, which
// tells the handler too, is shown with the preview's commands.)
TEST_F(PreparedOpenTest, AProgressHandlerHearsOfPreparingAndExportingButNotOfAnOpen) {
    vl::TvlPage &page = AddPage();
    AddBand(page, vl::btMasterData, "MasterData1", 100, 400, "5");
    AddMemo(page, "Row", 20, 100, 300, 20, "[LINE#]");
    WindowAtOnce();
    std::vector<int> told;
    report_->OnProgress = [&told](int n) { told.push_back(n); };

    ASSERT_TRUE(report_->PrepareReport());
    const int pageCount = report_->EMFPages().Count();
    ASSERT_GT(pageCount, 1);
    EXPECT_FALSE(told.empty()) << "preparing";
    const std::string file = Path("prepared.vlp");
    report_->SavePrepared(file);

    told.clear();
    EXPECT_TRUE(report_->LoadPrepared(file));
    EXPECT_EQ(report_->EMFPages().Count(), pageCount);
    EXPECT_EQ(told, std::vector<int>{}) << "opening";

    std::vector<int> everyPage;
    for (int i = 1; i <= pageCount; ++i) everyPage.push_back(i);
    vl::TvlExportFilter filter;
    vl::ExportPreparedPages(*report_, filter, Path("export.txt"));
    EXPECT_EQ(told, everyPage) << "exporting";
    EXPECT_EQ(progressWindow_, nullptr);  // the handler keeps every window away

    report_->OnProgress = nullptr;
    report_->ShowProgress = false;
    told.clear();
    EXPECT_TRUE(report_->LoadPrepared(file));
    EXPECT_EQ(report_->EMFPages().Count(), pageCount);
    EXPECT_EQ(progressWindow_, nullptr);
}

}  // namespace
}  // namespace vl_test
