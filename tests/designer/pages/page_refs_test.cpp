/*
 * Checks how subreport objects keep pointing at the right page when pages are deleted or moved,
 * and how page tabs take their captions from them. Each test builds pages through the fixture,
 * adds subreports with AddSub, runs the page helpers, then compares the "name>index" list that
 * Refs gives in page and object order.
 */
#include <gtest/gtest.h>

#include "designer/editing/page_refs.h"
#include "engine/objects/subreport_view.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// Pages with subreport objects: each row is (page the object lies on, page it prints).
class PageRefsTest : public vl_test::DesignerFixture {
protected:
    TvlPages &Pages(int count) { return MakeReport(count).Pages(); }

    static TvlSubReportView &AddSub(TvlPages &pages, int onPage, int shows, const std::string &name) {
        auto sub = std::make_unique<TvlSubReportView>();
        sub->Name = name;
        sub->PageIndex = shows;
        return static_cast<TvlSubReportView &>(*pages.Page(onPage)->Add(std::move(sub)));
    }

    // "name>index" for every subreport object, pages and objects in order.
    static std::vector<std::string> Refs(const TvlPages &pages) {
        std::vector<std::string> refs;
        for (int p = 0; p < pages.Count(); ++p)
            for (const auto &view : pages.Page(p)->Objects)
                if (auto *sub = dynamic_cast<TvlSubReportView *>(view.get()))
                    refs.push_back(sub->Name + ">" + std::to_string(sub->PageIndex));
        return refs;
    }
};

}  // namespace

TEST_F(PageRefsTest, RemovingPageTwoOfThreeDeletesItsSubreportsAndRenumbersTheRest) {
    TvlPages &pages = Pages(3);
    AddSub(pages, 0, 1, "ShowsTwo");
    AddSub(pages, 0, 2, "ShowsThree");
    AddSub(pages, 2, 1, "AlsoShowsTwo");
    AddSub(pages, 1, 0, "ShowsOne");
    // Index 3 is past the last of three pages, so no subreport can show it.
    EXPECT_TRUE(IsSubreportPage(pages, 1));
    EXPECT_FALSE(IsSubreportPage(pages, 3));

    // Deleting page 1 takes ShowsOne with it; RemovePageRefs then drops ShowsTwo and AlsoShowsTwo,
    // which showed the removed page, and moves ShowsThree from 2 to 1.
    pages.Delete(1);
    RemovePageRefs(pages, 1);
    EXPECT_EQ(Refs(pages), (std::vector<std::string>{"ShowsThree>1"}));
    EXPECT_EQ(PageTabCaptions(pages), (std::vector<std::string>{"Page1", "ShowsThree"}));
}

TEST_F(PageRefsTest, MovingAPageRenumbersEverySubreportInBetween) {
    struct Case {
        int from;
        int to;
        std::vector<std::string> refs;
    };
    // Moving 2 to 0 shifts the pages in between on by one: C 2 to 0, A 0 to 1, B 1 to 2, while D
    // keeps 3, outside the moved range; a drop on itself or outside 0 to 3 changes nothing.
    const Case cases[] = {
        {2, 0, {"D>3", "A>1", "B>2", "C>0"}},                                         // page 3 to position 1
        {0, 2, {"D>3", "A>2", "B>0", "C>1"}},  {1, 1, {"D>3", "A>0", "B>1", "C>2"}},  // on itself
        {1, -1, {"D>3", "A>0", "B>1", "C>2"}},                                        // on no tab
        {1, 4, {"D>3", "A>0", "B>1", "C>2"}},
    };
    for (const Case &c : cases) {
        TvlPages &pages = Pages(4);
        AddSub(pages, 3, 0, "A");
        AddSub(pages, 3, 1, "B");
        AddSub(pages, 3, 2, "C");
        AddSub(pages, 0, 3, "D");
        EXPECT_EQ(IsPageMoveDrop(c.from, c.to, pages.Count()), c.from != c.to && c.to >= 0 && c.to < 4);
        MovePageRefs(pages, c.from, c.to);
        EXPECT_EQ(Refs(pages), c.refs) << c.from << " to " << c.to;
    }
}

TEST_F(PageRefsTest, TabCaptionsNameTheFirstSubreportOfAPage) {
    TvlPages &pages = Pages(4);
    AddSub(pages, 0, 2, "Detail");
    AddSub(pages, 1, 2, "Later");
    AddSub(pages, 0, 7, "Dangling");
    AddSub(pages, 0, 3, "");
    // Detail comes before Later in page order, so it names index 2; the unnamed object leaves
    // index 3 as Page4, and Dangling's 7 names no tab.
    EXPECT_EQ(PageTabCaptions(pages), (std::vector<std::string>{"Page1", "Page2", "Detail", "Page4"}));
    RenumberSubReports(pages, 2, 1);
    EXPECT_EQ(PageTabCaptions(pages), (std::vector<std::string>{"Page1", "Detail", "Page3", "Page4"}));
}
