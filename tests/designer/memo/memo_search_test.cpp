#include <gtest/gtest.h>

#include "tests/designer/memo/memo_test_support.h"

namespace vl_test {
namespace {

TEST(MemoSearch, OneLineTextIsNotSearched) {
    vl::TvlMemoModel memo;
    memo.SetLines({"needle needle"});
    EXPECT_FALSE(memo.FindText("needle"));
    EXPECT_EQ(memo.Message(), "Text \"needle\" not found.");
    EXPECT_EQ(memo.Cursor(), (vl::TMemoPos{1, 1}));
    // The next cursor move clears the message.
    memo.SetCursor(2, 1);
    EXPECT_TRUE(memo.Message().isEmpty());
}

TEST(MemoSearch, CursorOnTheLastLineFindsNothing) {
    vl::TvlMemoModel memo;
    memo.SetLines({"needle", "needle"});
    memo.SetCursor(1, 2);
    EXPECT_FALSE(memo.FindText("needle"));
    EXPECT_EQ(memo.Message(), "Text \"needle\" not found.");
    EXPECT_FALSE(memo.FindText(""));
}

// F3 repeats the last search from the line after the cursor's: a second match on the same
// line is skipped, and there is no wrap to the top.
TEST(MemoSearch, F3GoesFromLineToLine) {
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    memo.SetLines({"Needle on the cursor line", "x NEEDLE and needle", "none", "  a needle"});
    memo.SetLastSearchText("needle");
    Press(memo, clipboard, {"F3"});
    EXPECT_EQ(memo.Cursor(), (vl::TMemoPos{3, 2}));
    EXPECT_FALSE(memo.HasSelection());
    Press(memo, clipboard, {"F3"});
    EXPECT_EQ(memo.Cursor(), (vl::TMemoPos{5, 4}));
    Press(memo, clipboard, {"F3"});
    EXPECT_EQ(memo.Cursor(), (vl::TMemoPos{5, 4}));
    EXPECT_EQ(memo.Message(), "Text \"needle\" not found.");
    // Delete and Backspace clear the message too.
    Press(memo, clipboard, {"Backspace"});
    EXPECT_TRUE(memo.Message().isEmpty());
}

}  // namespace
}  // namespace vl_test
