#include "designer/memo/memo_model.h"

#include <algorithm>

namespace vl {

bool IsMemoWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

int TrimmedLength(const QString &line) {
    int n = int(line.size());
    while (n > 0 && line.at(n - 1) == u' ') --n;
    return n;
}

int FirstNonBlankColumn(const QString &line) {
    for (int i = 0; i < int(line.size()); ++i)
        if (line.at(i) != u' ') return i + 1;
    return 0;
}

TvlMemoModel::TvlMemoModel() {
    bookmarks_.fill(-1);
    lines_.onOutsideChange_ = [this] { ResetEditor(); };
    RebuildAttributes();
}

TvlMemoLines &TvlMemoModel::Lines() {
    bool trimmed = false;
    for (QString &line : lines_.lines_) {
        const int length = TrimmedLength(line);
        if (length == int(line.size())) continue;
        line.truncate(length);
        trimmed = true;
    }
    if (trimmed) RebuildAttributes();
    return lines_;
}

const QString &TvlMemoModel::Line(int line) const {
    static const QString empty;
    if (line < 1 || line > LineCount()) return empty;
    return lines_.lines_[size_t(line - 1)];
}

int TvlMemoModel::TextOffset(TMemoPos pos) const {
    int offset = 0;
    for (int line = 1; line < std::min(pos.Line, LineCount() + 1); ++line)
        offset += int(Line(line).size()) + 2;
    return offset + pos.Column;
}

TMemoPos TvlMemoModel::PositionOfOffset(int offset) const {
    int line = 1;
    while (line < LineCount() && offset > int(Line(line).size()) + 2) {
        offset -= int(Line(line).size()) + 2;
        ++line;
    }
    return TMemoPos{std::max(1, offset), line};
}

void TvlMemoModel::SetSyntaxType(TSyntaxType type) {
    syntaxType_ = type;
    RebuildAttributes();
    Changed();
}

void TvlMemoModel::RebuildAttributes() {
    attributes_.Rebuild(syntaxType_, lines_.lines_);
}

void TvlMemoModel::SetCursor(int column, int line) {
    message_.clear();
    cursor_.Column = std::clamp(column, 1, kMemoMaxColumn);
    cursor_.Line = std::clamp(line, 1, LineCount());
    if (windowColumns_ > 0 && windowLines_ > 0) {
        if (topOffset_ >= LineCount()) topOffset_ = LineCount() - 1;
        if (cursor_.Column > leftOffset_ + windowColumns_)
            leftOffset_ = cursor_.Column - windowColumns_;
        else if (cursor_.Column <= leftOffset_)
            leftOffset_ = cursor_.Column - 1;
        if (cursor_.Line > topOffset_ + windowLines_)
            topOffset_ = cursor_.Line - windowLines_;
        else if (cursor_.Line <= topOffset_)
            topOffset_ = cursor_.Line - 1;
    }
    Changed();
}

void TvlMemoModel::SetWindowSize(int columns, int lines) {
    windowColumns_ = std::max(0, columns);
    windowLines_ = std::max(0, lines);
}

void TvlMemoModel::SetTopOffset(int top) {
    topOffset_ = std::clamp(top, 0, LineCount() - 1);
    Changed();
}

void TvlMemoModel::SetSelection(TMemoPos anchor, TMemoPos end) {
    selAnchor_ = anchor;
    selEnd_ = end;
    Changed();
}

bool TvlMemoModel::InSelection(TMemoPos pos) const {
    return HasSelection() && SelStart() <= pos && pos < SelStop();
}

QString TvlMemoModel::SelectedText() const {
    if (!HasSelection()) return {};
    const TMemoPos start = SelStart();
    const TMemoPos stop = SelStop();
    // Virtual space holds no characters: both ends are taken back to their line's end.
    auto index = [this](TMemoPos pos) { return std::min(pos.Column - 1, int(Line(pos.Line).size())); };
    if (start.Line == stop.Line) return Line(start.Line).mid(index(start), index(stop) - index(start));
    QString text = Line(start.Line).mid(index(start));
    for (int line = start.Line + 1; line < stop.Line; ++line) text += QStringLiteral("\r\n") + Line(line);
    text += QStringLiteral("\r\n") + Line(stop.Line).left(index(stop));
    return text;
}

void TvlMemoModel::InsertText(const QString &text) {
    if (readOnly_) return;
    SaveUndoSnapshot();
    TMemoPos start = HasSelection() ? SelStart() : cursor_;
    TMemoPos stop = HasSelection() ? SelStop() : cursor_;
    start.Line = std::clamp(start.Line, 1, LineCount());
    stop.Line = std::clamp(stop.Line, start.Line, LineCount());
    // A start in virtual space pads its line; an end there is taken back to its line's end.
    QString first = Line(start.Line);
    if (first.size() < start.Column - 1) first = first.leftJustified(start.Column - 1, u' ');
    const QString &last = stop.Line == start.Line ? first : Line(stop.Line);
    const QString tail = last.mid(std::min(stop.Column - 1, int(last.size())));
    std::vector<QString> pieces = SplitMemoText(text);
    const TMemoPos after = pieces.size() == 1
                               ? TMemoPos{start.Column + int(pieces[0].size()), start.Line}
                               : TMemoPos{int(pieces.back().size()) + 1, start.Line + int(pieces.size()) - 1};
    pieces.front().prepend(first.left(start.Column - 1));
    pieces.back().append(tail);
    ReplaceLines(start.Line - 1, stop.Line - 1, std::move(pieces));
    ClearSelection();
    SetCursor(after);
}

void TvlMemoModel::ReplaceLines(int first, int last, std::vector<QString> newLines) {
    std::vector<QString> &lines = lines_.lines_;
    const int removed = last - first + 1;
    if (newLines.empty() && removed == int(lines.size())) newLines.emplace_back();
    const int inserted = int(newLines.size());
    lines.erase(lines.begin() + first, lines.begin() + last + 1);
    lines.insert(lines.begin() + first, std::make_move_iterator(newLines.begin()),
                 std::make_move_iterator(newLines.end()));
    for (int &mark : bookmarks_) {
        if (mark < 0 || mark <= first) continue;
        if (mark > last)
            mark += inserted - removed;
        else if (inserted > 0)
            // The old last line's end lands on the last new line; lines between keep their
            // place as far as the new lines reach.
            mark = mark == last ? first + inserted - 1 : first + std::min(mark - first, inserted - 1);
        else
            mark = first;
        mark = std::min(mark, int(lines.size()) - 1);
    }
    attributes_.Update(syntaxType_, lines, first, removed, inserted);
}

void TvlMemoModel::SaveUndoSnapshot() {
    // The lines share their text with the model until one of them changes.
    undo_.push_back({lines_.lines_, cursor_});
    if (int(undo_.size()) > kMemoUndoDepth) undo_.pop_front();
}

void TvlMemoModel::Undo() {
    if (readOnly_ || undo_.empty()) return;
    Snapshot snapshot = std::move(undo_.back());
    undo_.pop_back();
    std::vector<QString> &lines = lines_.lines_;
    // Only the lines between the equal head and tail need new attributes.
    const int common = int(std::min(lines.size(), snapshot.lines.size()));
    int head = 0;
    while (head < common && lines[size_t(head)] == snapshot.lines[size_t(head)]) ++head;
    int tail = 0;
    while (tail < common - head &&
           lines[lines.size() - 1 - size_t(tail)] == snapshot.lines[snapshot.lines.size() - 1 - size_t(tail)])
        ++tail;
    const int removed = int(lines.size()) - head - tail;
    const int inserted = int(snapshot.lines.size()) - head - tail;
    lines = std::move(snapshot.lines);
    attributes_.Update(syntaxType_, lines, head, removed, inserted);
    ClearSelection();
    SetCursor(snapshot.cursor);
}

int TvlMemoModel::LineBookmark(int lineIndex) const {
    for (int number = 0; number < kMemoBookmarkCount; ++number)
        if (bookmarks_[size_t(number)] == lineIndex) return number;
    return -1;
}

void TvlMemoModel::ToggleBookmark(int number) {
    if (number < 0 || number >= kMemoBookmarkCount) return;
    int &mark = bookmarks_[size_t(number)];
    if (mark == CursorIndex())
        mark = -1;
    else if (LineBookmark(CursorIndex()) < 0)
        mark = CursorIndex();  // a number set on another line moves here
    Changed();
}

void TvlMemoModel::GoToBookmark(int number) {
    if (number < 0 || number >= kMemoBookmarkCount || bookmarks_[size_t(number)] < 0) return;
    SetCursor(1, bookmarks_[size_t(number)] + 1);
}

void TvlMemoModel::ShiftBookmarks(int fromLineIndex, int delta) {
    for (int &mark : bookmarks_)
        if (mark >= 0 && mark >= fromLineIndex) mark += delta;
}

void TvlMemoModel::SetMessage(const QString &text) {
    message_ = text;
    Changed();
}

void TvlMemoModel::ResetEditor() {
    RebuildAttributes();
    undo_.clear();
    cursor_ = previousCursor_ = TMemoPos{};
    leftOffset_ = topOffset_ = 0;
    ClearSelection();
    for (int &mark : bookmarks_) mark = std::min(mark, LineCount() - 1);
    if (OnReset) OnReset();
    Changed();
}

void TvlMemoModel::Changed() {
    if (OnChange) OnChange();
}

}  // namespace vl
