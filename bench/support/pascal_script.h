#pragma once

#include <QString>
#include <QStringList>

namespace vlbench {

// A Pascal script of `lineCount` lines of about 40 characters: keywords, strings, comments and
// a block comment every 50 lines that spans three. `numbered` ends each ordinary line with a
// digit of its own, so that a long text holds no run of equal lines a store could share.
inline QStringList PascalScript(int lineCount, bool numbered) {
    static const QStringList patterns = {
        QStringLiteral("  if Total > 100 then Value := 'Big';"),
        QStringLiteral("  for i := 1 to Count do Sum := Sum + i;"),
        QStringLiteral("  { a brace comment on its own line }"),
        QStringLiteral("  Name := 'Customer ' + IntToStr(No); // x"),
        QStringLiteral("begin while not Done do Next; end;"),
    };
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 0; i < lineCount; ++i) {
        if (i % 50 == 10)
            lines.push_back(QStringLiteral("  (* a block comment that spans"));
        else if (i % 50 == 12)
            lines.push_back(QStringLiteral("     three lines of the script *) x;"));
        else if (numbered)
            lines.push_back(patterns[i % patterns.size()] + QString::number(i % 7));
        else
            lines.push_back(patterns[i % patterns.size()]);
    }
    return lines;
}

}  // namespace vlbench
