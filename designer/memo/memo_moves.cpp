#include <algorithm>

#include "designer/memo/memo_model.h"

// Cursor movement, selection by keys and mouse, and page moves over the window's lines.
namespace vl {

void TvlMemoModel::MoveLeft() {
    SetCursor(cursor_.Column - 1, cursor_.Line);
}
void TvlMemoModel::MoveRight() {
    SetCursor(cursor_.Column + 1, cursor_.Line);
}
void TvlMemoModel::MoveUp() {
    SetCursor(cursor_.Column, cursor_.Line - 1);
}
void TvlMemoModel::MoveDown() {
    SetCursor(cursor_.Column, cursor_.Line + 1);
}

void TvlMemoModel::WordLeft() {
    const QString &line = Line(cursor_.Line);
    // Virtual space counts as standing just after the line's last character.
    int i = std::min(cursor_.Column, int(line.size()) + 1) - 1;
    if (i == 0) {
        // At the start of a line the line break stops the move: the end of the line above.
        if (cursor_.Line > 1) SetCursor(int(Line(cursor_.Line - 1).size()) + 1, cursor_.Line - 1);
        return;
    }
    while (i > 0 && !IsMemoWordChar(line.at(i - 1))) --i;
    while (i > 0 && IsMemoWordChar(line.at(i - 1))) --i;
    SetCursor(i + 1, cursor_.Line);
}

void TvlMemoModel::WordRight() {
    int lineNo = cursor_.Line;
    int i = cursor_.Column - 1;
    if (cursor_.Column > TrimmedLength(LineView(lineNo))) {
        if (lineNo == LineCount()) return;
        ++lineNo;
        i = 0;
    }
    const QString &line = Line(lineNo);
    const int n = int(line.size());
    while (i < n && IsMemoWordChar(line.at(i))) ++i;
    while (i < n && !IsMemoWordChar(line.at(i))) ++i;
    SetCursor(i + 1, lineNo);
}

void TvlMemoModel::Home(bool ctrl) {
    SetCursor(1, ctrl ? 1 : cursor_.Line);
}

void TvlMemoModel::End(bool ctrl) {
    const int line = ctrl ? LineCount() : cursor_.Line;
    SetCursor(TrimmedLength(LineView(line)) + 1, line);
}

void TvlMemoModel::PageUp() {
    const int step = std::max(1, windowLines_ - 1);
    if (topOffset_ > windowLines_) {
        topOffset_ -= step;
        SetCursor(cursor_.Column, cursor_.Line - step);
    } else if (topOffset_ > 0) {
        const int top = topOffset_;
        topOffset_ = 0;
        SetCursor(cursor_.Column, cursor_.Line - top);
    } else {
        SetCursor(cursor_.Column, 1);
    }
}

void TvlMemoModel::PageDown() {
    const int step = std::max(1, windowLines_ - 1);
    if (topOffset_ + windowLines_ < LineCount()) {
        topOffset_ += step;
        SetCursor(cursor_.Column, cursor_.Line + step);
    } else {
        // Near the end the last line becomes the window's top line.
        topOffset_ = LineCount() - 1;
        SetCursor(cursor_.Column, LineCount());
    }
}

void TvlMemoModel::SelectAll() {
    SetCursor(TrimmedLength(LineView(LineCount())) + 1, LineCount());
    SetSelection(TMemoPos{1, 1}, cursor_);
}

void TvlMemoModel::SelectWord() {
    const QString &line = Line(cursor_.Line);
    const int n = int(line.size());
    int start = cursor_.Column - 1;
    if (start < n && IsMemoWordChar(line.at(start))) {
        // On a word: that word, wherever in it the click fell.
        while (start > 0 && IsMemoWordChar(line.at(start - 1))) --start;
    } else {
        // Off a word: the word before the click.
        WordLeft();
        start = cursor_.Column - 1;
    }
    const QString &wordLine = Line(cursor_.Line);
    int end = start;
    while (end < int(wordLine.size()) && IsMemoWordChar(wordLine.at(end))) ++end;
    SetCursor(end + 1, cursor_.Line);
    SetSelection(TMemoPos{start + 1, cursor_.Line}, cursor_);
}

void TvlMemoModel::FollowSelection(bool shift) {
    if (!shift) {
        ClearSelection();
    } else {
        if (!HasSelection()) selAnchor_ = previousCursor_;
        selEnd_ = cursor_;
    }
    Changed();
}

void TvlMemoModel::MouseDown(TMemoPos cell) {
    SetCursor(cell);
    ClearSelection();
    previousCursor_ = cursor_;
    Changed();
}

void TvlMemoModel::MouseDrag(TMemoPos cell) {
    const TMemoPos before = cursor_;
    SetCursor(cell);
    if (cursor_ == before) return;
    if (!HasSelection()) selAnchor_ = before;
    selEnd_ = cursor_;
    Changed();
}

}  // namespace vl
