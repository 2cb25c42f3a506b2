/*
 * Tests of the preview window's file commands: saving and loading prepared pages, removing and
 * adding pages, and saving through an export filter. Each test fills the report with AddPage and
 * then calls OpenWindow. Because OpenWindow takes the pages, the report's own list is empty
 * afterwards and the pages live in HeldPages. The tests replace the SaveFile and OpenFile dialogs
 * in PreviewDialogs with stubs and call the button handlers directly. The recording message box
 * keeps every question and error as "caption: text", so a test can count them and compare their
 * wording.
 */
#include <QFile>
#include <QLabel>

#include "engine/printing/export_filter.h"
#include "engine/registration.h"
#include "engine/view/view.h"
#include "tests/preview/commands/commands_test_support.h"
#include "tests/support/fifo_guard.h"

namespace vl_test {
namespace {

using FileCommandsTest = CommandsTest;

// Three pages go out and come back, and two bad loads are tried between them. The SaveFile stub
// records each file type offered, checks that the report file type (index 1) is preselected, and
// answers with a .txt name, which the save is expected to replace with .vlp.
TEST_F(FileCommandsTest, SavedPagesOpenAgainAndABrokenFileKeepsThePagesOnScreen) {
    AddPage({"First"});
    AddPage({"Second"});
    AddPage({"Third"});
    vl::TvlPreviewForm &form = OpenWindow();
    std::vector<QString> offered;
    vl::PreviewDialogs().SaveFile = [&](QWidget *, const std::vector<vl::TvlFileType> &types,
                                        int &typeIndex) {
        for (const vl::TvlFileType &type : types) offered.push_back(type.Description);
        EXPECT_EQ(typeIndex, 1);
        return TempPath("letters.txt");
    };
    form.SaveBtnClick();
    EXPECT_EQ(offered, std::vector<QString>{"Report file (*.vlp)"});
    // Another extension is replaced; the window keeps its pages.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(TempPath("letters.vlp"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TempPath("letters.txt"))));
    ASSERT_NE(form.HeldPages(), nullptr);
    // Three held pages but none in the report: after a save, the pages stay with the window, not
    // the report.
    EXPECT_EQ(form.HeldPages()->Count(), 3);
    EXPECT_EQ(report_.EMFPages().Count(), 0);

    // The default answer idYes lets the removal go through, which records one question.
    // PagesRebuildable is set just before the load, so the test can see the load clear it.
    form.DelPageBtnClick();
    ASSERT_EQ(form.HeldPages()->Count(), 2);
    form.PgDownClick();
    report_.PagesRebuildable = true;
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) {
        return TempPath("letters.vlp");
    };
    form.LoadBtnClick();
    // One message in all means the load from file asked nothing, even though the pages on screen
    // had just been edited.
    EXPECT_TRUE(box_.shown.size() == 1) << "only the removal was asked";
    ASSERT_NE(form.HeldPages(), nullptr);
    // The load puts back the three saved pages, shows page 1 and resets the counter to "Page 1/3".
    EXPECT_EQ(form.HeldPages()->Count(), 3);
    EXPECT_EQ(form.CurrentPageNo(), 1);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/3");
    EXPECT_FALSE(report_.PagesRebuildable);  // pages from a file are never prepared again

    QFile broken(QString::fromStdString(TempPath("broken.vlp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The length is passed explicitly because the data holds zero bytes; the write overload
    // without a length would stop at the first one.
    broken.write("\x19\x02\x00\x00\x00garbage", 12);
    broken.close();
    // The pointer is kept so the test can check that a failed load leaves the very same page list
    // in place, not just one with the same count.
    vl::TvlEMFPages *onScreen = form.HeldPages();
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) {
        return TempPath("broken.vlp");
    };
    form.LoadBtnClick();
    ASSERT_EQ(box_.shown.size(), 2u);
    // Plain words naming the file first, the reader's detail after them.
    EXPECT_EQ(
        box_.shown.back().rfind("Error: “broken.vlp” is not a prepared report, or it is damaged.\n\n", 0), 0u)
        << box_.shown.back();
    // The message must be longer than its plain first part, so some detail follows the blank line.
    EXPECT_GT(box_.shown.back().size(),
              std::string("Error: “broken.vlp” is not a prepared report, or it is damaged.\n\n").size());
    EXPECT_EQ(form.HeldPages(), onScreen);
    EXPECT_EQ(form.HeldPages()->Count(), 3);
    EXPECT_EQ(report_.EMFPages().Count(), 0);

    // A file that is not there: the same.
    vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) {
        // A path with no file behind it gets the "cannot be opened" wording rather than the
        // "damaged" one.
        return TempPath("missing.vlp");
    };
    form.LoadBtnClick();
    ASSERT_EQ(box_.shown.size(), 3u);
    EXPECT_EQ(box_.shown.back().rfind("Error: “missing.vlp” cannot be opened: it is missing, it is no file, "
                                      "or you may not read it.\n\n",
                                      0),
              0u)
        << box_.shown.back();
    EXPECT_EQ(form.HeldPages(), onScreen);
}

// A FIFO would hang the window waiting for a writer, a folder ran out of memory: both are
// refused as files that cannot be opened, and the pages on screen stay.
TEST_F(FileCommandsTest, AFifoOrAFolderIsRefusedAndThePagesStayOnScreen) {
    AddPage({"First"});
    AddPage({"Second"});
    vl::TvlPreviewForm &form = OpenWindow();
    vl::TvlEMFPages *onScreen = form.HeldPages();
    const std::string fifo = TempPath("pipe.vlp");
    // The FIFO is created beside the folder in the temporary directory and goes away with it.
    ASSERT_TRUE(MakeFifo(fifo));
    const std::string folder = TempPath("folder.vlp");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    // The box is cleared each round so that a count of one refers to this load alone. The stub
    // captures name by reference, which stays valid through LoadBtnClick.
    for (const std::string &name : {fifo, folder}) {
        SCOPED_TRACE(name);
        box_.shown.clear();
        vl::PreviewDialogs().OpenFile = [&](QWidget *, const std::vector<vl::TvlFileType> &) { return name; };
        FifoHangGuard guard(fifo);
        form.LoadBtnClick();
        EXPECT_FALSE(guard.Released()) << "the open waited for a writer";
        // For example, ".../pipe.vlp" yields "pipe.vlp", the name quoted in the first part of the
        // message.
        const std::string shortName = name.substr(name.find_last_of('/') + 1);
        ASSERT_EQ(box_.shown.size(), 1u);
        // The full path appears only in the detail after the blank line.
        EXPECT_EQ(box_.shown.back(),
                  "Error: “" + shortName +
                      "” cannot be opened: it is missing, it is no file, or you may not read it.\n\n"
                      "Cannot open file \"" +
                      name + "\"");
        EXPECT_EQ(form.HeldPages(), onScreen);
        EXPECT_EQ(form.HeldPages()->Count(), 2);
        EXPECT_EQ(report_.EMFPages().Count(), 0);
    }
}

TEST_F(FileCommandsTest, RemovingAPageAsksAndNeverRemovesTheLast) {
    AddPage({"One"});
    AddPage({"Two"});
    AddPage({"Three"});
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();
    // With idNo, the one question is recorded and all three pages stay.
    box_.answer = vl::idNo;
    form.DelPageBtnClick();
    EXPECT_EQ(form.HeldPages()->Count(), 3);
    EXPECT_EQ(box_.shown, std::vector<std::string>{"Confirm: Remove this page?"});

    box_.answer = vl::idYes;
    form.DelPageBtnClick();
    EXPECT_EQ(form.HeldPages()->Count(), 2);
    // Page 2 was current when it was removed, and afterwards page 1 is current, with the counter
    // showing it.
    EXPECT_EQ(form.CurrentPageNo(), 1);
    EXPECT_EQ(form.PageCounterLabel()->text(), "Page 1/2");
    form.DelPageBtnClick();
    EXPECT_EQ(form.HeldPages()->Count(), 1);
    // Once only one page is left, the menu item is disabled, and a further click neither asks nor
    // removes.
    EXPECT_FALSE(form.DeletePageItem()->isEnabled());
    box_.shown.clear();
    form.DelPageBtnClick();
    EXPECT_TRUE(box_.shown.empty());
    EXPECT_EQ(form.HeldPages()->Count(), 1);
}

TEST_F(FileCommandsTest, AddingAPageInsertsAnEmptyOneAtTheCurrentPlace) {
    for (int i = 0; i < 5; ++i) AddPage({"Page " + std::to_string(i + 1)});
    vl::TvlPreviewForm &form = OpenWindow();
    form.PgDownClick();
    form.PgDownClick();
    form.NewPageBtnClick();
    ASSERT_EQ(form.HeldPages()->Count(), 6);
    // After two PgDown steps page 3 is current, so the empty page goes in at index 2 and stays
    // current. The old third page moves to index 3 with its text object.
    EXPECT_EQ(form.CurrentPageNo(), 3);
    EXPECT_EQ(form.HeldPages()->PageRec(2).Objects.Size(), 1);  // the version byte only
    EXPECT_GT(form.HeldPages()->PageRec(3).Objects.Size(), 1);
}

// Records the Name of each view handed to OnData; the two int arguments are ignored.
class NamesFilter : public vl::TvlExportFilter {
public:
    void OnData(vl::TvlView &view, int, int) override { names.push_back(view.Name); }
    std::vector<std::string> names;
};

// AddPage names each object "Memo" plus its top, and the first top is 40, so each one-line page
// contributes one "Memo40".
TEST_F(FileCommandsTest, SavingWithAnExportFilterExportsUnderItsExtension) {
    AddPage({"One"});
    AddPage({"Two"});
    NamesFilter filter;
    filter.Default = true;
    vl::ExportFilters.Add({&filter, "Names", "*.names"});
    vl::TvlPreviewForm &form = OpenWindow();
    vl::PreviewDialogs().SaveFile = [&](QWidget *, const std::vector<vl::TvlFileType> &types,
                                        int &typeIndex) {
        EXPECT_EQ(types.size(), 2u);
        // Two types are offered, the report file and the filter. Because the filter is the
        // default, its index 2 is preselected.
        EXPECT_EQ(typeIndex, 2);  // the default filter is offered first
        return TempPath("pages.vlp");
    };
    form.SaveBtnClick();
    // The filter lives on the stack, so it is unregistered right after the save, before any ASSERT
    // could return early and leave a dangling pointer in the global list.
    vl::ExportFilters.Delete(vl::ExportFilters.Count() - 1);
    EXPECT_EQ(filter.names, (std::vector<std::string>{"Memo40", "Memo40"}));
    EXPECT_EQ(filter.FileName, TempPath("pages.names"));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(TempPath("pages.names"))));
    // The chosen .vlp name gets the filter's extension, and no report file is written.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(TempPath("pages.vlp"))));
    ASSERT_NE(form.HeldPages(), nullptr);
    EXPECT_EQ(form.HeldPages()->Count(), 2);
    EXPECT_EQ(report_.EMFPages().Count(), 0);
}

}  // namespace
}  // namespace vl_test
