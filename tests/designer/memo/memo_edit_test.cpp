/*
 * Tests the memo editor model without a window. A row of kEditCases gives the lines, cursor,
 * optional selection, bookmarks and clipboard text. KeysGiveTheMemoAfter presses the row's keys
 * through Press with a FakeClipboard. It then compares the text, cursor, selection, every bookmark
 * slot and the undo depth with the row's expectations. The other tests cover read-only mode, the
 * undo limit, how the line list is read and reset from outside, text offsets, selected text, mouse
 * selection, window scrolling and how keys map to bookmark digits or are consumed. Positions are
 * TMemoPos written column first, then line, both counted from 1; bookmark lines in Marks count
 * from 0.
 */
#include <gtest/gtest.h>

#include <utility>

#include "tests/designer/memo/memo_test_support.h"

namespace vl_test {
namespace {

using vl::TMemoPos;
using Marks = std::vector<std::pair<int, int>>;  // bookmark number, 0-based line

// A column of 0 means no selection. The test sets a selection only for a non-zero anchor column,
// and rows expect {0, 0} after the keys when none is left.
constexpr TMemoPos kNone{0, 0};

// One row: the memo before, the keys, and the memo after.
struct EditCase {
    // Shown as the test's name, so each row's name must be a unique identifier of letters and
    // digits, as gtest requires.
    const char *name;
    std::vector<std::string> before;
    // The cursor before the keys, column first.
    TMemoPos cursor;
    // The selection's anchor and end before the keys; kNone for both means no selection.
    TMemoPos anchor;
    TMemoPos selEnd;
    // Bookmarks to set before the keys, as pairs of bookmark number and 0-based line.
    Marks marks;
    std::vector<std::string> keys;
    std::vector<std::string> after;
    TMemoPos cursorAfter;
    TMemoPos anchorAfter;
    TMemoPos selEndAfter;
    Marks marksAfter;
    // How many undo snapshots the memo holds after the keys.
    int undoDepth;
    // The clipboard's text before the keys; it is empty unless a row gives one.
    const char *clipboard = "";
};

// Test names and failures show the row's name, not its bytes.
void PrintTo(const EditCase &c, std::ostream *out) {
    *out << c.name;
}

// For example, Long('b', 1999) is a line of 1999 b's, which is enough to test moving a long tail
// with Enter.
std::string Long(char c, int count) {
    return std::string(size_t(count), c);
}

// Builds the full bookmark table to compare with: -1 in every slot, then each listed number set to
// its line. If a number is listed twice, the later entry wins.
std::vector<int> Expected(const Marks &marks) {
    std::vector<int> result(vl::kMemoBookmarkCount, -1);
    for (const auto &[number, line] : marks) result[size_t(number)] = line;
    return result;
}

// One row per line or two, so the table reads as a table.
// clang-format off
const EditCase kEditCases[] = {
    {"TypingAtColumn1024StaysThere", {"ab"}, {1024, 1}, kNone, kNone, {}, {"x", "y"},
     {"ab" + Long(' ', 1021) + "yx"}, {1024, 1}, kNone, kNone, {}, 2},
    {"TypingPastTheEndPads", {"ab"}, {5, 1}, kNone, kNone, {}, {"x"}, {"ab  x"}, {6, 1}, kNone, kNone, {}, 1},
    {"EnterAutoIndents", {"  foo"}, {6, 1}, kNone, kNone, {}, {"Enter"}, {"  foo", "  "}, {3, 2}, kNone, kNone,
     {}, 2},
    {"FirstUndoTakesTheIndent", {"  foo"}, {6, 1}, kNone, kNone, {}, {"Enter", "Ctrl+Z"}, {"  foo", ""}, {1, 2},
     kNone, kNone, {}, 1},
    {"SecondUndoTakesTheSplit", {"  foo"}, {6, 1}, kNone, kNone, {}, {"Enter", "Ctrl+Z", "Ctrl+Z"}, {"  foo"},
     {6, 1}, kNone, kNone, {}, 0},
    {"EnterMovesAllOfALongLine", {"a" + Long('b', 1999)}, {2, 1}, kNone, kNone, {}, {"Enter"},
     {"a", Long('b', 1999)}, {1, 2}, kNone, kNone, {}, 1},
    {"EnterMovesBookmarksBelowDown", {"ab", "cd"}, {2, 1}, kNone, kNone, {{1, 0}, {2, 1}}, {"Enter"},
     {"a", "b", "cd"}, {1, 2}, kNone, kNone, {{1, 0}, {2, 2}}, 1},
    {"EnterNeverTypesOverASelection", {"  ab", "cd"}, {5, 1}, {1, 2}, {3, 2}, {}, {"Enter"},
     {"  ab", "  ", "cd"}, {3, 2}, kNone, kNone, {}, 2},
    {"BackspaceUnindentsToTheLineAbove", {"  a", "    b"}, {5, 2}, kNone, kNone, {}, {"Backspace"},
     {"  a", "  b"}, {3, 2}, kNone, kNone, {}, 1},
    {"BackspaceAfterTextRemovesOneCharacter", {"  a", "  xb"}, {4, 2}, kNone, kNone, {}, {"Backspace"},
     {"  a", "  b"}, {3, 2}, kNone, kNone, {}, 1},
    {"BackspaceWithoutAShallowerLineRemovesOne", {"    a", "    b"}, {5, 2}, kNone, kNone, {}, {"Backspace"},
     {"    a", "   b"}, {4, 2}, kNone, kNone, {}, 1},
    {"BackspaceOnLineOneRemovesOne", {"    a"}, {5, 1}, kNone, kNone, {}, {"Backspace"}, {"   a"}, {4, 1}, kNone,
     kNone, {}, 1},
    {"BackspaceFarInVirtualSpaceRemovesNothing", {"ab"}, {6, 1}, kNone, kNone, {}, {"Backspace"}, {"ab"},
     {5, 1}, kNone, kNone, {}, 1},
    {"BackspaceAtColumnOneJoinsWithItsBookmark", {"ab  ", "cd", "ef"}, {1, 2}, kNone, kNone, {{1, 1}, {2, 2}},
     {"Backspace"}, {"abcd", "ef"}, {3, 1}, kNone, kNone, {{1, 0}, {2, 1}}, 1},
    {"BackspaceAtTheStartDoesNothing", {"ab"}, {1, 1}, kNone, kNone, {}, {"Backspace"}, {"ab"}, {1, 1}, kNone,
     kNone, {}, 0},
    {"DeleteJoinsTheNextLineAndItsBookmark", {"ab", "cd", "ef"}, {3, 1}, kNone, kNone, {{1, 1}, {2, 2}},
     {"Delete"}, {"abcd", "ef"}, {3, 1}, kNone, kNone, {{1, 0}, {2, 1}}, 1},
    {"DeleteInVirtualSpacePadsTheJoin", {"ab", "cd  "}, {5, 1}, kNone, kNone, {}, {"Delete"}, {"ab  cd"},
     {5, 1}, kNone, kNone, {}, 1},
    {"DeleteRemovesTheCharacter", {"abc"}, {2, 1}, kNone, kNone, {}, {"Delete"}, {"ac"}, {2, 1}, kNone, kNone,
     {}, 1},
    {"DeleteRemovesTheSelection", {"abc", "def"}, {2, 2}, {2, 1}, {2, 2}, {}, {"Delete"}, {"aef"}, {2, 1},
     kNone, kNone, {}, 1},
    {"CtrlShift3SetsBookmark3", {"a", "b"}, {1, 2}, kNone, kNone, {}, {"Ctrl+Shift+3"}, {"a", "b"}, {1, 2},
     kNone, kNone, {{3, 1}}, 0},
    {"CtrlShift3TwiceClearsIt", {"a", "b"}, {1, 2}, kNone, kNone, {}, {"Ctrl+Shift+3", "Ctrl+Shift+3"},
     {"a", "b"}, {1, 2}, kNone, kNone, {}, 0},
    {"CtrlShift4OnBookmark3DoesNothing", {"a", "b"}, {1, 2}, kNone, kNone, {{3, 1}}, {"Ctrl+Shift+4"},
     {"a", "b"}, {1, 2}, kNone, kNone, {{3, 1}}, 0},
    {"CtrlShift3MovesBookmark3Here", {"a", "b"}, {1, 2}, kNone, kNone, {{3, 0}}, {"Ctrl+Shift+3"}, {"a", "b"},
     {1, 2}, kNone, kNone, {{3, 1}}, 0},
    {"Ctrl3GoesToBookmark3", {"a", "bcd"}, {4, 2}, kNone, kNone, {{3, 0}}, {"Ctrl+3"}, {"a", "bcd"}, {1, 1},
     kNone, kNone, {{3, 0}}, 0},
    {"CtrlYOnTheOnlyLineEmptiesIt", {"abc"}, {3, 1}, kNone, kNone, {}, {"Ctrl+Y"}, {""}, {1, 1}, kNone, kNone,
     {}, 1},
    {"CtrlYRemovesALineAndMovesBookmarksUp", {"a", "b", "c"}, {1, 2}, kNone, kNone, {{0, 2}}, {"Ctrl+Y"},
     {"a", "c"}, {1, 2}, kNone, kNone, {{0, 1}}, 1},
    {"CtrlASelectsAll", {"ab", "cd  "}, {1, 1}, kNone, kNone, {}, {"Ctrl+A"}, {"ab", "cd  "}, {3, 2}, {1, 1},
     {3, 2}, {}, 0},
    {"ShiftRightSelects", {"abc"}, {1, 1}, kNone, kNone, {}, {"Shift+Right", "Shift+Right"}, {"abc"}, {3, 1},
     {1, 1}, {3, 1}, {}, 0},
    {"ArrowWithoutShiftClears", {"abc"}, {1, 1}, {1, 1}, {3, 1}, {}, {"Right"}, {"abc"}, {2, 1}, kNone, kNone,
     {}, 0},
    {"LeftStopsAtColumnOne", {"abc", "d"}, {1, 2}, kNone, kNone, {}, {"Left"}, {"abc", "d"}, {1, 2}, kNone,
     kNone, {}, 0},
    {"CtrlEndGoesPastTheLastNonBlank", {"abc", "de  "}, {1, 1}, kNone, kNone, {}, {"Ctrl+End"}, {"abc", "de  "},
     {3, 2}, kNone, kNone, {}, 0},
    {"CtrlLeftAtALineStartGoesToTheLineAbove", {"ab cd", "ef"}, {1, 2}, kNone, kNone, {}, {"Ctrl+Left"},
     {"ab cd", "ef"}, {6, 1}, kNone, kNone, {}, 0},
    {"CtrlLeftFromVirtualSpace", {"ab cd"}, {20, 1}, kNone, kNone, {}, {"Ctrl+Left"}, {"ab cd"}, {4, 1}, kNone,
     kNone, {}, 0},
    {"CtrlRightSkipsTheWordAndTheBlanks", {"ab  cd"}, {1, 1}, kNone, kNone, {}, {"Ctrl+Right"}, {"ab  cd"},
     {5, 1}, kNone, kNone, {}, 0},
    {"CtrlRightAtTheEndGoesToTheNextWord", {"ab", "  cd"}, {3, 1}, kNone, kNone, {}, {"Ctrl+Right"},
     {"ab", "  cd"}, {3, 2}, kNone, kNone, {}, 0},
    {"TabWithASelectionIndentsTheLines", {"ab", "cd", "ef"}, {1, 3}, {1, 1}, {1, 3}, {}, {"Tab"},
     {"  ab", "  cd", "ef"}, {1, 3}, {1, 1}, {1, 3}, {}, 1},
    {"CtrlUUnindentsByTheSmallestIndent", {"   ab", "  cd", ""}, {3, 2}, {1, 1}, {3, 2}, {}, {"Ctrl+U"},
     {" ab", "cd", ""}, {3, 2}, {1, 1}, {3, 2}, {}, 1},
    {"CtrlIIndentsBlankLinesToo", {"a", "", "b"}, {2, 3}, {1, 1}, {2, 3}, {}, {"Ctrl+I"}, {"  a", "  ", "  b"},
     {2, 3}, {1, 1}, {2, 3}, {}, 1},
    {"SmartTabToTheNextWordAbove", {"begin  x := 1;", ""}, {1, 2}, kNone, kNone, {}, {"Tab"},
     {"begin  x := 1;", "       "}, {8, 2}, kNone, kNone, {}, 1},
    {"SmartTabFromABlankAbove", {"ab  cd", ""}, {3, 2}, kNone, kNone, {}, {"Tab"}, {"ab  cd", "    "}, {5, 2},
     kNone, kNone, {}, 1},
    {"SmartTabWithNothingAboveStays", {"ab"}, {1, 1}, kNone, kNone, {}, {"Tab"}, {"ab"}, {1, 1}, kNone, kNone,
     {}, 0},
    {"PasteSplitsCrLfLfAndCr", {"ab"}, {2, 1}, kNone, kNone, {}, {"Ctrl+V"}, {"ax", "y", "z", "wb"}, {2, 4},
     kNone, kNone, {}, 1, "x\ny\rz\r\nw"},
    {"ReplacingLinesMovesBookmarksByTheLineChange", {"a", "b", "c", "d"}, {2, 1}, {1, 3}, {2, 1}, {{5, 3}, {6, 2}},
     {"x"}, {"axc", "d"}, {3, 1}, kNone, kNone, {{5, 1}, {6, 0}}, 1},
    {"CutThenPaste", {"abc"}, {3, 1}, {1, 1}, {3, 1}, {}, {"Ctrl+X", "End", "Ctrl+V"}, {"cab"}, {4, 1}, kNone,
     kNone, {}, 2},
    {"ShiftDeleteCutsAndShiftInsertPastes", {"abc"}, {3, 1}, {1, 1}, {3, 1}, {},
     {"Shift+Delete", "Shift+Insert", "Shift+Insert"}, {"ababc"}, {5, 1}, kNone, kNone, {}, 3},
    {"EnterWithCtrlDoesNothing", {"ab"}, {2, 1}, kNone, kNone, {}, {"Ctrl+Enter", "Shift+Enter"}, {"ab"}, {2, 1},
     kNone, kNone, {}, 0},
};
// clang-format on

class MemoEditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(MemoEditTable, KeysGiveTheMemoAfter) {
    const EditCase &c = GetParam();
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    // The clipboard is filled before the keys, so Ctrl+V and Shift+Insert paste the row's text.
    clipboard.text = QString::fromUtf8(c.clipboard);
    memo.SetLines(ToQt(c.before));
    memo.SetCursor(c.cursor);
    // A selection is set only when the anchor's column is non-zero, which kNone's column never is.
    if (c.anchor.Column != 0) memo.SetSelection(c.anchor, c.selEnd);
    for (const auto &[number, line] : c.marks) memo.SetBookmark(number, line);
    Press(memo, clipboard, c.keys);

    EXPECT_EQ(TextOf(memo), c.after);
    // On failure this prints the cursor as column:line, since TMemoPos itself may not print
    // readably.
    EXPECT_EQ(memo.Cursor(), c.cursorAfter) << memo.Cursor().Column << ":" << memo.Cursor().Line;
    EXPECT_EQ(memo.SelAnchor(), c.anchorAfter);
    EXPECT_EQ(memo.SelEnd(), c.selEndAfter);
    // Every slot is compared, so a bookmark that moved, vanished or appeared fails the row.
    EXPECT_EQ(BookmarksOf(memo), Expected(c.marksAfter));
    EXPECT_EQ(memo.UndoDepth(), c.undoDepth);
}

// Each instance is named after its row, so a failure names the case rather than printing its data.
INSTANTIATE_TEST_SUITE_P(Rows, MemoEditTable, ::testing::ValuesIn(kEditCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every command that changes text does nothing while the memo is read-only; copying, moving,
// selecting, bookmarks and search still work.
TEST(MemoReadOnly, ChangingCommandsDoNothing) {
    // Each key would change the text or undo if the memo were writable; pastes and cuts are
    // included.
    const std::vector<std::string> changing = {"x",      "Enter",        "Backspace",   "Delete", "Tab",
                                               "Ctrl+V", "Ctrl+X",       "Ctrl+Y",      "Ctrl+I", "Ctrl+U",
                                               "Ctrl+Z", "Shift+Delete", "Shift+Insert"};
    for (const std::string &key : changing) {
        SCOPED_TRACE(key);
        vl::TvlMemoModel memo;
        FakeClipboard clipboard;
        clipboard.text = "pasted";
        memo.SetLines({"  one", "  two"});
        memo.SetCursor(3, 2);
        memo.InsertText("x");  // one snapshot for Ctrl+Z to leave alone
        memo.SetSelection({1, 1}, {3, 2});
        memo.SetReadOnly(true);
        Press(memo, clipboard, {key});
        EXPECT_EQ(TextOf(memo), (std::vector<std::string>{"  one", "  xtwo"}));
        EXPECT_EQ(memo.UndoDepth(), 1);
        // The clipboard still holds "pasted", so read-only cuts do not copy either.
        EXPECT_EQ(clipboard.text, "pasted");
    }
}

TEST(MemoReadOnly, CopyMovesBookmarksAndSearchStillWork) {
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    memo.SetLines({"alpha", "beta", "gamma"});
    memo.SetReadOnly(true);
    memo.SetSelection({1, 1}, {3, 1});
    // The selection runs from column 1 up to, but not including, column 3, so only "al" is copied.
    Press(memo, clipboard, {"Ctrl+C"});
    EXPECT_EQ(clipboard.text, "al");
    Press(memo, clipboard, {"Down", "Shift+Right", "Ctrl+Shift+1"});
    EXPECT_EQ(memo.Cursor(), (TMemoPos{2, 2}));
    EXPECT_EQ(memo.SelAnchor(), (TMemoPos{1, 2}));
    EXPECT_EQ(memo.Bookmark(1), 1);
    memo.SetLastSearchText("MM");
    Press(memo, clipboard, {"F3"});
    EXPECT_EQ(memo.Cursor(), (TMemoPos{3, 3}));
}

TEST(MemoUndo, The33rdSnapshotDropsTheOldest) {
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    // Each typed character leaves one snapshot, so the 33rd pushes out the first and 32 remain.
    Press(memo, clipboard, Typed("abcdefghijklmnopqrstuvwxyzABCDEFG"));  // 33 characters
    EXPECT_EQ(memo.UndoDepth(), 32);
    for (int i = 0; i < 40; ++i) memo.Undo();  // undo with no snapshot does nothing
    // Thirty-two undos take back every character but the first, leaving "a" with the cursor after
    // it.
    EXPECT_EQ(TextOf(memo), std::vector<std::string>{"a"});
    EXPECT_EQ(memo.Cursor(), (TMemoPos{2, 1}));
    EXPECT_EQ(memo.UndoDepth(), 0);
}

// The cursor is kept beside the snapshot's text: far down the text, Undo restores both.
TEST(MemoUndo, RestoresTextAndCursorBeyondLine100000) {
    vl::TvlMemoModel memo;
    QStringList lines;
    // Line n holds the number n - 1, so the 1-based Line(100'003) reads "100002".
    for (int i = 0; i < 100'005; ++i) lines.push_back(QString::number(i));
    memo.SetLines(lines);
    memo.SetCursor(3, 100'003);
    memo.InsertText("xyz\nabc");
    memo.SetCursor(1, 1);
    memo.Undo();
    EXPECT_EQ(memo.LineCount(), 100'005);
    EXPECT_EQ(memo.Line(100'003), "100002");
    EXPECT_EQ(memo.Line(100'004), "100003");
    EXPECT_EQ(memo.Cursor(), (TMemoPos{3, 100'003}));
}

TEST(MemoLines, ReadingDropsTrailingBlanks) {
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    // Line(1) keeps the typed blanks, but Lines() gives the list without them.
    Press(memo, clipboard, {"a", "Space", "Space"});
    EXPECT_EQ(memo.Line(1), "a  ");
    EXPECT_EQ(memo.Lines().ToStringList(), (QStringList{"a"}));
    // Reading is no outside change: the editor keeps its cursor and undo steps.
    EXPECT_EQ(memo.Cursor(), (TMemoPos{4, 1}));
    EXPECT_EQ(memo.UndoDepth(), 3);
    // The blanks are still there, so "b" lands after them.
    Press(memo, clipboard, {"b"});
    EXPECT_EQ(memo.Line(1), "a  b");
}

// Only changes made to the line list from outside reset the editor, not the memo's own
// insertions after Lines has been read.
TEST(MemoLines, OnlyOutsideChangesReset) {
    vl::TvlMemoModel memo;
    int resets = 0;
    memo.OnReset = [&resets] { ++resets; };
    // SetLines counts as one reset.
    memo.SetLines({"one", "two"});
    ASSERT_EQ(resets, 1);
    // The reference is held across the edits below, so later Add and Clear calls act on this same
    // list.
    vl::TvlMemoLines &lines = memo.Lines();
    memo.SetCursor(4, 2);
    // "!" after "two" and the pasted "?" make "two!?" with the cursor at column 6. These are the
    // memo's own changes, so neither resets.
    memo.InsertText("!");
    FakeClipboard clipboard;
    clipboard.text = "?";
    vl::PasteFromClipboard(memo, clipboard);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(memo.Cursor(), (TMemoPos{6, 2}));
    EXPECT_EQ(memo.UndoDepth(), 2);

    memo.SetSelection({1, 1}, {2, 1});
    memo.SetBookmark(0, 1);
    // Add splits CRLF and LF into separate lines. This outside change resets the cursor to {1, 1},
    // clears the selection and empties undo.
    lines.Add("three\r\nfour\nfive");
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(memo.Lines().ToStringList(), (QStringList{"one", "two!?", "three", "four", "five"}));
    EXPECT_EQ(memo.Cursor(), (TMemoPos{1, 1}));
    EXPECT_FALSE(memo.HasSelection());
    EXPECT_EQ(memo.UndoDepth(), 0);
    EXPECT_EQ(memo.LineAttributes(4), std::string(4, vl::kTokenText));  // "five" is classified

    lines.Clear();
    EXPECT_EQ(memo.LineCount(), 1);  // never empty
    EXPECT_EQ(memo.Bookmark(0), 0);
}

TEST(MemoLines, EngineStringsGoInAndOut) {
    vl::TvlMemoModel memo;
    rtl::TStringList script;
    script.Add("begin");
    script.Add("  x := 'caf\xC3\xA9';  ");
    // The engine's UTF-8 bytes come in as the same characters in QString, with trailing blanks
    // kept.
    memo.Lines().Assign(script);
    EXPECT_EQ(memo.Line(2), QString::fromUtf8("  x := 'caf\xC3\xA9';  "));
    const rtl::TStringList back = memo.Lines().ToEngineStrings();
    ASSERT_EQ(back.Count(), 2);
    // Trailing blanks are dropped on the way back out, as they are when Lines is read.
    EXPECT_EQ(back[1], "  x := 'caf\xC3\xA9';");
}

TEST(MemoLines, TextOffsetsCountCrLfPerLine) {
    vl::TvlMemoModel memo;
    memo.SetLines({"abc", "", "de"});
    // Offsets count from 1, and every line adds its length plus 2 for CRLF.
    EXPECT_EQ(memo.TextOffset({1, 1}), 1);
    EXPECT_EQ(memo.TextOffset({2, 3}), 3 + 2 + 0 + 2 + 2);
    EXPECT_EQ(memo.PositionOfOffset(9), (TMemoPos{2, 3}));
    EXPECT_EQ(memo.PositionOfOffset(5), (TMemoPos{5, 1}));  // the LF ending line 1
    EXPECT_EQ(memo.PositionOfOffset(6), (TMemoPos{1, 2}));
    EXPECT_EQ(memo.PositionOfOffset(50), (TMemoPos{43, 3}));  // beyond the text: the last line
}

TEST(MemoSelection, SelectedTextJoinsLinesWithCrLf) {
    vl::TvlMemoModel memo;
    memo.SetLines({"abc", "def", "ghi"});
    memo.SetSelection({2, 1}, {1, 3});
    EXPECT_EQ(memo.SelectedText(), "bc\r\ndef\r\n");
    // Virtual space holds no characters; the line break is still there.
    memo.SetSelection({9, 1}, {2, 2});
    EXPECT_EQ(memo.SelectedText(), "\r\nd");
    // With the anchor after the end, the range is put in order and still gives "de".
    memo.SetSelection({3, 2}, {1, 2});
    EXPECT_EQ(memo.SelectedText(), "de");
}

TEST(MemoSelection, ShiftArrowAfterAClickExtendsFromTheClick) {
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    memo.SetLines({"alpha beta", "gamma"});
    // After a click, Shift+arrows extend from the clicked point. From {4, 1}, Shift+Right gives
    // {5, 1} and Shift+Down gives {5, 2}.
    memo.MouseDown({4, 1});
    Press(memo, clipboard, {"Shift+Right", "Shift+Down"});
    EXPECT_EQ(memo.SelAnchor(), (TMemoPos{4, 1}));
    EXPECT_EQ(memo.SelEnd(), (TMemoPos{5, 2}));
    memo.MouseDown({2, 2});
    // A drag that stays on the clicked point selects nothing. A drag back to {1, 1} selects
    // backwards, with the click as the anchor.
    memo.MouseDrag({2, 2});
    EXPECT_FALSE(memo.HasSelection());
    memo.MouseDrag({1, 1});
    EXPECT_EQ(memo.SelAnchor(), (TMemoPos{2, 2}));
    EXPECT_EQ(memo.SelEnd(), (TMemoPos{1, 1}));
    EXPECT_EQ(memo.SelectedText(), "alpha beta\r\ng");
}

TEST(MemoSelection, DoubleClickSelectsTheWordUnderTheClick) {
    struct Row {
        int column;
        const char *word;
    };
    // The first character of a word selects that word, not the one before it; a blank selects
    // the word before it.
    for (const Row &row :
         {Row{7, "beta"}, Row{9, "beta"}, Row{1, "alpha"}, Row{6, "alpha"}, Row{20, "gamma"}}) {
        SCOPED_TRACE(row.column);
        vl::TvlMemoModel memo;
        // The line is 18 characters long, so column 20 lies in virtual space past "gamma".
        memo.SetLines({"alpha beta_2 gamma"});
        memo.MouseDown({row.column, 1});
        memo.SelectWord();
        // The underscore and digit belong to the word, so "beta" in a row stands for "beta_2".
        const std::string expected = row.word == std::string("beta") ? "beta_2" : row.word;
        EXPECT_EQ(memo.SelectedText().toStdString(), expected);
    }
}

TEST(MemoWindow, PageMovesUseTheWindowLines) {
    vl::TvlMemoModel memo;
    QStringList lines;
    for (int i = 1; i <= 30; ++i) lines.push_back(QString::number(i));
    memo.SetLines(lines);
    // The window is 10 lines tall, so each page move shifts the top by 9 lines and the cursor by
    // as much as the top moved.
    memo.SetWindowSize(40, 10);
    memo.PageDown();
    EXPECT_EQ(memo.TopOffset(), 9);
    EXPECT_EQ(memo.Cursor().Line, 10);
    memo.SetCursor(1, 30);  // near the end
    EXPECT_EQ(memo.TopOffset(), 20);
    memo.PageDown();
    EXPECT_EQ(memo.TopOffset(), 29);  // the last line is the window's top line
    EXPECT_EQ(memo.Cursor().Line, 30);
    memo.PageUp();
    EXPECT_EQ(memo.TopOffset(), 20);
    EXPECT_EQ(memo.Cursor().Line, 21);
    memo.SetTopOffset(4);
    memo.SetCursor(1, 8);
    memo.PageUp();
    EXPECT_EQ(memo.TopOffset(), 0);
    EXPECT_EQ(memo.Cursor().Line, 4);
    memo.PageUp();
    EXPECT_EQ(memo.Cursor().Line, 1);
}

TEST(MemoWindow, CursorScrollsTheWindow) {
    vl::TvlMemoModel memo;
    memo.SetLines({"a", "b", "c", "d", "e"});
    memo.SetWindowSize(10, 2);
    memo.SetCursor(15, 4);
    EXPECT_EQ(memo.LeftOffset(), 5);
    EXPECT_EQ(memo.TopOffset(), 2);
    // Moving back to column 3 scrolls left until it is the first visible column, so the left
    // offset is 2.
    memo.SetCursor(3, 1);
    EXPECT_EQ(memo.LeftOffset(), 2);
    EXPECT_EQ(memo.TopOffset(), 0);
    memo.SetCursor(2000, 99);
    EXPECT_EQ(memo.Cursor(), (TMemoPos{1024, 5}));
}

// The digit of Ctrl+Shift+digit comes from the physical key, whatever character Shift
// gives on the keyboard layout.
TEST(MemoKeys, BookmarkDigitsComeFromTheKey) {
    // Digit keys give their own digit. The other keys give a digit only for some values of the
    // second argument, and otherwise give -1.
    EXPECT_EQ(vl::MemoDigitOfKey(Qt::Key_7, 0), 7);
    EXPECT_EQ(vl::MemoDigitOfKey(Qt::Key_NumberSign, 12), 3);  // US layout, Shift+3
    EXPECT_EQ(vl::MemoDigitOfKey(Qt::Key_Ampersand, 10), 1);   // French layout, unshifted 1
    EXPECT_EQ(vl::MemoDigitOfKey(Qt::Key_ParenRight, 19), 0);
    EXPECT_EQ(vl::MemoDigitOfKey(Qt::Key_NumberSign, 0), -1);
    EXPECT_EQ(vl::MemoDigitOfKey(Qt::Key_Q, 24), -1);

    vl::TvlMemoModel memo;
    memo.SetLines({"a", "b"});
    memo.SetCursor(1, 2);
    FakeClipboard clipboard;
    vl::HandleMemoKey(memo, {Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, "#", 12},
                      clipboard);
    EXPECT_EQ(memo.Bookmark(3), 1);
    EXPECT_EQ(TextOf(memo), (std::vector<std::string>{"a", "b"}));
}

TEST(MemoKeys, ConsumedKeysFollowTheTable) {
    struct Row {
        const char *key;
        bool consumed;
    };
    vl::TvlMemoModel memo;
    FakeClipboard clipboard;
    for (const Row &row :
         {Row{"Backspace", true}, Row{"Tab", true}, Row{"Enter", true}, Row{"Ctrl+Enter", true},
          Row{"PageUp", true}, Row{"Home", true}, Row{"Shift+Down", true}, Row{"Insert", true},
          Row{"Delete", true}, Row{"F3", true}, Row{"Ctrl+A", false}, Row{"Ctrl+F", false},
          Row{"Ctrl+Y", false}, Row{"Ctrl+5", false}, Row{"Esc", false}, Row{"x", true}, Row{"Ctrl+C", true},
          Row{"Ctrl+S", false}}) {
        SCOPED_TRACE(row.key);
        // Consumed tells whether the memo handled the key itself. The keys it does not consume are
        // left to the caller.
        EXPECT_EQ(vl::HandleMemoKey(memo, ParseKey(row.key), clipboard).Consumed, row.consumed);
    }
    // Ctrl+F is not consumed but asks the caller to open the search dialog.
    EXPECT_TRUE(vl::HandleMemoKey(memo, ParseKey("Ctrl+F"), clipboard).OpenSearchDialog);
    EXPECT_FALSE(vl::MemoTakesKey(ParseKey("Ctrl+S")));
    EXPECT_TRUE(vl::MemoTakesKey(ParseKey("Ctrl+Z")));
    EXPECT_TRUE(vl::MemoTakesKey(ParseKey("Tab")));
}

}  // namespace
}  // namespace vl_test
