#include "engine/memo/text_wrap.h"

#include <algorithm>

#include "engine/memo/hyphenation.h"
#include "platform/codepage.h"

namespace vl {

namespace {

constexpr std::size_t kNone = std::string::npos;
// The longest line (in bytes) that is measured whole before it is looked at piece by piece.
constexpr std::size_t kWholeLineCheckBytes = 256;

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

std::size_t CharLengthAt(const std::string &text, std::size_t index) {
    return std::max<std::size_t>(1, rtl::CharLength(text, index));
}

bool IsSingleCharacter(const std::string &text) {
    return text.empty() || CharLengthAt(text, 0) >= text.size();
}

// The wrapping state of one evaluated line: the text is cut into output lines [start, end).
class LineWrapper {
public:
    LineWrapper(const std::string &line, int widthPx, bool wordBreak, const TvlTextMeasure &measure,
                std::vector<std::string> &out)
        : s_(line), widthPx_(widthPx), wordBreak_(wordBreak), measure_(measure), out_(out) {}

    void Run() {
        const std::size_t n = s_.size();
        for (std::size_t i = 0; i < n; i += CharLengthAt(s_, i)) starts_.push_back(i);
        starts_.push_back(n);
        const std::size_t count = starts_.size() - 1;  // characters
        std::size_t c = 0;                             // the character looked at
        while (c < count) {
            std::size_t i = starts_[c];
            if (IsLineBreak(s_[i])) {
                out_.push_back(s_.substr(start_, i - start_) + kParagraphMark);
                // Empty parts between line breaks are skipped; breaks at the very end of the
                // line leave no empty last line. Line breaks are single bytes.
                while (i + 1 < n && IsLineBreak(s_[i])) ++i, ++c;
                start_ = i;
                lastSpace_ = kNone;
                if (IsLineBreak(s_[i])) return;
                continue;
            }
            std::size_t partEnd = c;
            while (partEnd < count && !IsLineBreak(s_[starts_[partEnd]])) ++partEnd;
            const std::size_t overflow = FirstOverflowingCharacter(c, partEnd);
            for (; c < overflow; ++c)
                if (s_[starts_[c]] == ' ') lastSpace_ = starts_[c];
            if (c == partEnd) continue;
            // Every break moves the line start forward; the character is then looked at again
            // on the new line.
            if (!HyphenateAt(starts_[c])) BreakBefore(starts_[c]);
        }
        if (start_ < n) out_.push_back(s_.substr(start_) + kParagraphMark);
    }

private:
    // The first character from `from` on, before `to`, that breaks the line: not a space, not
    // the line's first character, and the line up to and including it is wider than the
    // width; `to` when there is none. Widths only grow as characters are added, so the
    // characters whose line is too wide are a tail of the range. Steps that double from
    // `from` find a stretch holding the first of them, and halving that stretch finds it:
    // an output line costs a few measurements no longer than about twice the line, however
    // long the paragraph is.
    std::size_t FirstOverflowingCharacter(std::size_t from, std::size_t to) const {
        // Most lines fit whole: one measurement says so where the steps would take several.
        // Only for short lines, so that a long paragraph is not measured whole for each of
        // its output lines.
        if (starts_[to] - start_ <= kWholeLineCheckBytes &&
            measure_.FitsWithin(s_.substr(start_, starts_[to] - start_), widthPx_))
            return to;
        std::size_t low = from, high = to;
        for (std::size_t step = 1; low < to; step *= 2) {
            const std::size_t probe = std::min(to - 1, low + step - 1);
            if (Width(start_, starts_[probe + 1]) > widthPx_) {
                high = probe;
                break;
            }
            low = probe + 1;
        }
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (Width(start_, starts_[middle + 1]) > widthPx_)
                high = middle;
            else
                low = middle + 1;
        }
        // Spaces never break a line, and a character that starts the line stays on it even
        // when it alone is too wide.
        while (low < to && (s_[starts_[low]] == ' ' || starts_[low] <= start_)) ++low;
        return low;
    }

    int Width(std::size_t from, std::size_t to) const {
        return measure_.TextWidthPx(s_.substr(from, to - from));
    }

    // A space after the line's first character that the line may be broken at.
    bool HasBreakSpace() const { return lastSpace_ != kNone && lastSpace_ > start_; }

    // Without hyphenation: at the last space (which is dropped), else before the character
    // that does not fit.
    void BreakBefore(std::size_t i) {
        if (HasBreakSpace()) {
            out_.push_back(s_.substr(start_, lastSpace_ - start_));
            start_ = lastSpace_ + 1;
        } else {
            out_.push_back(s_.substr(start_, i - start_));
            start_ = i;
        }
        lastSpace_ = kNone;
    }

    // Splits the overflowing word at its last break position that still fits with its
    // hyphen. False when hyphenation is off or no position fits; the word is then broken as
    // without hyphenation.
    bool HyphenateAt(std::size_t i) {
        if (!wordBreak_) return false;
        const std::size_t wordStart = HasBreakSpace() ? lastSpace_ + 1 : start_;
        std::size_t wordEnd = i;
        while (wordEnd < s_.size() && !IsWordDelimiter(s_[wordEnd]) && !IsLineBreak(s_[wordEnd])) ++wordEnd;
        std::size_t cut = kNone;
        for (std::size_t offset : BreakWordByteOffsets(s_.substr(wordStart, wordEnd - wordStart))) {
            const std::size_t end = wordStart + offset;
            if (end <= start_) continue;
            if (measure_.TextWidthPx(s_.substr(start_, end - start_) + "-") > widthPx_) break;
            cut = end;
        }
        if (cut == kNone) return false;
        out_.push_back(s_.substr(start_, cut - start_) + "-");
        start_ = cut;
        lastSpace_ = kNone;
        return true;
    }

    const std::string &s_;
    const int widthPx_;
    const bool wordBreak_;
    const TvlTextMeasure &measure_;
    std::vector<std::string> &out_;
    std::size_t start_ = 0;            // first byte of the current output line
    std::size_t lastSpace_ = kNone;    // the last space seen on the current output line
    std::vector<std::size_t> starts_;  // the first byte of every character, then the length
};

}  // namespace

void WrapLine(const std::string &line, int availableWidthPx, bool wordBreak, const TvlTextMeasure &measure,
              std::vector<std::string> &out) {
    const bool hasLineBreaks = HasLineBreak(line);
    if (!hasLineBreaks && (IsSingleCharacter(line) || measure.FitsWithin(line, availableWidthPx))) {
        out.push_back(line + kParagraphMark);
        return;
    }
    LineWrapper(line, availableWidthPx, wordBreak, measure, out).Run();
}

std::vector<std::string> WrapLines(const rtl::TStringList &lines, const TvlWrapOptions &options,
                                   const TvlTextMeasure &measure) {
    std::vector<std::string> out;
    if (!options.Rotated && options.DesignMode && lines.Count() == 1 && !lines[0].empty() &&
        lines[0][0] == '[' && measure.TextWidthPx(lines[0]) > options.AvailableWidthPx) {
        out.push_back(lines[0]);
        return out;
    }
    for (const std::string &line : lines) {
        if (options.AlreadyWrapped) {
            out.push_back(line);
        } else if (options.WordWrap) {
            WrapLine(line, options.AvailableWidthPx, options.WordBreak, measure, out);
        } else {
            out.push_back(options.Rotated ? line : line + kParagraphMark);
        }
    }
    return out;
}

int LineStepPx(int lineSpacingPx, int fontHeightPx) {
    return std::max(1, ClampPx(int64_t(lineSpacingPx) - fontHeightPx));
}

int ClampPx(int64_t valuePx) {
    return static_cast<int>(std::clamp(valuePx, -kFarPx, kFarPx));
}

}  // namespace vl
