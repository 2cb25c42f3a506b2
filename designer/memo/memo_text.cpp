#include "designer/memo/memo_text.h"

#include <algorithm>
#include <stdexcept>

namespace vl {

namespace {

// Room a growing buffer keeps beyond what it needs: an eighth of the text, so that typing
// copies the text once in many thousand keys and the room stays a small part of the memory.
qsizetype SlackFor(qsizetype length) {
    return std::max<qsizetype>(4096, length / 8);
}

}  // namespace

TvlMemoText::TvlMemoText() : starts_{0, 0} {}

TvlMemoText::TvlMemoText(std::span<const QString> lines) : starts_{0} {
    qsizetype length = 0;
    for (const QString &line : lines) length += line.size();
    if (length > kMaxLength) ThrowTooLong();
    // The room for typing comes with the text: its pages cost nothing until written, and the
    // first key then copies no text of millions of lines.
    const qsizetype capacity = length + SlackFor(length);
    chars_ = std::make_unique_for_overwrite<char16_t[]>(size_t(capacity));
    capacity_ = uint32_t(capacity);
    starts_.reserve(lines.size() + 1);
    for (const QString &line : lines) {
        // Through a view: QString::utf16() copies a string that does not own its characters
        // (a literal shared by many lines) to give it a terminating zero.
        const QStringView view(line);
        std::copy(view.utf16(), view.utf16() + view.size(), chars_.get() + gapStart_);
        gapStart_ += uint32_t(line.size());
        starts_.push_back(gapStart_);
    }
    if (lines.empty()) starts_.push_back(0);
    gapEnd_ = capacity_;
}

QStringView TvlMemoText::Line(int index) const {
    const uint32_t start = StartAt(size_t(index));
    const uint32_t end = StartAt(size_t(index) + 1);
    const uint32_t at = start < gapStart_ ? start : start + GapSize();
    return QStringView(chars_.get() + at, qsizetype(end - start));
}

void TvlMemoText::StepTo(ptrdiff_t i) {
    if (stepLength_ == 0) {
        stepLine_ = i;
        return;
    }
    for (; stepLine_ < i; ++stepLine_)
        starts_[size_t(stepLine_ + 1)] = uint32_t(int64_t(starts_[size_t(stepLine_ + 1)]) + stepLength_);
    for (; stepLine_ > i; --stepLine_)
        starts_[size_t(stepLine_)] = uint32_t(int64_t(starts_[size_t(stepLine_)]) - stepLength_);
}

void TvlMemoText::MoveGap(uint32_t to) {
    if (to < gapStart_) {
        const uint32_t n = gapStart_ - to;
        std::copy_backward(chars_.get() + to, chars_.get() + gapStart_, chars_.get() + gapEnd_);
        gapStart_ = to;
        gapEnd_ -= n;
    } else if (to > gapStart_) {
        const uint32_t n = to - gapStart_;
        std::copy(chars_.get() + gapEnd_, chars_.get() + gapEnd_ + n, chars_.get() + gapStart_);
        gapStart_ = to;
        gapEnd_ += n;
    }
}

void TvlMemoText::OpenGap(uint32_t from, uint32_t to, qsizetype insert) {
    MoveGap(from);
    gapEnd_ += to - from;
    if (qsizetype(GapSize()) >= insert) return;
    const qsizetype after = qsizetype(capacity_) - gapEnd_;
    const qsizetype length = qsizetype(gapStart_) + after + insert;
    const qsizetype capacity = std::min(length + SlackFor(length), kMaxLength + SlackFor(kMaxLength));
    auto grown = std::make_unique_for_overwrite<char16_t[]>(size_t(capacity));
    std::copy(chars_.get(), chars_.get() + gapStart_, grown.get());
    std::copy(chars_.get() + gapEnd_, chars_.get() + capacity_, grown.get() + capacity - after);
    gapEnd_ = uint32_t(capacity - after);
    capacity_ = uint32_t(capacity);
    chars_ = std::move(grown);
}

TvlMemoText TvlMemoText::Slice(int first, int count) const {
    // Sized to the lines exactly: undo steps keep slices, most of them one line.
    TvlMemoText slice;
    const qsizetype length = Start(first + count) - Start(first);
    slice.chars_ = std::make_unique_for_overwrite<char16_t[]>(size_t(length));
    slice.capacity_ = uint32_t(length);
    slice.starts_.assign(1, 0);
    slice.starts_.reserve(size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        const QStringView line = Line(first + i);
        std::copy(line.utf16(), line.utf16() + line.size(), slice.chars_.get() + slice.gapStart_);
        slice.gapStart_ += uint32_t(line.size());
        slice.starts_.push_back(slice.gapStart_);
    }
    slice.gapEnd_ = slice.gapStart_;
    return slice;
}

bool TvlMemoText::HasTrailingBlanks() const {
    for (int i = 0; i < Count(); ++i)
        if (Line(i).endsWith(u' ')) return true;
    return false;
}

void TvlMemoText::TrimTrailingBlanks() {
    StepTo(ptrdiff_t(starts_.size()) - 1);
    stepLength_ = 0;
    // All text before the gap, then each line moved down over the blanks cut before it.
    MoveGap(starts_.back());
    uint32_t write = 0;
    for (size_t i = 0; i + 1 < starts_.size(); ++i) {
        const uint32_t start = starts_[i];
        uint32_t end = starts_[i + 1];
        while (end > start && chars_[end - 1] == u' ') --end;
        std::copy(chars_.get() + start, chars_.get() + end, chars_.get() + write);
        starts_[i] = write;
        write += end - start;
    }
    starts_.back() = write;
    gapStart_ = write;
}

std::vector<QString> TvlMemoText::ToVector() const {
    std::vector<QString> lines;
    lines.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i) lines.push_back(Line(i).toString());
    return lines;
}

size_t TvlMemoText::MemoryBytes() const {
    return size_t(capacity_) * sizeof(char16_t) + starts_.capacity() * sizeof(uint32_t);
}

void TvlMemoText::ThrowTooLong() {
    throw std::length_error("memo text too long");
}

}  // namespace vl
