#include <algorithm>

#include "designer/memo/memo_model.h"

// The editing commands of the memo. Each pushes one undo snapshot before it changes the text
// (InsertText pushes its own) and does nothing while the memo is read-only.
namespace vl {

namespace {

QString Spaces(int count) {
    return QString(std::max(0, count), u' ');
}

}  // namespace

void TvlMemoModel::DeleteChar() {
    if (readOnly_) return;
    message_.clear();
    if (HasSelection()) {
        InsertText(QString());
        return;
    }
    SaveUndoSnapshot();
    const QString &line = Line(cursor_.Line);
    const int index = CursorIndex();
    if (cursor_.Column > TrimmedLength(line) && cursor_.Line < LineCount()) {
        // Past the last non-blank character Delete joins the next line at the cursor.
        const QString &next = Line(cursor_.Line + 1);
        QString joined = line + Spaces(cursor_.Column - 1 - int(line.size()));
        joined += next.left(TrimmedLength(next));
        ReplaceLines(index, index + 1, {joined});
    } else if (cursor_.Column <= int(line.size())) {
        SetLineText(index, QString(line).remove(cursor_.Column - 1, 1));
    }
    Changed();
}

void TvlMemoModel::Backspace() {
    if (readOnly_) return;
    message_.clear();
    if (HasSelection()) {
        InsertText(QString());
        return;
    }
    const QString line = Line(cursor_.Line);
    const int column = cursor_.Column;
    if (column > 1) {
        const int firstNonBlank = FirstNonBlankColumn(line);
        if (firstNonBlank == 0 || firstNonBlank == column) {
            // The unindent step: back to the indentation of the nearest earlier line that is
            // indented less than the cursor stands.
            for (int above = cursor_.Line - 1; above >= 1; --above) {
                const int indent = FirstNonBlankColumn(LineView(above));
                if (indent == 0 || indent >= column) continue;
                SetSelection(cursor_, TMemoPos{indent, cursor_.Line});
                InsertText(QString());
                return;
            }
            // No such line (or line 1): one character, as a plain Backspace.
        }
        SaveUndoSnapshot();
        // Further right than one column past the end there is no character to remove.
        if (column - 1 <= int(line.size())) SetLineText(CursorIndex(), QString(line).remove(column - 2, 1));
        SetCursor(column - 1, cursor_.Line);
    } else if (cursor_.Line > 1) {
        SaveUndoSnapshot();
        const QString &above = Line(cursor_.Line - 1);
        const int aboveLength = TrimmedLength(above);
        ReplaceLines(CursorIndex() - 1, CursorIndex(), {above.left(aboveLength) + line});
        SetCursor(aboveLength + 1, cursor_.Line - 1);
    }
}

void TvlMemoModel::SplitLine() {
    if (readOnly_) return;
    // The auto-indent below is inserted at the cursor, never over an old selection.
    ClearSelection();
    SaveUndoSnapshot();
    const QString &line = Line(cursor_.Line);
    const QString trimmed = line.left(TrimmedLength(line));
    const QString left = trimmed.left(cursor_.Column - 1);
    // Every character from the cursor on goes to the new line, however long the line is.
    const QString right = trimmed.mid(std::min(cursor_.Column - 1, int(trimmed.size())));
    const int firstNonBlank = FirstNonBlankColumn(left);
    const int indent = firstNonBlank > 0 ? firstNonBlank - 1 : cursor_.Column - 1;
    ReplaceLines(CursorIndex(), CursorIndex(), {left, right});
    SetCursor(1, cursor_.Line + 1);
    if (indent > 0) InsertText(Spaces(indent));
}

void TvlMemoModel::TabKey() {
    if (HasSelection())
        IndentSelection(true);
    else
        SmartTab();
}

void TvlMemoModel::SmartTab() {
    if (readOnly_) return;
    const int column = cursor_.Column;
    int target = column;
    // The nearest earlier line long enough gives the stop: the next word after a blank, or
    // the start of the word after the one at the cursor column.
    for (int above = cursor_.Line - 1; above >= 1; --above) {
        const QStringView line = LineView(above);
        const int length = TrimmedLength(line);
        if (length < column) continue;
        auto at = [&line](int col) { return line.at(col - 1); };
        if (at(column) != u' ') {
            while (target <= length && at(target) != u' ') ++target;
        }
        while (target <= length && at(target) == u' ') ++target;
        break;
    }
    if (target > column) InsertText(Spaces(target - column));
}

void TvlMemoModel::IndentSelection(bool indent) {
    if (readOnly_ || !HasSelection()) return;
    SaveUndoSnapshot();
    const TMemoPos start = SelStart();
    const TMemoPos stop = SelStop();
    const int first = start.Line;
    const int last = std::min(stop.Column == 1 ? stop.Line - 1 : stop.Line, LineCount());
    if (last < first) return;
    std::vector<QString> lines;
    for (int line = first; line <= last; ++line) lines.push_back(Line(line));
    if (indent) {
        for (QString &line : lines) line.prepend(QStringLiteral("  "));
    } else {
        int remove = 2;
        for (const QString &line : lines)
            if (const int column = FirstNonBlankColumn(line); column > 0)
                remove = std::min(remove, column - 1);
        for (QString &line : lines)
            if (FirstNonBlankColumn(line) > 0) line.remove(0, remove);
    }
    ReplaceLines(first - 1, last - 1, std::move(lines));
    Changed();
}

void TvlMemoModel::DeleteLine() {
    if (readOnly_) return;
    SaveUndoSnapshot();
    ClearSelection();
    if (cursor_.Line < LineCount()) {
        ReplaceLines(CursorIndex(), CursorIndex(), {});
        SetCursor(cursor_);
    } else {
        SetLineText(CursorIndex(), QString());
        SetCursor(1, cursor_.Line);
    }
}

}  // namespace vl
