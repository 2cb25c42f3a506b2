/*
 * Hosts the script pane in a syntax-highlighting memo set to Pascal and maps each script hook of
 * TvlTextEditorBase onto that memo. The base drives it: FormCreate sets the memo's font and key
 * filters, OpenEditor fills the memo through SetScriptLines and reads it back through ScriptLines,
 * and OkBtnClick hands compile errors to GotoScriptError.
 */
#include "designer/editors/editor_form.h"

#include <QVBoxLayout>
#include <algorithm>

#include "designer/memo/syntax_memo.h"
#include "platform/codepage.h"
#include "preview/services/context_help.h"

namespace vl {

namespace {

constexpr int kScriptHelpContext = 20;

}  // namespace

// True asks the base for the EditTag button. The memo must exist before FormCreate, which reaches
// it through the virtual ScriptMemo and SetScriptFont.
TvlEditorForm::TvlEditorForm(QWidget *parent) : TvlTextEditorBase(parent, true) {
    setObjectName("TvlEditorForm");
    scriptMemo_ = new TvlSyntaxMemo(ScriptPanel());
    scriptMemo_->setObjectName("ScriptMemo");
    scriptMemo_->setProperty(kHelpContextProperty, kScriptHelpContext);
    scriptMemo_->SetSyntaxType(TSyntaxType::stPascal);
    auto *layout = new QVBoxLayout(ScriptPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scriptMemo_);
    FormCreate();
}

QWidget *TvlEditorForm::ScriptMemo() const {
    return scriptMemo_;
}

QString TvlEditorForm::ScriptText() const {
    return scriptMemo_->Lines().ToStringList().join(QLatin1Char('\n'));
}

void TvlEditorForm::SetScriptLines(const rtl::TStringList &lines) {
    // A change through the line list resets the memo's cursor and undo list.
    scriptMemo_->Lines().Assign(lines);
    // Clears any compile-error message left from an earlier OK.
    scriptMemo_->SetMessage(QString());
}

rtl::TStringList TvlEditorForm::ScriptLines() const {
    return scriptMemo_->Lines().ToEngineStrings();
}

void TvlEditorForm::SetScriptFont(const QFont &font) {
    rtl::TFont memoFont = scriptMemo_->MemoFont();
    memoFont.SetName(rtl::FromQString(font.family()));
    // QFont::pointSize is -1 for a font sized in pixels, so the memo then gets size 1. Only the
    // family and size are taken; the memo font's other attributes stay.
    memoFont.SetSize(std::max(1, font.pointSize()));
    scriptMemo_->SetMemoFont(memoFont);
}

void TvlEditorForm::SetScriptReadOnly(bool readOnly) {
    scriptMemo_->SetReadOnly(readOnly);
}

bool TvlEditorForm::ScriptReadOnly() const {
    return scriptMemo_->ReadOnly();
}

void TvlEditorForm::InsertIntoScript(const QString &text) {
    scriptMemo_->InsertText(text);
}

void TvlEditorForm::ScriptClipboard(ClipboardCommand command) {
    switch (command) {
        case ClipboardCommand::Cut:
            scriptMemo_->CutToClipboard();
            break;
        case ClipboardCommand::Copy:
            scriptMemo_->CopyToClipboard();
            break;
        case ClipboardCommand::Paste:
            scriptMemo_->PasteFromClipboard();
            break;
    }
}

void TvlEditorForm::GotoScriptError(const rtl::TStringList &errors) {
    // Only the first error line places the cursor and fills the message bar; OkBtnClick calls this
    // only with at least one error.
    const TvlScriptErrorPlace place = ParseScriptErrorPlace(errors[0]);
    scriptMemo_->setFocus();
    const int lastLine = std::max(1, scriptMemo_->Model().LineCount());
    scriptMemo_->SetCursor(std::max(1, place.Column), std::clamp(place.Line, 1, lastLine));
    scriptMemo_->SetMessage(rtl::ToQString(errors[0]));
}

}  // namespace vl
