#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/prepared/prepared_pages.h"
#include "engine/printing/export_filter.h"
#include "engine/progress/headless_dialogs.h"
#include "engine/stream_helpers.h"
#include "platform/exceptions.h"
#include "platform/stream.h"
#include "tests/engine/run/run_fixture.h"
#include "tests/engine/support/prepared_objects.h"
#include "tests/support/fifo_guard.h"

// Opening a prepared report through the report: only regular files, read a page at a time to
// the end, with no progress window.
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

// An open runs to its end: no progress window comes up, also when the report shows its
// progress (the headless window would press Cancel at its first chance).
TEST_F(PreparedOpenTest, AnOpenRunsToItsEndWithNoProgressWindow) {
    const std::string file = WritePages(6);
    CancelProgressOnEvent(1);
    report_->PagesRebuildable = true;
    report_->LoadPrepared(file);
    EXPECT_EQ(progressWindow_, nullptr);
    EXPECT_EQ(PageTexts(),
              (std::vector<std::string>{"Page 1", "Page 2", "Page 3", "Page 4", "Page 5", "Page 6"}));
    EXPECT_FALSE(report_->PagesRebuildable);
    EXPECT_TRUE(box.shown.empty());
}

// The reader takes a page at a time from the file, whose size it learnt when it opened it. A
// file cut short meanwhile (another program rewriting it) gives a read error that names the
// page it was reading, as a file damaged from the start does; the pages before it stay.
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

    rtl::TFileStream stream(file, rtl::FileMode::OpenRead);
    vl::TvlPreparedLoad load(report_->EMFPages(), stream);
    ASSERT_TRUE(load.ReadNext());
    ASSERT_EQ(::truncate(file.c_str(), cut), 0);  // after page 1
    try {
        load.ReadNext();
        ADD_FAILURE() << "read";
    } catch (const rtl::EReadError &error) {
        EXPECT_EQ(error.Message(), "Prepared report file: page 2 of 3: Stream read error at offset " +
                                       std::to_string(streamStart) + ": the page stream needs " +
                                       std::to_string(page3 - streamStart) + " bytes, only 20000 remain");
    }
    EXPECT_EQ(report_->EMFPages().Count(), 1);
}

// The handler hears of the pages prepared, printed and exported, never of the pages of an open:
// a program that counts pages there counts what its report made and put out. (Printing, which
// tells the handler too, is shown with the preview's commands.)
TEST_F(PreparedOpenTest, AProgressHandlerHearsOfPreparingAndExportingButNotOfAnOpen) {
    vl::TvlPage &page = AddPage();
    AddBand(page, vl::btMasterData, "MasterData1", 100, 400, "5");
    AddMemo(page, "Row", 20, 100, 300, 20, "[LINE#]");
    std::vector<int> told;
    report_->OnProgress = [&told](int n) { told.push_back(n); };

    ASSERT_TRUE(report_->PrepareReport());
    const int pageCount = report_->EMFPages().Count();
    ASSERT_GT(pageCount, 1);
    EXPECT_FALSE(told.empty()) << "preparing";
    const std::string file = Path("prepared.vlp");
    report_->SavePrepared(file);

    told.clear();
    report_->LoadPrepared(file);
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
    report_->LoadPrepared(file);
    EXPECT_EQ(report_->EMFPages().Count(), pageCount);
    EXPECT_EQ(progressWindow_, nullptr);
}

}  // namespace
}  // namespace vl_test
