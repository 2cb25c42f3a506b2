#pragma once

#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "designer/memo/memo_highlighter.h"
#include "designer/memo/memo_lines.h"
#include "designer/memo/memo_types.h"

// The text model of the syntax memo: lines, cursor, selection, scroll offsets, undo snapshots,
// bookmarks and every editing command, with no widget. The view paints it and turns keys and
// mouse events into calls of it.
namespace vl {

class TvlMemoModel {
public:
    TvlMemoModel();
    TvlMemoModel(const TvlMemoModel &) = delete;
    TvlMemoModel &operator=(const TvlMemoModel &) = delete;

    // --- Text ---
    // The owner's line list: reading it first drops every line's trailing blanks. A change
    // made through it resets the editor (see memo_lines.h).
    TvlMemoLines &Lines();
    void SetLines(const QStringList &lines) { lines_.Assign(lines); }
    int LineCount() const { return lines_.Count(); }
    // 1-based line number; an empty text beyond the last line. LineView's characters are
    // valid until the text changes; Line is a copy.
    QStringView LineView(int line) const;
    QString Line(int line) const { return LineView(line).toString(); }
    // A copy of every line.
    std::vector<QString> Text() const { return lines_.lines_.ToVector(); }
    // Bytes the text and its highlighting take, undo steps not counted.
    size_t TextMemoryBytes() const;

    // 1-based offset of a position in the text with CR LF after every line, as callers that
    // count characters of the whole text (script error places) give it, and back.
    int TextOffset(TMemoPos pos) const;
    TMemoPos PositionOfOffset(int offset) const;

    // --- Settings ---
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TSyntaxType SyntaxType() const { return syntaxType_; }
    void SetSyntaxType(TSyntaxType type);
    const TvlMemoAttributes &Attributes() const { return attributes_; }
    // The token classes of a 0-based line, one a character.
    std::string LineAttributes(int index) const {
        return attributes_.Line(syntaxType_, lines_.lines_, index);
    }
    void RebuildAttributes();

    // --- Cursor, window and selection ---
    TMemoPos Cursor() const { return cursor_; }
    // Clamps to 1..1024 and to the lines there are, clears the message and scrolls the window
    // so the cursor is inside it.
    void SetCursor(int column, int line);
    void SetCursor(TMemoPos pos) { SetCursor(pos.Column, pos.Line); }
    // The text cells that fit the view; 0 in either direction while it has no size.
    void SetWindowSize(int columns, int lines);
    int WindowColumns() const { return windowColumns_; }
    int WindowLines() const { return windowLines_; }
    // Columns scrolled out at the left and lines scrolled out at the top.
    int LeftOffset() const { return leftOffset_; }
    int TopOffset() const { return topOffset_; }
    // The view's scroll bar: at most the line count; the cursor stays where it is.
    void SetTopOffset(int top);

    bool HasSelection() const { return selAnchor_.Column != 0; }
    TMemoPos SelAnchor() const { return selAnchor_; }
    TMemoPos SelEnd() const { return selEnd_; }
    TMemoPos SelStart() const { return std::min(selAnchor_, selEnd_); }
    TMemoPos SelStop() const { return std::max(selAnchor_, selEnd_); }
    void SetSelection(TMemoPos anchor, TMemoPos end);
    void ClearSelection() { selAnchor_ = selEnd_ = TMemoPos{0, 0}; }
    bool InSelection(TMemoPos pos) const;
    // The selected characters, lines joined with CR LF; virtual space gives no text.
    QString SelectedText() const;

    // --- Changes ---
    // Replaces the selection (or inserts at the cursor) with text, whose CR LF, LF or CR end
    // lines; the cursor follows the text. Every text change of a command goes through here
    // or through ReplaceLines.
    void InsertText(const QString &text);
    void Undo();
    int UndoDepth() const { return int(undo_.size()); }

    // --- Editing commands (memo_editing.cpp) ---
    void DeleteChar();
    void Backspace();
    void SplitLine();
    // Tab: with a selection it indents the selected lines, without one it is SmartTab.
    void TabKey();
    void SmartTab();
    void IndentSelection(bool indent);
    void DeleteLine();

    // --- Cursor movement (memo_moves.cpp) ---
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void WordLeft();
    void WordRight();
    void Home(bool ctrl);
    void End(bool ctrl);
    void PageUp();
    void PageDown();
    void SelectAll();
    // Selects the word at the cursor (double-click).
    void SelectWord();
    // Before a key or mouse step: a selection made by the step is anchored here.
    void RecordPreviousCursor() { previousCursor_ = cursor_; }
    // After a movement key: with Shift the selection runs from the previous cursor to the
    // cursor, without it the selection is cleared.
    void FollowSelection(bool shift);
    // The mouse: a click puts the cursor there and clears the selection; dragging selects.
    void MouseDown(TMemoPos cell);
    void MouseDrag(TMemoPos cell);

    // --- Bookmarks 0 to 9, each a 0-based line index or -1 ---
    int Bookmark(int number) const { return bookmarks_[size_t(number)]; }
    // The lowest bookmark number on a 0-based line, or -1.
    int LineBookmark(int lineIndex) const;
    void SetBookmark(int number, int lineIndex) { bookmarks_[size_t(number)] = lineIndex; }
    void ToggleBookmark(int number);
    void GoToBookmark(int number);
    // Adds delta to every set bookmark at or below the 0-based line index.
    void ShiftBookmarks(int fromLineIndex, int delta);

    // --- Message bar and search (memo_search.cpp) ---
    const QString &Message() const { return message_; }
    void SetMessage(const QString &text);
    const QString &LastSearchText() const { return lastSearch_; }
    void SetLastSearchText(const QString &text) { lastSearch_ = text; }
    // Looks for text in the lines after the cursor's line, without regard to case; the cursor
    // goes to the first match, else the message bar says so.
    bool FindText(const QString &text);
    bool FindNext() { return FindText(lastSearch_); }

    // Called after the text, the cursor, the selection or the window changed through the
    // model, so the view can repaint; after an outside change of Lines, OnReset comes too.
    std::function<void()> OnChange;
    std::function<void()> OnReset;

private:
    // An undo step keeps what its command replaced, not the whole text: lines [First,
    // First + Inserted) took the place of Removed. A copy of all lines of a text of millions
    // of lines at every key cost more than the text itself within a few keys.
    struct UndoChange {
        int First;
        int Inserted;
        TvlMemoText Removed;
    };
    struct Snapshot {
        TMemoPos cursor;
        std::vector<UndoChange> changes;
    };

    void SaveUndoSnapshot();
    // Lines [first, last] (0-based) become newLines. Bookmarks below them move by the change
    // in the number of lines; bookmarks on the lines after first go to the last new line, the
    // one the old last line's end joined; the highlighting follows; the newest undo step keeps
    // the lines replaced.
    void ReplaceLines(int first, int last, std::vector<QString> newLines);
    void SetLineText(int index, const QString &text) { ReplaceLines(index, index, {text}); }
    void ResetEditor();
    void Changed();
    // The cursor's line, 0-based.
    int CursorIndex() const { return cursor_.Line - 1; }

    TvlMemoLines lines_;
    TvlMemoAttributes attributes_;
    TSyntaxType syntaxType_ = TSyntaxType::stPascal;
    bool readOnly_ = false;
    TMemoPos cursor_;
    TMemoPos previousCursor_;
    TMemoPos selAnchor_{0, 0};
    TMemoPos selEnd_{0, 0};
    int windowColumns_ = 0;
    int windowLines_ = 0;
    int leftOffset_ = 0;
    int topOffset_ = 0;
    std::deque<Snapshot> undo_;
    std::array<int, kMemoBookmarkCount> bookmarks_;
    QString message_;
    QString lastSearch_;
};

// Helpers shared by the command files.
bool IsMemoWordChar(QChar c);
// Length of line without trailing blanks.
int TrimmedLength(QStringView line);
// 1-based column of the first non-blank character, or 0 for a blank line.
int FirstNonBlankColumn(QStringView line);

}  // namespace vl
