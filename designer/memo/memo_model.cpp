/*
 * Holds the memo's editing state: the line text, cursor, scroll offsets, selection, bookmarks,
 * undo steps and highlighting states. Text edits run through ReplaceLines, which adds the replaced
 * lines to the newest undo snapshot, moves bookmarks and updates the highlighting states;
 * InsertText calls SaveUndoSnapshot first so its changes form one step. Changes the owner makes
 * through TvlMemoLines go through its callback to ResetEditor instead. Positions use a 1-based
 * column and line, bookmarks hold 0-based line indexes with -1 for unset, and text offsets count
 * each line break as two characters. Changed tells the view through OnChange.
 */
#include "designer/memo/memo_model.h"

#include <algorithm>
#include <stdexcept>

#include "engine/locale.h"
#include "platform/codepage.h"

namespace vl {

namespace {

constexpr int kTextTooLongMessage = 53065;

// The message is loaded at each use from the engine's resources and converted from its code page.
QString TextTooLongMessage() {
    return rtl::ToQString(LoadResourceText(kTextTooLongMessage));
}

}  // namespace

bool IsMemoWordChar(QChar c) {
    const char16_t u = c.unicode();
    // ASCII only: any other character ends a word.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// Only spaces are stripped: "ab  " gives 2 and "   " gives 0.
int TrimmedLength(QStringView line) {
    int n = int(line.size());
    while (n > 0 && line.at(n - 1) == u' ') --n;
    return n;
}

// The result is a 1-based column, so "  x" gives 3. It is 0 for an empty or all-space line.
int FirstNonBlankColumn(QStringView line) {
    for (int i = 0; i < int(line.size()); ++i)
        if (line.at(i) != u' ') return i + 1;
    return 0;
}

TvlMemoModel::TvlMemoModel() {
    bookmarks_.fill(-1);
    // Edits the owner makes through the line list reach ResetEditor through this callback.
    lines_.onOutsideChange_ = [this] { ResetEditor(); };
    RebuildAttributes();
}

TvlMemoLines &TvlMemoModel::Lines() {
    TvlMemoText &text = lines_.lines_;
    // The common case returns at once, with no undo entry and no rebuild.
    if (!text.HasTrailingBlanks()) return lines_;
    // The newest undo step takes the trimming back with its own change.
    if (!undo_.empty()) undo_.back().changes.push_back({0, text.Count(), text.Slice(0, text.Count())});
    text.TrimTrailingBlanks();
    // Any line may have lost blanks, so all states are rebuilt.
    RebuildAttributes();
    return lines_;
}

QStringView TvlMemoModel::LineView(int line) const {
    // Lines are 1-based here, and a line out of range gives an empty view.
    if (line < 1 || line > LineCount()) return {};
    return lines_.lines_.Line(line - 1);
}

size_t TvlMemoModel::TextMemoryBytes() const {
    return lines_.lines_.MemoryBytes() + attributes_.MemoryBytes();
}

int TvlMemoModel::TextOffset(TMemoPos pos) const {
    const int line = std::clamp(pos.Line, 1, LineCount() + 1);
    return int(lines_.lines_.Start(line - 1)) + 2 * (line - 1) + pos.Column;
}

TMemoPos TvlMemoModel::PositionOfOffset(int offset) const {
    // The characters before a 1-based line, its breaks counted.
    auto before = [this](int line) { return TextOffset(TMemoPos{0, line}); };
    // The first line whose text and break reach the offset, else the last line.
    int low = 1;
    int high = LineCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (offset > before(middle + 1))
            low = middle + 1;
        else
            high = middle;
    }
    // The max keeps the column at least 1 for offsets at or before the line's start.
    return TMemoPos{std::max(1, offset - int(before(low))), low};
}

void TvlMemoModel::SetSyntaxType(TSyntaxType type) {
    syntaxType_ = type;
    // A new syntax can change every line's state, so all states are rebuilt.
    RebuildAttributes();
    Changed();
}

void TvlMemoModel::RebuildAttributes() {
    attributes_.Rebuild(syntaxType_, lines_.lines_);
}

void TvlMemoModel::SetCursor(int column, int line) {
    // Any cursor move clears the message line.
    message_.clear();
    cursor_.Column = std::clamp(column, 1, kMemoMaxColumn);
    cursor_.Line = std::clamp(line, 1, LineCount());
    // Scrolling follows the cursor only once the view has given a size.
    if (windowColumns_ > 0 && windowLines_ > 0) {
        if (topOffset_ >= LineCount()) topOffset_ = LineCount() - 1;
        // With 80 columns and leftOffset 0, column 85 sets leftOffset to 5. Moving back to column
        // 5 then sets it to 4.
        if (cursor_.Column > leftOffset_ + windowColumns_)
            leftOffset_ = cursor_.Column - windowColumns_;
        else if (cursor_.Column <= leftOffset_)
            leftOffset_ = cursor_.Column - 1;
        // This is the same rule applied to lines, so the cursor line stays between topOffset + 1
        // and topOffset + windowLines.
        if (cursor_.Line > topOffset_ + windowLines_)
            topOffset_ = cursor_.Line - windowLines_;
        else if (cursor_.Line <= topOffset_)
            topOffset_ = cursor_.Line - 1;
    }
    Changed();
}

void TvlMemoModel::SetWindowSize(int columns, int lines) {
    // Negative sizes become 0, which turns off cursor-following in SetCursor.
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
    // The selection is half-open: SelStop itself is outside it.
    return HasSelection() && SelStart() <= pos && pos < SelStop();
}

QString TvlMemoModel::SelectedText() const {
    if (!HasSelection()) return {};
    const TMemoPos start = SelStart();
    const TMemoPos stop = SelStop();
    // Virtual space holds no characters: both ends are taken back to their line's end.
    auto index = [this](TMemoPos pos) { return std::min(pos.Column - 1, int(LineView(pos.Line).size())); };
    if (start.Line == stop.Line)
        return LineView(start.Line).mid(index(start), index(stop) - index(start)).toString();
    const QLatin1StringView lineBreak("\r\n");
    QString text;
    text.reserve(TextOffset(stop) - TextOffset(start));
    text.append(LineView(start.Line).mid(index(start)));
    // Lines are joined with CR LF, the same breaks TextOffset counts.
    for (int line = start.Line + 1; line < stop.Line; ++line) text.append(lineBreak).append(LineView(line));
    text.append(lineBreak).append(LineView(stop.Line).left(index(stop)));
    return text;
}

void TvlMemoModel::InsertText(const QString &text) {
    if (readOnly_) return;
    // A text past the limit of the line store is refused whole, before anything changes;
    // the padding of a start in virtual space counts too.
    if (lines_.lines_.Length() + text.size() + kMemoMaxColumn > TvlMemoText::kMaxLength) {
        SetMessage(TextTooLongMessage());
        return;
    }
    // The snapshot holds the cursor before the edit, and ReplaceLines appends the line change to
    // it.
    SaveUndoSnapshot();
    TMemoPos start = HasSelection() ? SelStart() : cursor_;
    TMemoPos stop = HasSelection() ? SelStop() : cursor_;
    start.Line = std::clamp(start.Line, 1, LineCount());
    stop.Line = std::clamp(stop.Line, start.Line, LineCount());
    // A start in virtual space pads its line; an end there is taken back to its line's end.
    QString first = Line(start.Line);
    // With line "ab" and start column 6, first becomes "ab   ", so the text lands at column 6.
    if (first.size() < start.Column - 1) first = first.leftJustified(start.Column - 1, u' ');
    const QString last = stop.Line == start.Line ? first : Line(stop.Line);
    // tail is what follows the stop column. It is empty when the stop lies in virtual space.
    const QString tail = last.mid(std::min(stop.Column - 1, int(last.size())));
    std::vector<QString> pieces = SplitMemoText(text);
    // Inserting "xy" at (5, 3) leaves the cursor at (7, 3). Inserting "ab\ncd" leaves it at (3,
    // 4).
    const TMemoPos after = pieces.size() == 1
                               ? TMemoPos{start.Column + int(pieces[0].size()), start.Line}
                               : TMemoPos{int(pieces.back().size()) + 1, start.Line + int(pieces.size()) - 1};
    // Text before the start joins the first piece and the tail joins the last, so a one-piece
    // insert stays on one line.
    pieces.front().prepend(first.left(start.Column - 1));
    pieces.back().append(tail);
    // Lines are converted to 0-based indexes of the first and last replaced line.
    ReplaceLines(start.Line - 1, stop.Line - 1, std::move(pieces));
    ClearSelection();
    SetCursor(after);
}

void TvlMemoModel::ReplaceLines(int first, int last, std::vector<QString> newLines) {
    TvlMemoText &text = lines_.lines_;
    const int removed = last - first + 1;
    // Removing every line with nothing in its place leaves one empty line.
    if (newLines.empty() && removed == text.Count()) newLines.emplace_back();
    const int inserted = int(newLines.size());
    // The slice is taken before Replace, so it holds the old lines for undo.
    TvlMemoText replaced = text.Slice(first, removed);
    try {
        text.Replace(first, removed, newLines);
    } catch (const std::length_error &) {
        // The few characters other commands add (indents, padding) at the very limit: the
        // text stays as it was.
        message_ = TextTooLongMessage();
        // On failure no undo change is recorded and bookmarks and states stay as they were.
        return;
    }
    // Each change stores where it starts, how many lines it put in, and the lines it took out,
    // which is enough for Undo to swap them back.
    if (!undo_.empty()) undo_.back().changes.push_back({first, inserted, std::move(replaced)});
    for (int &mark : bookmarks_) {
        // Unset marks and marks at or above first stay where they are.
        if (mark < 0 || mark <= first) continue;
        // For first 2, last 4 and one new line: a mark on 5 moves to 3, and marks on 3 and 4 both
        // land on 2.
        if (mark > last)
            mark += inserted - removed;
        else if (inserted > 0)
            // The old last line's end lands on the last new line; lines between keep their
            // place as far as the new lines reach.
            mark = mark == last ? first + inserted - 1 : first + std::min(mark - first, inserted - 1);
        else
            mark = first;
        // The mark is clamped so it always names an existing line.
        mark = std::min(mark, text.Count() - 1);
    }
    attributes_.Update(syntaxType_, text, first, removed, inserted);
}

void TvlMemoModel::SaveUndoSnapshot() {
    undo_.push_back({cursor_, {}});
    // Past the depth limit the oldest step is dropped.
    if (int(undo_.size()) > kMemoUndoDepth) undo_.pop_front();
}

void TvlMemoModel::Undo() {
    if (readOnly_ || undo_.empty()) return;
    // The step is used up even when it holds no changes, and its cursor is still restored.
    Snapshot snapshot = std::move(undo_.back());
    undo_.pop_back();
    TvlMemoText &text = lines_.lines_;
    // Newest change first, so each finds the lines as its command left them.
    for (auto change = snapshot.changes.rbegin(); change != snapshot.changes.rend(); ++change) {
        text.Replace(change->First, change->Inserted, change->Removed);
        // The counts are swapped relative to the edit: the Inserted lines are now the removed
        // ones.
        attributes_.Update(syntaxType_, text, change->First, change->Inserted, change->Removed.Count());
    }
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
    // If this number is on the cursor line it is cleared. If the line is free the number moves
    // here. If another number holds the line nothing changes, though Changed still fires.
    if (mark == CursorIndex())
        mark = -1;
    else if (LineBookmark(CursorIndex()) < 0)
        mark = CursorIndex();  // a number set on another line moves here
    Changed();
}

void TvlMemoModel::GoToBookmark(int number) {
    if (number < 0 || number >= kMemoBookmarkCount || bookmarks_[size_t(number)] < 0) return;
    // The 0-based mark becomes a 1-based line, with the cursor at column 1.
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
    // Unset marks stay -1, and marks past the new last line move to it.
    for (int &mark : bookmarks_) mark = std::min(mark, LineCount() - 1);
    // OnReset runs before OnChange, once the editor state is already reset.
    if (OnReset) OnReset();
    Changed();
}

void TvlMemoModel::Changed() {
    if (OnChange) OnChange();
}

}  // namespace vl
