/*
 * Checks how ParsePageList turns a page-list text and a page count into a TvlPageSelection. A
 * valid list yields the ascending, duplicate-free pages it names within 1..pageCount, blank text
 * yields every page, and any other text throws EConvertError.
 */
#include "engine/printing/page_list.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"

namespace vl {
namespace {

// One page-list text, the report's page count, and the pages the selection must list in ascending
// order.
struct PageListCase {
    const char *text;
    int pageCount;
    std::vector<int> pages;
};

TEST(PageListTest, ListsRangesAndClamping) {
    // Pages outside 1..pageCount are dropped and ranges are cut at both ends ("2-9" of 3 pages
    // gives 2,3). A reversed range names nothing, and a twenty-digit number names no page rather
    // than being refused.
    const PageListCase cases[] = {
        {"1,3,5-12", 20, {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3-", 7, {3, 4, 5, 6, 7}},
        {"5-3", 7, {}},
        {" 1 , 2 ", 7, {1, 2}},
        {"01", 3, {1}},
        {"0", 3, {}},
        {"2,2,1-2", 3, {1, 2}},
        {"1,,3,", 3, {1, 3}},
        {"9", 3, {}},
        {"2-9", 3, {2, 3}},
        {"1-999999999", 4, {1, 2, 3, 4}},
        {"99999999999999999999", 4, {}},
        {"0-2", 4, {1, 2}},
    };
    for (const PageListCase &c : cases) {
        const TvlPageSelection selection = ParsePageList(c.text, c.pageCount);
        // A list that names pages, even none, is never the all-pages selection.
        EXPECT_FALSE(selection.All()) << c.text;
        EXPECT_EQ(selection.Pages(), c.pages) << c.text;
    }
}

TEST(PageListTest, EmptyTextMeansEveryPage) {
    for (const char *text : {"", "   "}) {
        const TvlPageSelection selection = ParsePageList(text, 3);
        EXPECT_TRUE(selection.All());
        EXPECT_EQ(selection.Pages(), (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(selection.Contains(4));
    }
}

TEST(PageListTest, TextsThatAreNoPageListAreRefused) {
    for (const char *text : {"$A", "1;2", "-5", "1-2-3", "+1", "1.5", "a-3", "2-x"}) {
        try {
            ParsePageList(text, 10);
            ADD_FAILURE() << text << " was accepted";
        } catch (const rtl::EConvertError &error) {
            // rfind at position 0 checks only the message's prefix, so the explanation after the
            // colon may vary.
            EXPECT_EQ(std::string(error.what()).rfind(std::string("“") + text + "” is not a valid page list: ", 0),
                      0u)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace vl
