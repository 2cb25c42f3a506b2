/*
 * Routes the memo's copy, cut and paste through an abstract text-only clipboard, with one
 * process-wide system clipboard behind it. Copy and cut send the selected text out, converting CR
 * LF line ends to LF, and paste hands the clipboard text to InsertText.
 */
#include "designer/memo/memo_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "designer/memo/memo_model.h"

namespace vl {

namespace {

class TSystemClipboard : public TvlMemoClipboard {
public:
    QString Text() const override {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    }
    void SetText(const QString &text) override {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
};

}  // namespace

TvlMemoClipboard &SystemMemoClipboard() {
    // A function-local static, so every caller shares one instance.
    static TSystemClipboard clipboard;
    return clipboard;
}

void CopyToClipboard(const TvlMemoModel &memo, TvlMemoClipboard &clipboard) {
    if (memo.HasSelection()) clipboard.SetText(memo.SelectedText());
}

void CutToClipboard(TvlMemoModel &memo, TvlMemoClipboard &clipboard) {
    if (memo.ReadOnly() || !memo.HasSelection()) return;
    clipboard.SetText(memo.SelectedText());
    // Inserting empty text over the selection removes it, with InsertText's own undo snapshot.
    memo.InsertText(QString());
}

void PasteFromClipboard(TvlMemoModel &memo, const TvlMemoClipboard &clipboard) {
    if (memo.ReadOnly()) return;
    memo.InsertText(clipboard.Text());
}

}  // namespace vl
