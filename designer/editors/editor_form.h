#pragma once

#include "designer/editors/text_editor_base.h"

// The text and script editor with the syntax-highlighting script pane: errors show in the
// memo's message bar, and "BEGIN END" on one line counts as the default script.
namespace vl {

class TvlSyntaxMemo;

class TvlEditorForm : public TvlTextEditorBase {
public:
    explicit TvlEditorForm(QWidget *parent = nullptr);

    QWidget *ScriptMemo() const override;
    QString ScriptText() const override;
    TvlSyntaxMemo *SyntaxMemo() const { return scriptMemo_; }

protected:
    std::string ClassName() const override { return "TvlEditorForm"; }
    TvlDefaultScriptRule DefaultScriptRule() const override { return TvlDefaultScriptRule::Loose; }
    void SetScriptLines(const rtl::TStringList &lines) override;
    rtl::TStringList ScriptLines() const override;
    void SetScriptFont(const QFont &font) override;
    void SetScriptReadOnly(bool readOnly) override;
    bool ScriptReadOnly() const override;
    void InsertIntoScript(const QString &text) override;
    void ScriptClipboard(ClipboardCommand command) override;
    void GotoScriptError(const rtl::TStringList &errors) override;

private:
    TvlSyntaxMemo *scriptMemo_ = nullptr;
};

}  // namespace vl
