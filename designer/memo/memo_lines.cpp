#include "designer/memo/memo_lines.h"

#include <algorithm>

#include "platform/codepage.h"

namespace vl {

std::vector<QString> SplitMemoText(const QString &text) {
    std::vector<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.mid(start));
    return lines;
}

void TvlMemoLines::Add(const QString &line) {
    Insert(Count(), line);
}

void TvlMemoLines::Insert(int i, const QString &line) {
    i = std::clamp(i, 0, Count());
    const std::vector<QString> pieces = SplitMemoText(line);
    lines_.insert(lines_.begin() + i, pieces.begin(), pieces.end());
    Changed();
}

void TvlMemoLines::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    lines_.erase(lines_.begin() + i);
    if (lines_.empty()) lines_.emplace_back();
    Changed();
}

void TvlMemoLines::Set(int i, const QString &line) {
    if (i < 0 || i >= Count()) return;
    const std::vector<QString> pieces = SplitMemoText(line);
    lines_.erase(lines_.begin() + i);
    lines_.insert(lines_.begin() + i, pieces.begin(), pieces.end());
    Changed();
}

void TvlMemoLines::Clear() {
    lines_.assign(1, QString());
    Changed();
}

void TvlMemoLines::Assign(const QStringList &lines) {
    lines_.clear();
    for (const QString &line : lines) {
        const std::vector<QString> pieces = SplitMemoText(line);
        lines_.insert(lines_.end(), pieces.begin(), pieces.end());
    }
    if (lines_.empty()) lines_.emplace_back();
    Changed();
}

void TvlMemoLines::Assign(const rtl::TStringList &lines) {
    QStringList converted;
    converted.reserve(lines.Count());
    for (const std::string &line : lines) converted.push_back(rtl::ToQString(line));
    Assign(converted);
}

QString TvlMemoLines::Text() const {
    QString text;
    for (const QString &line : lines_) text += line + QStringLiteral("\r\n");
    return text;
}

void TvlMemoLines::SetText(const QString &text) {
    lines_ = SplitMemoText(text);
    if (lines_.size() > 1 && lines_.back().isEmpty()) lines_.pop_back();
    Changed();
}

QStringList TvlMemoLines::ToStringList() const {
    return QStringList(lines_.begin(), lines_.end());
}

rtl::TStringList TvlMemoLines::ToEngineStrings() const {
    rtl::TStringList result;
    for (const QString &line : lines_) result.Add(rtl::FromQString(line));
    return result;
}

void TvlMemoLines::Changed() {
    if (onOutsideChange_) onOutsideChange_();
}

}  // namespace vl
