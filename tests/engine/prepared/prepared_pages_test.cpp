/*
 * Tests TvlEMFPages, the list of prepared pages. Each PreparedPageRec copies the paper settings of
 * the page it was added from and keeps its objects as a byte stream. BuildPage reads that stream
 * into a page object and makes it CurrentPage; FreePage, Clear or freeing the report drops that
 * page object. Records are appended to the stream through AppendText and AppendBytes, or through
 * AppendCounting for a registered add-in class whose draws are counted. Draw scales the page into
 * a rectangle and frees a page that is no longer visible. On screen it also skips objects that lie
 * away from the clip.
 */
#include "engine/prepared/prepared_pages.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "engine/registration.h"
#include "engine/report/report.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/graphics/recording_canvas.h"
#include "tests/engine/prepared/prepared_test_support.h"

namespace vl_test {
namespace {

using vl::PreparedPageRec;
using vl::TvlEMFPages;

// An add-in object that counts how often it is drawn, for the clipping rules.
class CountingView : public TestView {
public:
    // The class name matches the add-in entry registered below, so building a page recreates this
    // class from its record.
    CountingView() { className = "TvlCountingView"; }
    void Draw(rtl::TCanvas &canvas) override {
        ++drawn;
        TestView::Draw(canvas);
    }
    // Shared by every instance, because the page builds its own objects from the stream; tests set
    // it back to zero between draws.
    static inline int drawn = 0;
};

class CountingViewRegistration {
public:
    // Lives for one test. It registers the class so BuildPage can create it from an otAddIn
    // record, sets the counter to zero, and removes the row again when destroyed.
    CountingViewRegistration() {
        vl::TvlAddInObjectInfo info;
        info.ClassName = "TvlCountingView";
        info.Create = [] { return new CountingView; };
        row_ = vl::AddInObjects.Add(std::move(info));
        CountingView::drawn = 0;
    }
    ~CountingViewRegistration() { vl::AddInObjects.Delete(row_); }

private:
    int row_;
};

void AppendCounting(PreparedPageRec &page, int left, int top, int width, int height) {
    CountingView view;
    view.SetBounds(left, top, width, height);
    view.RecordMode = vl::rmPrepared;
    // The stream position need not be at the end, so seeking there keeps the earlier records. Each
    // record is the type code, then the class name, then the view's own data saved in prepared
    // mode.
    page.Objects.Seek(0, rtl::SeekOrigin::End);
    vl::WriteByte(page.Objects, vl::otAddIn);
    vl::WriteString(page.Objects, view.ClassName());
    view.SaveToStream(page.Objects);
}

using PreparedPageListTest = PreparedPagesTest;

TEST_F(PreparedPageListTest, InsertCopiesThePaperAndStartsTheStreamWithItsVersion) {
    auto landscape = TemplatePage(9, vl::kLandscape);
    landscape->UseMargins = false;
    auto portrait = TemplatePage(11);
    TvlEMFPages pages(nullptr);
    pages.Add(*portrait);
    pages.Insert(0, *landscape);
    pages.Insert(99, *portrait);  // past the end: appended

    ASSERT_EQ(pages.Count(), 3);
    const PreparedPageRec &first = pages.PageRec(0);
    EXPECT_EQ(first.PaperSize, 9);
    EXPECT_EQ(first.Orientation, vl::kLandscape);
    EXPECT_EQ(first.PaperBin, landscape->PaperBin);
    EXPECT_FALSE(first.UseMargins);
    EXPECT_EQ(first.LeftMargin_units, 10);
    EXPECT_EQ(first.TopMargin_units, 20);
    EXPECT_EQ(first.RightMargin_units, 30);
    EXPECT_EQ(first.BottomMargin_units, 40);
    EXPECT_EQ(first.Info, landscape->Info);
    // A newly inserted page's stream holds only the single byte 25 before any object is written.
    EXPECT_EQ(first.Objects.Bytes(), std::vector<uint8_t>{25});
    EXPECT_EQ(pages.PageRec(1).PaperSize, 11);
    EXPECT_EQ(pages.PageRec(2).PaperSize, 11);
    EXPECT_TRUE(pages.PageRec(1).UseMargins);

    pages.Delete(0);
    EXPECT_EQ(pages.PageRec(0).PaperSize, 11);
    // Two pages remain, so index 2 is out of range, as is -1.
    EXPECT_THROW(pages.Delete(2), rtl::EListError);
    EXPECT_THROW(pages.PageRec(-1), rtl::EListError);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
}

// Clearing is linear in the pages (see the benchmark): freeing a report of 200,000
// pages takes a moment, where deleting the first page again and again took minutes. A page
// drawn last is current until its report goes.
TEST_F(PreparedPageListTest, AReportOfManyPagesIsFreedWithThePageDrawnLast) {
    auto paper = TemplatePage(9);
    auto report = std::make_unique<vl::TvlReport>();
    constexpr int kPages = 200000;
    for (int i = 0; i < kPages; ++i) report->EMFPages().Insert(i, *paper);
    // Building a page near the end makes it CurrentPage. Freeing the report must reset that global
    // as well as drop all 200,000 pages.
    report->EMFPages().BuildPage(kPages - 2);
    ASSERT_EQ(vl::CurrentPage, report->EMFPages().PageRec(kPages - 2).Page.get());
    report.reset();
    EXPECT_EQ(vl::CurrentPage, nullptr);

    TvlEMFPages pages(nullptr);
    for (int i = 0; i < 3; ++i) pages.Add(*paper);
    // Clear on its own, without the report being freed, also resets CurrentPage.
    pages.BuildPage(1);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
    EXPECT_EQ(vl::CurrentPage, nullptr);
}

TEST_F(PreparedPageListTest, AddFiresBeginPageOfTheMasterAndOfAnotherCurrentReport) {
    vl::TvlReport master;
    vl::TvlReport sub;
    std::vector<std::string> fired;
    master.OnBeginPage = [&](int number) { fired.push_back("master " + std::to_string(number)); };
    sub.OnBeginPage = [&](int number) { fired.push_back("sub " + std::to_string(number)); };
    vl::TvlReport *keptMaster = vl::MasterReport;
    vl::TvlReport *keptCurrent = vl::CurrentReport;
    const int32_t keptCounter = vl::PageCounter;
    // While the master is the current report, only its OnBeginPage fires, with PageCounter 3. Once
    // another report is current, both fire for page 4, the master first.
    vl::MasterReport = &master;
    vl::CurrentReport = &master;
    vl::PageCounter = 3;
    TvlEMFPages pages(&master);
    pages.Add(*TemplatePage());
    vl::CurrentReport = &sub;
    vl::PageCounter = 4;
    pages.Add(*TemplatePage());
    // The globals are restored before the check, so a failed expectation does not leave them
    // changed for other tests.
    vl::MasterReport = keptMaster;
    vl::CurrentReport = keptCurrent;
    vl::PageCounter = keptCounter;
    EXPECT_EQ(fired, (std::vector<std::string>{"master 3", "master 4", "sub 4"}));
}

TEST_F(PreparedPageListTest, BuildPageReadsTheObjectsAndFreeingKeepsTheStream) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendText(page, "Memo1", 40, 50, 200, 30, "Dear reader");
    AppendText(page, "Memo2", 40, 90, 200, 30, "Second line");

    pages.BuildPage(0);
    ASSERT_NE(page.Page, nullptr);
    EXPECT_EQ(vl::CurrentPage, page.Page.get());
    ASSERT_EQ(page.Page->Count(), 2);
    // Objects read back are in rmTemplate mode, and their memo text comes back ending in a line
    // break.
    vl::TvlView &second = *page.Page->Object(1);
    EXPECT_EQ(second.Name, "Memo2");
    EXPECT_EQ(second.Top, 90);
    EXPECT_EQ(second.Memo.Text(), "Second line\r\n");
    EXPECT_EQ(second.RecordMode, vl::rmTemplate);
    EXPECT_EQ(page.Page->LeftMargin_units, 10);
    EXPECT_TRUE(page.BuildError.empty());

    const std::vector<uint8_t> stream = page.Objects.Bytes();
    // FreePage drops only the page object and CurrentPage; the bytes stay the same, so the page
    // can be built again.
    pages.FreePage(0);
    EXPECT_EQ(page.Page, nullptr);
    EXPECT_EQ(vl::CurrentPage, nullptr);
    EXPECT_EQ(page.Objects.Bytes(), stream);
}

// Records carry no length, so a page stops at the first record it cannot read; what came
// before it stays, and the page says why it stopped.
TEST_F(PreparedPageListTest, AnUnreadableRecordEndsThePageAndKeepsWhatCameBefore) {
    struct Case {
        const char *name;
        std::vector<uint8_t> tail;
        const char *error;
    };
    // Each bad tail follows one good record: an unknown type code, an add-in class that was never
    // registered, a text record cut off after its name, and a class name cut short.
    const std::vector<Case> cases = {
        {"unknown type code", {7, 1, 2, 3}, "Unknown object type code 7 at byte "},
        {"unknown add-in class", Bytes().u8(vl::otAddIn).str("TvlNoSuchView").u8(1).data,
         "Unknown object class \"TvlNoSuchView\""},
        {"truncated record", Bytes().u8(vl::otText).str("Memo9").u8(2).data,
         "Damaged object record at byte "},
        {"truncated class name", {vl::otAddIn, 40, 0, 'T'}, "Damaged object record at byte "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // These are cleared first, so the checks below show that building a page leaves the run's
        // error state untouched.
        vl::ErrorFlag = false;
        vl::ErrorMessage.clear();
        TvlEMFPages pages(nullptr);
        pages.Add(*TemplatePage());
        PreparedPageRec &page = pages.PageRec(0);
        AppendText(page, "Memo1", 40, 50, 200, 30, "Kept");
        AppendBytes(page, c.tail);

        pages.BuildPage(0);
        ASSERT_NE(page.Page, nullptr);
        ASSERT_EQ(page.Page->Count(), 1);
        EXPECT_EQ(page.Page->Object(0)->Name, "Memo1");
        EXPECT_NE(page.BuildError.find(c.error), std::string::npos) << page.BuildError;
        EXPECT_EQ(page.Objects.Position(), page.Objects.Size());  // where objects are appended
        // Drawing a page is not a run: the run's error state stays as it was.
        EXPECT_FALSE(vl::ErrorFlag);
        EXPECT_EQ(vl::ErrorMessage, "");
    }
}

// Drawing an object the size of a damaged record's numbers would take all time and memory.
TEST_F(PreparedPageListTest, AnObjectFarOffThePageIsPassedOver) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendText(page, "Memo1", 40, 50, 200, 30, "Kept");
    // A height of 2000000000 puts this object far off the page. It is left out and named in
    // BuildError, and reading goes on, so Memo3 becomes object 1.
    AppendText(page, "Huge", 40, 50, 200, 2000000000, "Left out");
    AppendText(page, "Memo3", 40, 90, 200, 30, "Kept too");
    pages.BuildPage(0);
    ASSERT_EQ(page.Page->Count(), 2);
    EXPECT_EQ(page.Page->Object(1)->Name, "Memo3");
    EXPECT_NE(page.BuildError.find("Object \"Huge\" at byte "), std::string::npos) << page.BuildError;
}

TEST_F(PreparedPageListTest, AnEmptyStreamIsABlankPage) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    // Clearing removes even the leading byte. An empty stream builds a page with no objects and no
    // error.
    pages.PageRec(0).Objects.Clear();
    pages.BuildPage(0);
    EXPECT_EQ(pages.PageRec(0).Page->Count(), 0);
    EXPECT_EQ(pages.PageRec(0).BuildError, "");
}

TEST_F(PreparedPageListTest, SavePageObjectsWritesTheEditedPageBack) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendText(page, "Memo1", 40, 50, 200, 30, "Before");
    pages.BuildPage(0);
    vl::TvlView &memo = *page.Page->Object(0);
    memo.Left = 120;
    memo.Memo.Clear();
    memo.Memo.Add("After");

    // SavePageObjects rewrites the stream from the edited page, with its leading byte first, so
    // the rebuilt page shows the new left position and text.
    pages.SavePageObjects(0);
    pages.FreePage(0);
    pages.BuildPage(0);
    ASSERT_EQ(page.Page->Count(), 1);
    EXPECT_EQ(page.Page->Object(0)->Left, 120);
    EXPECT_EQ(page.Page->Object(0)->Memo.Text(), "After\r\n");
    EXPECT_EQ(page.Objects.Bytes().front(), 25);
}

using PreparedPageDrawTest = PreparedPagesTest;

TEST_F(PreparedPageDrawTest, DrawingAPageOntoARecordingCanvasShowsItsTextScaledIntoTheRectangle) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendText(page, "Memo1", 40, 50, 300, 30, "Dear reader");
    page.Visible = true;
    const int width = page.Info.paperWidth_units;
    const int height = page.Info.paperHeight_units;
    ASSERT_GT(width, 0);

    rtl::TRecordingCanvas atFullSize;
    // At full size the text lands near its own x of 40. A rectangle at (100,60) twice the size
    // maps x to 100 + 2x, within rounding.
    pages.Draw(0, atFullSize, {0, 0, width, height});
    rtl::TRecordingCanvas atDouble;
    pages.Draw(0, atDouble, {100, 60, 100 + 2 * width, 60 + 2 * height});

    ASSERT_EQ(atFullSize.TextCalls().size(), 1u);
    ASSERT_EQ(atDouble.TextCalls().size(), 1u);
    const rtl::TCanvasCall &one = *atFullSize.TextCalls()[0];
    const rtl::TCanvasCall &two = *atDouble.TextCalls()[0];
    EXPECT_EQ(one.Text, "Dear reader");
    EXPECT_EQ(two.Text, "Dear reader");
    EXPECT_NEAR(one.From.x(), 40, 4);
    EXPECT_NEAR(two.From.x(), 100 + 2 * one.From.x(), 2);
    EXPECT_NEAR(two.From.y(), 60 + 2 * one.From.y(), 2);
    // Drawn in printing mode, and the run state is put back afterwards.
    EXPECT_EQ(vl::DocumentMode, vl::dmDesigning);
    EXPECT_EQ(vl::CurrentPage, nullptr);
}

TEST_F(PreparedPageDrawTest, APageThatLeftTheViewFreesItsObjectsInsteadOfDrawing) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendText(page, "Memo1", 40, 50, 300, 30, "Hidden");
    page.Visible = true;
    // Shown on screen, the page keeps its objects for the next repaint.
    QImage screen(758, 1071, QImage::Format_RGB32);
    rtl::TPainterCanvas shown(screen);
    // On a painter canvas the visible page keeps its built object for the next repaint.
    pages.Draw(0, shown, {0, 0, 758, 1071});
    ASSERT_NE(page.Page, nullptr);

    // Once Visible is false, Draw frees the built page and makes no call on the canvas.
    page.Visible = false;
    rtl::TRecordingCanvas canvas;
    pages.Draw(0, canvas, {0, 0, 0, 0});
    EXPECT_EQ(page.Page, nullptr);
    EXPECT_TRUE(canvas.Calls().empty());
}

// On screen only objects within 10 pixels of the clip region are drawn; the printer and a
// recording canvas get them all.
TEST_F(PreparedPageDrawTest, ObjectsOutsideTheClipRegionAreSkippedOnlyOnScreen) {
    CountingViewRegistration registration;
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendCounting(page, 10, 10, 50, 50);   // inside the clip
    AppendCounting(page, 10, 205, 50, 50);  // 5 below the clip: within the slack
    AppendCounting(page, 10, 400, 50, 50);  // far below
    AppendCounting(page, 600, 10, 50, 50);  // far to the right
    page.Visible = true;
    const rtl::TRect whole{0, 0, page.Info.paperWidth_units, page.Info.paperHeight_units};

    rtl::TBitmap screen(800, 1100);
    // The clip is 300 by 200. The objects at the top and at top 205 are within 10 pixels of it,
    // but those at top 400 and left 600 are not, so two are drawn.
    screen.Canvas().SetClipRect({0, 0, 300, 200});
    pages.Draw(0, screen.Canvas(), whole);
    EXPECT_EQ(CountingView::drawn, 2);

    CountingView::drawn = 0;
    // Passing true as the last argument draws all four objects, even though the clip is set.
    pages.Draw(0, screen.Canvas(), whole, true);
    EXPECT_EQ(CountingView::drawn, 4);

    CountingView::drawn = 0;
    rtl::TRecordingCanvas recording(300, 200);
    recording.SetClipRect({0, 0, 300, 200});
    // A recording canvas with the same clip still gets every object.
    pages.Draw(0, recording, whole);
    EXPECT_EQ(CountingView::drawn, 4);
}

TEST_F(PreparedPageDrawTest, APageWithoutPaperSizeDrawsNothing) {
    TvlEMFPages pages(nullptr);
    pages.Add(*TemplatePage());
    PreparedPageRec &page = pages.PageRec(0);
    AppendText(page, "Memo1", 40, 50, 300, 30, "Text");
    page.Visible = true;
    // A default PageInfo has no paper size, so nothing is drawn even though the page is visible
    // and holds a memo.
    page.Info = vl::PageInfo();
    rtl::TRecordingCanvas canvas;
    pages.Draw(0, canvas, {0, 0, 758, 1071});
    EXPECT_TRUE(canvas.Calls().empty());
}

}  // namespace
}  // namespace vl_test
