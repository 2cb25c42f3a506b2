#include <gtest/gtest.h>

#include <climits>

#include "tests/designer/memo/memo_test_support.h"

// A script of millions of lines: a position's line times the column limit no longer fits an
// int there, so positions must keep their order however far down the text they lie.
namespace vl_test {
namespace {

using vl::TMemoPos;

constexpr int kLongTextLines = 2'200'040;
static_assert(int64_t(kLongTextLines) * vl::kMemoMaxColumn > INT_MAX);

// Every line but the first and the last shares one string, so the text costs little memory.
QStringList LongText() {
    QStringList lines;
    lines.reserve(kLongTextLines);
    lines.push_back(QStringLiteral("first"));
    const QString middle = QStringLiteral("x");
    for (int i = 2; i < kLongTextLines; ++i) lines.push_back(middle);
    lines.push_back(QStringLiteral("last"));
    return lines;
}

TEST(MemoPositions, OrderByLineThenColumnAtAnyLine) {
    const TMemoPos cases[][2] = {
        {{1, 1}, {2, 1}},
        {{vl::kMemoMaxColumn, 1}, {1, 2}},
        {{5000, 1}, {1, 2}},  // virtual space past the column limit stays on its line
        {{1, kLongTextLines - 1}, {1, kLongTextLines}},
        {{vl::kMemoMaxColumn, INT_MAX - 1}, {1, INT_MAX}},
    };
    for (const auto &[before, after] : cases) {
        SCOPED_TRACE(testing::Message() << before.Line << ":" << before.Column);
        EXPECT_LT(before, after);
        EXPECT_GT(after, before);
        EXPECT_EQ(std::min(before, after), before);
    }
}

class MemoLongText : public ::testing::Test {
protected:
    void SetUp() override { memo.SetLines(LongText()); }

    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
};

TEST_F(MemoLongText, SelectionFromTheEndToTheStartCopiesAndIsReplaced) {
    Press(memo, clipboard, {"Ctrl+End", "Ctrl+Shift+Home"});
    EXPECT_EQ(memo.SelStart(), (TMemoPos{1, 1}));
    EXPECT_EQ(memo.SelStop(), (TMemoPos{5, kLongTextLines}));

    Press(memo, clipboard, {"Ctrl+C"});
    // "first", "last", an "x" on every other line, and CR LF between lines.
    const qsizetype expectedSize = 5 + 4 + qsizetype(kLongTextLines - 2) + qsizetype(kLongTextLines - 1) * 2;
    EXPECT_EQ(clipboard.text.size(), expectedSize);
    EXPECT_TRUE(clipboard.text.startsWith(QStringLiteral("first\r\nx\r\n")));
    EXPECT_TRUE(clipboard.text.endsWith(QStringLiteral("x\r\nlast")));

    Press(memo, clipboard, {"y"});
    EXPECT_EQ(TextOf(memo), std::vector<std::string>{"y"});
    EXPECT_EQ(memo.Cursor(), (TMemoPos{2, 1}));
}

TEST_F(MemoLongText, SelectAllThenDeleteEmptiesTheText) {
    Press(memo, clipboard, {"Ctrl+A", "Delete"});
    EXPECT_EQ(memo.LineCount(), 1);
    EXPECT_EQ(memo.Line(1), "");
    EXPECT_FALSE(memo.HasSelection());
}

}  // namespace
}  // namespace vl_test
