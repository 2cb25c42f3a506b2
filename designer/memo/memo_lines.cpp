/*
 * Implements the owner-facing line list of the memo on top of a TvlMemoText. Each mutator splits
 * any line breaks in its input into separate lines, edits the text and then calls Changed, which
 * runs the callback the model installs so the editor resets. Conversions to and from string lists
 * and single texts join lines with CR LF, and engine strings go through the code page conversion.
 */
#include "designer/memo/memo_lines.h"

#include <algorithm>

#include "platform/codepage.h"

namespace vl {

std::vector<QString> SplitMemoText(const QString &text) {
    std::vector<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // CR LF counts as one break: "a\r\nb" gives "a" and "b", while "a\n\rb" gives "a", "" and
        // "b".
        if (c != u'\r' && c != u'\n') continue;
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    // The text after the last break always becomes a line, so "" gives one empty line and "a\n"
    // gives "a" and "".
    lines.push_back(text.mid(start));
    return lines;
}

void TvlMemoLines::Add(const QString &line) {
    Insert(Count(), line);
}

void TvlMemoLines::Insert(int i, const QString &line) {
    // An out-of-range index is clamped rather than refused. A line containing breaks inserts
    // several lines.
    i = std::clamp(i, 0, Count());
    lines_.Replace(i, 0, SplitMemoText(line));
    Changed();
}

void TvlMemoLines::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    // Deleting the only line replaces the text with a new one instead of removing the line.
    if (Count() == 1)
        lines_ = TvlMemoText();
    else
        lines_.Replace(i, 1, std::vector<QString>());
    Changed();
}

void TvlMemoLines::Set(int i, const QString &line) {
    if (i < 0 || i >= Count()) return;
    // A replacement that contains breaks turns one line into several.
    lines_.Replace(i, 1, SplitMemoText(line));
    Changed();
}

void TvlMemoLines::Clear() {
    lines_ = TvlMemoText();
    Changed();
}

void TvlMemoLines::Assign(const QStringList &lines) {
    // Scans every character once to decide which of the three ways the list is built.
    const bool breaks = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return std::any_of(line.begin(), line.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    });
    if (lines.isEmpty()) {
        lines_ = TvlMemoText();
    } else if (!breaks) {
        // The usual case, read straight from the owner's list.
        lines_ = TvlMemoText(std::span<const QString>(lines.constData(), size_t(lines.size())));
    } else {
        std::vector<QString> pieces;
        for (const QString &line : lines)
            for (QString &piece : SplitMemoText(line)) pieces.push_back(std::move(piece));
        // Each input line may expand into several, and the order of all pieces is kept.
        lines_ = TvlMemoText(pieces);
    }
    Changed();
}

void TvlMemoLines::Assign(const rtl::TStringList &lines) {
    QStringList converted;
    converted.reserve(lines.Count());
    // Each engine string is converted from the engine's code page before the QString overload
    // runs.
    for (const std::string &line : lines) converted.push_back(rtl::ToQString(line));
    Assign(converted);
}

QString TvlMemoLines::Text() const {
    QString text;
    // Reserves room for the text plus two characters of CR LF per line.
    text.reserve(lines_.Length() + 2 * qsizetype(Count()));
    for (int i = 0; i < Count(); ++i) text.append(lines_.Line(i)).append(QStringLiteral("\r\n"));
    return text;
}

void TvlMemoLines::SetText(const QString &text) {
    std::vector<QString> lines = SplitMemoText(text);
    // "a\r\n" splits into "a" and "", and the empty piece is dropped. "" stays one empty line
    // because the size check keeps it.
    if (lines.size() > 1 && lines.back().isEmpty()) lines.pop_back();
    lines_ = TvlMemoText(lines);
    Changed();
}

QStringList TvlMemoLines::ToStringList() const {
    QStringList result;
    result.reserve(Count());
    for (int i = 0; i < Count(); ++i) result.push_back(lines_.Line(i).toString());
    return result;
}

rtl::TStringList TvlMemoLines::ToEngineStrings() const {
    rtl::TStringList result;
    for (int i = 0; i < Count(); ++i) result.Add(rtl::FromQString(lines_.Line(i).toString()));
    return result;
}

void TvlMemoLines::Changed() {
    // The callback is empty until the model sets it, and then it runs ResetEditor.
    if (onOutsideChange_) onOutsideChange_();
}

}  // namespace vl
