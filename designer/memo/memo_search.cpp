#include "designer/memo/memo_model.h"

namespace vl {

bool TvlMemoModel::FindText(const QString &text) {
    // Only the lines after the cursor's line, with no wrap: F3 again finds the next line.
    if (LineCount() >= 2 && !text.isEmpty()) {
        for (int line = cursor_.Line + 1; line <= LineCount(); ++line) {
            const qsizetype column = LineView(line).indexOf(text, 0, Qt::CaseInsensitive);
            if (column < 0) continue;
            SetCursor(int(column) + 1, line);
            return true;
        }
    }
    SetMessage(QStringLiteral("Text \"") + text + QStringLiteral("\" not found."));
    return false;
}

}  // namespace vl
