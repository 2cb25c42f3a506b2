#include "engine/memo/text_wrap.h"
#include "engine/picture/picture_view.h"
#include "tests/engine/prepare/prepare_fixture.h"

using namespace vl;

namespace vl_test {
namespace {

using Pages = std::vector<std::string>;

class BandSplitTest : public PrepareFixture {
protected:
    // The lines of every part of the named object, in page order, without the marks that
    // end a part.
    std::vector<std::string> PartLines(const std::string &name) const {
        std::vector<std::string> lines;
        for (const DumpedObject &object : Dump()) {
            if (object.name != name) continue;
            rtl::TStringList part;
            part.SetText(rtl::StringReplaceAll(object.text, "|", "\r\n"));
            for (const std::string &line : part) {
                std::string text = line;
                if (!text.empty() && text.back() == kParagraphMark) text.pop_back();
                if (!text.empty()) lines.push_back(text);
            }
        }
        return lines;
    }
};

TEST_F(BandSplitTest, StretchedBandSplitsOverPagesAndKeepsItsTemplateHeights) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 40, bfStretched | bfBreaked, "1");
    std::string text;
    std::vector<std::string> expected;
    for (int i = 1; i <= 120; ++i) {
        expected.push_back("Line " + std::to_string(i));
        text += expected.back() + "\r\n";
    }
    TvlMemoView &memo = AddMemo(page, "Long", 20, 100, 300, 40, text);
    AddBand(page, btMasterFooter, "MasterFooter1", 200, 20);
    AddMemo(page, "After", 20, 200, 180, 20, "After");
    Run();

    ASSERT_GE(report_->EMFPages().Count(), 2);
    EXPECT_EQ(PartLines("Long"), expected);
    for (const DumpedObject &object : Dump()) {
        EXPECT_GE(object.y, kMargin) << object.name << " on page " << object.page;
        EXPECT_LE(object.y + object.height, 1071 - kMargin) << object.name << " on page " << object.page;
    }
    // The footer follows the last part on the last page.
    const std::vector<DumpedObject> objects = Dump();
    EXPECT_EQ(objects.back().name, "After");
    EXPECT_EQ(objects.back().page, report_->EMFPages().Count());
    // Set-up made the object relative to its band; the split gave back its height.
    EXPECT_EQ(memo.Height, 40);
    EXPECT_EQ(memo.Top, 0);
}

// The band grows to its tallest text; every stretched object reaches the band's bottom while
// it prints and has its template height again afterwards.
TEST_F(BandSplitTest, StretchedBandStretchesItsObjectsToItsComputedHeight) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 40, bfStretched, "1");
    TvlMemoView &tall = AddMemo(page, "Tall", 20, 100, 200, 20, "1\r\n2\r\n3\r\n4\r\n5\r\n6");
    TvlMemoView &side = AddMemo(page, "Side", 300, 110, 200, 20, "side");
    TvlMemoView &fixed = AddMemo(page, "Fixed", 520, 110, 100, 20, "fixed");
    fixed.Flags &= ~flStretched;
    Run();
    std::map<std::string, DumpedObject> written;
    for (const DumpedObject &object : Dump()) written.emplace(object.name, object);
    const int computed = written.at("Tall").height;
    EXPECT_GT(computed, 40);
    EXPECT_EQ(written.at("Side").height, computed - 10);
    EXPECT_EQ(written.at("Fixed").height, 20);
    EXPECT_EQ(tall.Height, 20);
    EXPECT_EQ(side.Height, 20);
}

// A band taller than the printable height that starts on an empty page is split even when
// it may not break: the lower object moves to the next page.
TEST_F(BandSplitTest, BandTallerThanAPageIsSplit) {
    TvlPage &page = AddPage();
    AddBand(page, btMasterData, "MasterData1", 100, 1500, 0, "1");
    AddMemo(page, "Top", 20, 100, 180, 20, "Top");
    AddMemo(page, "Bottom", 20, 1400, 180, 20, "Bottom");
    Run();
    // The room on the first page is 1051 - 20 - 2 = 1029, so Bottom (at 1300) lands at
    // 20 + 1300 - 1029 on the second.
    EXPECT_EQ(PageTexts(), (Pages{"Top@20", "Bottom@291"}));
}

// Templates that would start new pages for ever if nothing stopped them; each must end with
// a finite number of pages.
struct EndlessCase {
    const char *name;
    std::function<void(BandSplitTest &, TvlPage &)> build;
    int pages;
};

TEST_F(BandSplitTest, RunsThatCouldNeverEndStopAfterFinitelyManyPages) {
    const EndlessCase cases[] = {
        {"picture taller than a page prints clipped",
         [](BandSplitTest &, TvlPage &page) {
             AddBand(page, btMasterData, "MasterData1", 100, 1500, 0, "2");
             auto picture = std::make_unique<TvlPictureView>();
             picture->Name = "Picture1";
             picture->SetBounds(20, 100, 200, 1400);
             page.Add(std::move(picture));
         },
         2},
        {"page header taller than a page",
         [](BandSplitTest &, TvlPage &page) {
             AddBand(page, btPageHeader, "PageHeader1", 0, 1100);
             AddMemo(page, "Hdr", 20, 0, 200, 20, "Header");
             AddBand(page, btMasterData, "MasterData1", 1200, 300, 0, "5");
             AddMemo(page, "Row", 20, 1200, 200, 20, "Row");
         },
         3},
        {"page footer taller than a page",
         [](BandSplitTest &, TvlPage &page) {
             AddBand(page, btPageFooter, "PageFooter1", 0, 1100, bfOnFirstPage | bfOnLastPage);
             AddBand(page, btMasterData, "MasterData1", 1200, 300, 0, "3");
             AddMemo(page, "Row", 20, 1200, 200, 20, "Row");
         },
         3},
        {"NEWPAGE in the page header",
         [](BandSplitTest &, TvlPage &page) {
             TvlBandView &header = AddBand(page, btPageHeader, "PageHeader1", 0, 40, bfOnFirstPage);
             header.ScriptLines.SetText("NewPage");
             AddBand(page, btMasterData, "MasterData1", 100, 300, 0, "7");
             AddMemo(page, "Row", 20, 100, 200, 20, "Row");
         },
         3},
        {"repeated group header taller than a page",
         [](BandSplitTest &, TvlPage &page) {
             AddBand(page, btGroupHeader, "GroupHeader1", 0, 1000, bfRepeatHeader, "1");
             AddMemo(page, "Group", 20, 0, 200, 20, "Group");
             AddBand(page, btMasterData, "MasterData1", 1200, 300, 0, "4");
             AddMemo(page, "Row", 20, 1200, 200, 20, "Row");
         },
         // The first page holds the header alone; every row then prints below its repeat.
         5},
        {"child band naming its parent",
         [](BandSplitTest &, TvlPage &page) {
             AddBand(page, btReportTitle, "Title", 0, 40).ChildBand = "Child";
             AddBand(page, btChild, "Child", 100, 40).ChildBand = "Title";
             AddMemo(page, "Text", 20, 100, 200, 20, "Child");
         },
         1},
    };
    for (const EndlessCase &c : cases) {
        SCOPED_TRACE(c.name);
        DoneReportPages(*report_);
        report_->Pages().Clear();
        errors_.clear();
        TvlPage &page = AddPage();
        c.build(*this, page);
        Run();
        EXPECT_EQ(report_->EMFPages().Count(), c.pages);
        EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.front());
    }
}

}  // namespace
}  // namespace vl_test
