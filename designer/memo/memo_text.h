#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The memo's lines in one buffer of characters with a gap, and the start of every line.
// A script of millions of lines held as a string and an attribute string a line cost some 80
// bytes a line before its first character, and every edit moved them all; here a line costs its
// characters and four bytes, reading a line is an index, and an edit moves only the
// characters and line starts between the last place of editing and its own. The gap always
// sits where a line starts, so every line lies whole on one side of it.
namespace vl {

class TvlMemoText {
public:
    // One empty line.
    TvlMemoText();
    // The lines as given, none holding a line break.
    explicit TvlMemoText(std::span<const QString> lines);

    int Count() const { return int(starts_.size()) - 1; }
    // The characters of a 0-based line; valid until the text changes.
    QStringView Line(int index) const;
    // Characters of all lines, line breaks not counted.
    qsizetype Length() const { return qsizetype(StartAt(starts_.size() - 1)); }
    // Characters of the lines before a 0-based line (index may be Count), breaks not counted.
    qsizetype Start(int index) const { return qsizetype(StartAt(size_t(index))); }

    // Lines [first, first + removed) become the count lines that line(i) gives, none of them
    // holding a line break. Throws std::length_error when the text would pass the limit.
    template <class LineAt>
    void Replace(int first, int removed, int count, LineAt line);
    void Replace(int first, int removed, const std::vector<QString> &lines) {
        Replace(first, removed, int(lines.size()), [&lines](int i) { return QStringView(lines[size_t(i)]); });
    }
    void Replace(int first, int removed, const TvlMemoText &lines) {
        Replace(first, removed, lines.Count(), [&lines](int i) { return lines.Line(i); });
    }
    // A copy of count lines from first.
    TvlMemoText Slice(int first, int count) const;
    bool HasTrailingBlanks() const;
    // Drops the trailing blanks of every line in one pass; the caller asks HasTrailingBlanks
    // first, since a text without any is left as it was all the same.
    void TrimTrailingBlanks();

    std::vector<QString> ToVector() const;
    // Bytes held, the unused room included.
    size_t MemoryBytes() const;

    // Offsets are 32 bits wide, four bytes a line.
    static constexpr qsizetype kMaxLength = 0x7fffffff;

private:
    // Makes [from, to) of the text the start of the gap, with room for insert characters.
    void OpenGap(uint32_t from, uint32_t to, qsizetype insert);
    void MoveGap(uint32_t to);
    uint32_t GapSize() const { return gapEnd_ - gapStart_; }
    uint32_t StartAt(size_t i) const {
        return ptrdiff_t(i) > stepLine_ ? uint32_t(int64_t(starts_[i]) + stepLength_) : starts_[i];
    }
    // Moves the step's boundary to line start i, bringing the starts it passes up to date.
    void StepTo(ptrdiff_t i);
    [[noreturn]] static void ThrowTooLong();

    // Not value-initialised: a text of millions of lines is written once, not zeroed first.
    std::unique_ptr<char16_t[]> chars_;
    uint32_t capacity_ = 0;
    uint32_t gapStart_ = 0;
    uint32_t gapEnd_ = 0;
    // The offset of each line's start in the text without the gap, and last the text's end.
    std::vector<uint32_t> starts_;
    // The starts after index stepLine_ still lack stepLength_ characters. Typing at one place
    // moves only this boundary, not the millions of starts below it; the starts between the
    // old and a new place of editing are brought up to date when the boundary passes them.
    ptrdiff_t stepLine_ = 0;
    int64_t stepLength_ = 0;
};

template <class LineAt>
void TvlMemoText::Replace(int first, int removed, int count, LineAt line) {
    const uint32_t from = StartAt(size_t(first));
    const uint32_t to = StartAt(size_t(first + removed));
    qsizetype inserted = 0;
    for (int i = 0; i < count; ++i) inserted += line(i).size();
    if (Length() - qsizetype(to - from) + inserted > kMaxLength) ThrowTooLong();
    OpenGap(from, to, inserted);
    // The starts the new lines replace need no care; those after them must all lack the
    // same step.
    StepTo(first + removed - 1);
    // The starts of the new lines take the places of the removed lines' starts; only the
    // difference in number moves the starts below.
    if (count > removed)
        starts_.insert(starts_.begin() + first + removed, size_t(count - removed), 0);
    else if (count < removed)
        starts_.erase(starts_.begin() + first + count, starts_.begin() + first + removed);
    for (int i = 0; i < count; ++i) {
        const QStringView piece = line(i);
        starts_[size_t(first + i)] = gapStart_;
        std::copy(piece.utf16(), piece.utf16() + piece.size(), chars_.get() + gapStart_);
        gapStart_ += uint32_t(piece.size());
    }
    // The new starts are exact; every start after them moves by the change in length.
    stepLine_ = first + count - 1;
    stepLength_ += int64_t(inserted) - int64_t(to - from);
}

}  // namespace vl
