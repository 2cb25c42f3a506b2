#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "designer/memo/memo_text.h"
#include "tests/designer/memo/memo_test_support.h"

// The line store with its gap, and the undo steps that keep only what a command replaced:
// both checked against the plain list of lines they stand for.
namespace vl_test {
namespace {

using vl::TMemoPos;

std::vector<QString> LinesOf(const vl::TvlMemoText &text) {
    std::vector<QString> lines;
    for (int i = 0; i < text.Count(); ++i) lines.push_back(text.Line(i).toString());
    return lines;
}

QString RandomLine(std::mt19937 &random) {
    static const QString pieces[] = {"", " ", "a", "begin", "  x := 1;  ", "{", QString(300, u'w')};
    QString line;
    for (unsigned n = random() % 3; n > 0; --n) line += pieces[random() % std::size(pieces)];
    return line;
}

// Replacements before, inside and after the gap, growing past the room it keeps, emptying
// ranges and inserting none; slices and trimming read the same lines as the list.
TEST(MemoText, ReplaceSliceAndTrimAgreeWithAListOfLines) {
    std::mt19937 random(11);
    std::vector<QString> expected = {"first", "second", "", "  third  "};
    vl::TvlMemoText text(expected);
    for (int step = 0; step < 3000; ++step) {
        const int count = int(expected.size());
        const int first = int(random() % unsigned(count + 1));
        const int removed = first == count ? 0 : int(random() % unsigned(std::min(4, count - first) + 1));
        std::vector<QString> lines(random() % 4);
        for (QString &line : lines) line = RandomLine(random);
        if (removed == count && lines.empty()) lines.emplace_back();  // never without a line
        text.Replace(first, removed, lines);
        expected.erase(expected.begin() + first, expected.begin() + first + removed);
        expected.insert(expected.begin() + first, lines.begin(), lines.end());
        ASSERT_EQ(LinesOf(text), expected) << "step " << step;

        if (step % 97 == 0) {
            const int from = int(random() % unsigned(expected.size()));
            const int n = int(random() % unsigned(int(expected.size()) - from + 1));
            EXPECT_EQ(LinesOf(text.Slice(from, n)),
                      std::vector<QString>(expected.begin() + from, expected.begin() + from + n));
        }
        if (step % 331 == 0) {
            text.TrimTrailingBlanks();
            for (QString &line : expected)
                while (line.endsWith(u' ')) line.chop(1);
            ASSERT_EQ(LinesOf(text), expected) << "trimmed at step " << step;
            EXPECT_FALSE(text.HasTrailingBlanks());
        }
    }
    qsizetype length = 0;
    for (const QString &line : expected) length += line.size();
    EXPECT_EQ(text.Length(), length);
}

// Every command's undo step gives back exactly the text and cursor before the command, also
// when the owner's reading of the lines trimmed blanks in between.
TEST(MemoUndo, EachStepGivesBackTheTextBeforeItsCommand) {
    const std::vector<std::string> pieces = {"x", "(*", "*)", "{", "}", "\r\n", "  ", "abc\ndef\n", ""};
    std::mt19937 random(5);
    vl::TvlMemoModel memo;
    QStringList start;
    for (int i = 0; i < 30; ++i) start.push_back(QStringLiteral("  line %1 with  ").arg(i));
    memo.SetLines(start);
    std::vector<std::pair<std::vector<std::string>, TMemoPos>> before;
    for (int step = 0; step < vl::kMemoUndoDepth; ++step) {
        const int line = int(random() % unsigned(memo.LineCount())) + 1;
        const int column = int(random() % 20) + 1;
        memo.SetCursor(column, line);
        if (step % 7 == 3) memo.Lines();  // trims the blanks the steps before left
        before.emplace_back(TextOf(memo), memo.Cursor());
        switch (random() % 7) {
            case 0:
                memo.SetSelection({column, line},
                                  {int(random() % 20) + 1, std::min(memo.LineCount(), line + 5)});
                memo.InsertText(QString::fromStdString(pieces[random() % pieces.size()]));
                break;
            case 1:
                memo.DeleteChar();
                break;
            case 2:
                memo.Backspace();
                break;
            case 3:
                memo.SetSelection({1, line}, {1, std::min(memo.LineCount(), line + 3)});
                memo.IndentSelection(random() % 2 == 0);
                break;
            case 4:
                memo.DeleteLine();
                break;
            default:
                memo.InsertText(QString::fromStdString(pieces[random() % pieces.size()]));
                break;
        }
        ASSERT_EQ(memo.UndoDepth(), int(before.size())) << "step " << step;
    }
    while (!before.empty()) {
        memo.Undo();
        EXPECT_EQ(TextOf(memo), before.back().first) << "undo to step " << before.size() - 1;
        EXPECT_EQ(memo.Cursor(), before.back().second) << "undo to step " << before.size() - 1;
        before.pop_back();
    }
    vl::TvlMemoAttributes rebuilt;
    rebuilt.Rebuild(memo.SyntaxType(), vl::TvlMemoText(memo.Text()));
    EXPECT_EQ(memo.Attributes(), rebuilt);
}

// The owner's list splits what it is given at CR LF, LF and CR, whichever call brings it,
// and never holds fewer than one line.
TEST(MemoLines, OwnerChangesSplitAtEveryKindOfBreak) {
    struct Case {
        const char *name;
        std::function<void(vl::TvlMemoLines &)> change;
        QStringList expected;
    };
    const Case cases[] = {
        {"AssignPlain",
         [](auto &l) {
             l.Assign(QStringList{"a", "", "b"});
         },
         {"a", "", "b"}},
        {"AssignWithBreaks",
         [](auto &l) {
             l.Assign(QStringList{"a\r\nb", "c\rd\n"});
         },
         {"a", "b", "c", "d", ""}},
        {"AssignNothing", [](auto &l) { l.Assign(QStringList{}); }, {""}},
        {"SetTextDropsTheLastBreak", [](auto &l) { l.SetText("x\ny\r\n"); }, {"x", "y"}},
        {"SetSplitsOneLine", [](auto &l) { l.Set(1, "p\nq"); }, {"one", "p", "q", "three"}},
        {"InsertAtTheEnd", [](auto &l) { l.Insert(3, "z"); }, {"one", "two", "three", "z"}},
        {"DeleteEveryLine",
         [](auto &l) {
             for (int i = 0; i < 3; ++i) l.Delete(0);
         },
         {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vl::TvlMemoModel memo;
        memo.SetLines({"one", "two", "three"});
        c.change(memo.Lines());
        EXPECT_EQ(memo.Lines().ToStringList(), c.expected);
        EXPECT_EQ(memo.Lines().Text(), c.expected.join("\r\n") + "\r\n");
    }
}

// Offsets in the text with CR LF per line, found from the line starts, agree with counting
// line by line, also beyond either end.
TEST(MemoLines, OffsetsAndPositionsAgreeWithCountingLineByLine) {
    vl::TvlMemoModel memo;
    memo.SetLines({"abc", "", "de", "  fghij", "", ""});
    auto counted = [&memo](int offset) {
        int line = 1;
        while (line < memo.LineCount() && offset > int(memo.Line(line).size()) + 2) {
            offset -= int(memo.Line(line).size()) + 2;
            ++line;
        }
        return TMemoPos{std::max(1, offset), line};
    };
    for (int offset = -2; offset < 30; ++offset) {
        const TMemoPos pos = memo.PositionOfOffset(offset);
        EXPECT_EQ(pos, counted(offset)) << offset;
        if (offset >= 1 && pos.Column <= int(memo.Line(pos.Line).size()) + 2 && offset <= 23) {
            EXPECT_EQ(memo.TextOffset(pos), offset) << offset;
        }
    }
}

}  // namespace
}  // namespace vl_test
