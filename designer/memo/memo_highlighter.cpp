#include "designer/memo/memo_highlighter.h"

#include "designer/memo/memo_syntax.h"
#include "designer/memo/memo_text.h"

namespace vl {

namespace {

// Only ASCII letters and '_' count, so any other letter cannot start a word and is marked as plain
// text.
bool IsLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool IsWordChar(char16_t c) {
    return IsLetter(c) || (c >= u'0' && c <= u'9');
}

// The characters a token can start with; everything else is text by itself.
bool CanStartToken(char16_t c) {
    // These characters only open a token when the syntax's delimiters name them. Otherwise they
    // reach the last branch of HighlightLine and are plain text.
    return IsLetter(c) || c == u'"' || c == u'\'' || c == u'(' || c == u'-' || c == u'/' || c == u'{';
}

// Control characters keep their own code, so the attribute text splits as the text does.
void Mark(QStringView line, qsizetype from, qsizetype to, char tokenClass, std::string &attributes) {
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = line.at(i).unicode();
        // For example, a tab (9) inside a comment is stored as 9, not as kTokenComment.
        attributes[size_t(i)] = c > 31 ? tokenClass : char(c);
    }
}

// Index of the '*' of the first "*" + close at or after from, or -1.
qsizetype FindBlockEnd(QStringView line, qsizetype from, char16_t close) {
    // The loop bound keeps the pair inside the line. The search may begin on the opening star
    // itself.
    for (qsizetype j = from; j + 1 < line.size(); ++j)
        if (line.at(j) == u'*' && line.at(j + 1) == close) return j;
    return -1;
}

}  // namespace

TLineStart HighlightLine(TSyntaxType type, QStringView line, TLineStart start, std::string &attributes) {
    const TSyntaxDelimiters d = SyntaxDelimiters(type);
    const qsizetype n = line.size();
    // The buffer is reused by callers, so it is resized to the line and every position starts as
    // text.
    attributes.assign(size_t(n), kTokenText);
    qsizetype i = 0;
    // A brace comment carried in ends at the first '}' of the line. Braces do not nest.
    if (start == TLineStart::BraceComment) {
        const qsizetype close = line.indexOf(u'}');
        // No closing brace: the whole line is comment and the next line starts inside it too.
        if (close < 0) {
            Mark(line, 0, n, kTokenComment, attributes);
            return TLineStart::BraceComment;
        }
        Mark(line, 0, close + 1, kTokenComment, attributes);
        i = close + 1;
    } else if (start == TLineStart::BlockComment) {
        // For a line such as "*) x", close is 0, so characters 0 and 1 are marked as comment and
        // the scan resumes at 2.
        const qsizetype close = FindBlockEnd(line, 0, d.BlockClose);
        if (close < 0) {
            Mark(line, 0, n, kTokenComment, attributes);
            return TLineStart::BlockComment;
        }
        Mark(line, 0, close + 2, kTokenComment, attributes);
        i = close + 2;
    }
    while (i < n) {
        const char16_t c = line.at(i).unicode();
        // At the last column next is 0, so a delimiter there cannot open a two-character comment.
        const char16_t next = i + 1 < n ? line.at(i + 1).unicode() : 0;
        if (!CanStartToken(c)) {
            Mark(line, i, i + 1, kTokenText, attributes);
            ++i;
        } else if (IsLetter(c)) {
            // A word continues over letters, digits and '_'. Digits cannot start one, so in "9ab"
            // the '9' is text and "ab" is a word.
            qsizetype end = i + 1;
            while (end < n && IsWordChar(line.at(end).unicode())) ++end;
            // Whether a word is a keyword depends on the syntax type.
            const bool keyword = IsSyntaxKeyword(type, line.sliced(i, end - i));
            Mark(line, i, end, keyword ? kTokenKeyword : kTokenText, attributes);
            i = end;
        } else if (d.LineComment != 0 && c == d.LineComment && next == c) {
            Mark(line, i, n, kTokenComment, attributes);
            i = n;
        } else if (d.BraceComment && c == u'{') {
            const qsizetype close = line.indexOf(u'}', i + 1);
            if (close < 0) {
                Mark(line, i, n, kTokenComment, attributes);
                return TLineStart::BraceComment;
            }
            Mark(line, i, close + 1, kTokenComment, attributes);
            i = close + 1;
        } else if (d.BlockOpen != 0 && c == d.BlockOpen && next == u'*') {
            // The closing pair may share the opening star: "(*)" is a whole comment.
            const qsizetype close = FindBlockEnd(line, i + 1, d.BlockClose);
            if (close < 0) {
                Mark(line, i, n, kTokenComment, attributes);
                return TLineStart::BlockComment;
            }
            Mark(line, i, close + 2, kTokenComment, attributes);
            i = close + 2;
        } else if (d.Quote != 0 && c == d.Quote) {
            // A string without its closing quote ends with its line.
            const qsizetype close = line.indexOf(QChar(d.Quote), i + 1);
            // Strings never carry over a line break: the next line still starts in Code.
            const qsizetype end = close < 0 ? n : close + 1;
            Mark(line, i, end, kTokenString, attributes);
            i = end;
        } else {
            Mark(line, i, i + 1, kTokenText, attributes);
            ++i;
        }
    }
    // Any comment opened on this line was also closed on it.
    return TLineStart::Code;
}

// A line outside the text gives an empty string. Otherwise the line is classified again from its
// stored start state.
std::string TvlMemoAttributes::Line(TSyntaxType type, const TvlMemoText &text, int line) const {
    std::string attributes;
    if (line >= 0 && line < text.Count())
        HighlightLine(type, text.Line(line), starts_[size_t(line)], attributes);
    return attributes;
}

void TvlMemoAttributes::Rebuild(TSyntaxType type, const TvlMemoText &text) {
    const int count = text.Count();
    // Unknown never equals a state that HighlightLine returns, so no stale entry can end Classify
    // early.
    starts_.assign(size_t(count) + 1, TLineStart::Unknown);
    Classify(type, text, 0, count, TLineStart::Code);
}

void TvlMemoAttributes::Update(TSyntaxType type, const TvlMemoText &text, int first, int removed,
                               int inserted) {
    // The lines above are unchanged, so the first changed line starts as the old one did.
    const TLineStart firstStart = starts_[size_t(first)];
    if (inserted > removed)
        starts_.insert(starts_.begin() + first + removed, size_t(inserted - removed), TLineStart::Unknown);
    else if (inserted < removed)
        starts_.erase(starts_.begin() + first + inserted, starts_.begin() + first + removed);
    // Only the inserted lines are always classified. Later lines are classified until a state
    // matches.
    Classify(type, text, first, first + inserted, firstStart);
}

void TvlMemoAttributes::Classify(TSyntaxType type, const TvlMemoText &text, int first, int changedEnd,
                                 TLineStart state) {
    const int count = text.Count();
    std::string scratch;
    for (int line = first; line < count; ++line) {
        // Past the changed lines, a line that starts as it did before keeps its state, and
        // so do all lines after it.
        if (line >= changedEnd && starts_[size_t(line)] == state) return;
        starts_[size_t(line)] = state;
        state = HighlightLine(type, text.Line(line), state, scratch);
    }
    // This is reached only when the loop ran past the last line. It stores the state after the
    // last line.
    starts_[size_t(count)] = state;
}

}  // namespace vl
