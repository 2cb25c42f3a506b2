/*
 * Hosts the script pane in a plain Qt text edit with a one-line error label under it, and maps
 * each script hook of TvlTextEditorBase onto Qt calls. Text crosses between the engine's line
 * lists and the edit's single string through JoinedLines and EngineLines. GotoScriptError shows
 * every error line in the label and moves the cursor to the place named by the first one.
 * HideScriptError hides the label again whenever the base calls it: on each opening, on resizes
 * and on key presses in either pane.
 */
#include "designer/editors/editor_form1.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/codepage.h"
#include "preview/services/context_help.h"

namespace vl {

namespace {

constexpr int kScriptHelpContext = 20;

}  // namespace

// False: this editor has no EditTag button. FormCreate comes last because it reaches the memo
// through the virtual ScriptMemo.
TvlEditorForm1::TvlEditorForm1(QWidget *parent) : TvlTextEditorBase(parent, false) {
    setObjectName("TvlEditorForm1");
    scriptMemo_ = new QPlainTextEdit(ScriptPanel());
    scriptMemo_->setObjectName("ScriptMemo");
    scriptMemo_->setProperty(kHelpContextProperty, kScriptHelpContext);
    scriptMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    scriptMemo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scriptMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    errorPanel_ = new QLabel(ScriptPanel());
    errorPanel_->setObjectName("ErrorPanel");
    errorPanel_->setFixedHeight(kErrorPanelHeight_px);
    errorPanel_->setFrameShape(QFrame::Box);
    errorPanel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    errorPanel_->setAutoFillBackground(true);
    errorPanel_->setBackgroundRole(QPalette::Base);
    errorPanel_->hide();
    auto *layout = new QVBoxLayout(ScriptPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the memo all spare height, and the error label keeps its fixed height.
    layout->addWidget(scriptMemo_, 1);
    layout->addWidget(errorPanel_);
    FormCreate();
}

QWidget *TvlEditorForm1::ScriptMemo() const {
    return scriptMemo_;
}

QString TvlEditorForm1::ScriptText() const {
    return scriptMemo_->toPlainText();
}

void TvlEditorForm1::SetScriptLines(const rtl::TStringList &lines) {
    scriptMemo_->setPlainText(JoinedLines(lines));
}

rtl::TStringList TvlEditorForm1::ScriptLines() const {
    return EngineLines(scriptMemo_->toPlainText());
}

void TvlEditorForm1::SetScriptFont(const QFont &font) {
    scriptMemo_->setFont(font);
}

void TvlEditorForm1::SetScriptReadOnly(bool readOnly) {
    scriptMemo_->setReadOnly(readOnly);
}

bool TvlEditorForm1::ScriptReadOnly() const {
    return scriptMemo_->isReadOnly();
}

void TvlEditorForm1::InsertIntoScript(const QString &text) {
    scriptMemo_->insertPlainText(text);
}

void TvlEditorForm1::ScriptClipboard(ClipboardCommand command) {
    switch (command) {
        case ClipboardCommand::Cut:
            // Cut and paste are skipped on a pane made read-only by the object's restrictions, but
            // copy is not.
            if (!scriptMemo_->isReadOnly()) scriptMemo_->cut();
            break;
        case ClipboardCommand::Copy:
            scriptMemo_->copy();
            break;
        case ClipboardCommand::Paste:
            if (!scriptMemo_->isReadOnly()) scriptMemo_->paste();
            break;
    }
}

void TvlEditorForm1::GotoScriptError(const rtl::TStringList &errors) {
    QStringList shown;
    for (int i = 0; i < errors.Count(); ++i) shown.append(rtl::ToQString(errors[i]));
    // Every error line goes into the label, joined by spaces after one leading space.
    errorPanel_->setText(QLatin1Char(' ') + shown.join(QLatin1Char(' ')));
    errorPanel_->show();
    scriptMemo_->setFocus();
    // The place counts lines and columns from 1; one past the last line (an error at the end
    // of the text) and columns past a line's end stay inside the text.
    const QTextDocument &document = *scriptMemo_->document();
    const TvlScriptErrorPlace place = ParseScriptErrorPlace(errors[0]);
    const int lineIndex = std::clamp(place.Line - 1, 0, document.blockCount() - 1);
    const QTextBlock block = document.findBlockByNumber(lineIndex);
    const int column = std::clamp(place.Column - 1, 0, block.length() - 1);
    QTextCursor cursor(document.findBlockByNumber(lineIndex));
    cursor.setPosition(block.position() + column);
    scriptMemo_->setTextCursor(cursor);
    scriptMemo_->ensureCursorVisible();
}

void TvlEditorForm1::HideScriptError() {
    // Does nothing while the label has not been made.
    if (errorPanel_ != nullptr) errorPanel_->hide();
}

}  // namespace vl
