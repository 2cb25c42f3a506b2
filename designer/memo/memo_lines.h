#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "designer/memo/memo_text.h"
#include "platform/string_list.h"

// The memo's line list as its owner sees it. Every change made through this class comes from
// outside the memo and resets the editor (cursor, scroll, selection, undo); the memo's own
// edits go past it, so they never reset anything. The list is never empty, and no line holds
// a line break: CR LF, LF and CR all split incoming text into lines.
namespace vl {

// Splits text at CR LF, LF and CR. An empty text is one empty line; a break at the very end
// adds a last empty line, so joining the pieces with breaks gives the text back.
std::vector<QString> SplitMemoText(const QString &text);

class TvlMemoLines {
public:
    int Count() const { return lines_.Count(); }
    // A copy of line i (0-based).
    QString operator[](int i) const { return lines_.Line(i).toString(); }

    void Add(const QString &line);
    // i may be Count (appends).
    void Insert(int i, const QString &line);
    void Delete(int i);
    void Set(int i, const QString &line);
    void Clear();
    void Assign(const QStringList &lines);
    // Text in the engine's code page, as the engine keeps scripts and memo texts.
    void Assign(const rtl::TStringList &lines);
    // Every line followed by CR LF.
    QString Text() const;
    // A break at the very end adds no empty line, as a string list reads text.
    void SetText(const QString &text);

    QStringList ToStringList() const;
    rtl::TStringList ToEngineStrings() const;

private:
    friend class TvlMemoModel;

    void Changed();

    TvlMemoText lines_;
    std::function<void()> onOutsideChange_;
};

}  // namespace vl
