#pragma once

#include "designer/editors/text_editor_base.h"

class QLabel;

// The text and script editor with a plain script pane: compile errors show in the one-line
// ErrorPanel below it, and only the exact three-line script counts as the default.
namespace vl {

class TvlEditorForm1 : public TvlTextEditorBase {
public:
    static constexpr int kErrorPanelHeight_px = 18;

    explicit TvlEditorForm1(QWidget *parent = nullptr);

    QWidget *ScriptMemo() const override;
    QString ScriptText() const override;
    QPlainTextEdit *PlainScriptMemo() const { return scriptMemo_; }
    QLabel *ErrorPanel() const { return errorPanel_; }

protected:
    std::string ClassName() const override { return "TvlEditorForm1"; }
    TvlDefaultScriptRule DefaultScriptRule() const override { return TvlDefaultScriptRule::ExactLines; }
    void SetScriptLines(const rtl::TStringList &lines) override;
    rtl::TStringList ScriptLines() const override;
    void SetScriptFont(const QFont &font) override;
    void SetScriptReadOnly(bool readOnly) override;
    bool ScriptReadOnly() const override;
    void InsertIntoScript(const QString &text) override;
    void ScriptClipboard(ClipboardCommand command) override;
    void GotoScriptError(const rtl::TStringList &errors) override;
    void HideScriptError() override;

private:
    QPlainTextEdit *scriptMemo_ = nullptr;
    QLabel *errorPanel_ = nullptr;
};

}  // namespace vl
