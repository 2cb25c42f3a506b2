#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "designer/editors/editor_rules.h"
#include "engine/designer_interface.h"

class QLabel;
class QPlainTextEdit;

// What the two text and script editors share: the toolbar strip Panel1, the memo pane M1, the
// 2-pixel splitter and the script pane, and the steps of OpenEditor. The two differ only in
// the script pane (a syntax memo with its message bar, or a plain edit with an error panel)
// and in what they take for the default script. The designer window owns one of them for as
// long as it runs, so the script-pane switch and the splitter survive from one object to the
// next.
namespace vl {

class TvlSpeedButton;

// The lines as a plain edit control shows them, one text with LF between lines, and back:
// every LF ends a line, so an empty last line survives the round trip.
QString JoinedLines(const rtl::TStringList &lines);
rtl::TStringList EngineLines(const QString &text);

class TvlTextEditorBase : public QDialog, public TvlObjEditorForm {
public:
    static constexpr int kPanel1Height_px = 33;
    static constexpr int kSplitterHeight_px = 2;

    ~TvlTextEditorBase() override;

    // Edits the object's memo lines and script; the modal result (mrOk or mrCancel).
    int OpenEditor(TvlView &view) override;

    // The tag button edits the open object through the window's attributes routine; it is
    // disabled for an object TagEditable refuses (a page script's stand-in).
    std::function<void(TvlView &view)> OnEditTag;
    std::function<bool(const TvlView &view)> TagEditable;

    QPlainTextEdit *M1() const { return m1_; }
    QWidget *MemoPanel() const { return memoPanel_; }
    QWidget *ScriptPanel() const { return scriptPanel_; }
    QWidget *Splitter() const { return splitter_; }
    TvlSpeedButton *Button(const char *name) const;
    // The pane that last had the focus: M1 or the script pane.
    QWidget *ActiveMemo() const { return activeMemo_; }
    bool ScriptPaneSwitch() const { return scriptPaneOn_; }
    int SplitterPos() const { return splitterPos_; }

    // The toolbar commands.
    void InsExprBtnClick();
    void InsDBBtnClick();
    void CutBtnClick();
    void CopyBtnClick();
    void PasteBtnClick();
    void WordWrapBtnClick();
    void ScriptBtnClick();
    // Compiles the script; closes with OK when it compiles, else shows where it fails.
    void OkBtnClick();
    void EditTagClick();
    // Cancel, Escape and the close box: the modal result Cancel.
    void reject() override;

    // The script pane's widget that takes the keys.
    virtual QWidget *ScriptMemo() const = 0;
    virtual QString ScriptText() const = 0;

protected:
    TvlTextEditorBase(QWidget *parent, bool withTagButton);

    // Builds the panes; the derived constructor calls it once its script pane exists.
    void FormCreate();
    virtual std::string ClassName() const = 0;
    virtual TvlDefaultScriptRule DefaultScriptRule() const = 0;
    virtual void SetScriptLines(const rtl::TStringList &lines) = 0;
    virtual rtl::TStringList ScriptLines() const = 0;
    virtual void SetScriptFont(const QFont &font) = 0;
    virtual void SetScriptReadOnly(bool readOnly) = 0;
    virtual void InsertIntoScript(const QString &text) = 0;
    enum class ClipboardCommand { Cut, Copy, Paste };
    virtual void ScriptClipboard(ClipboardCommand command) = 0;
    virtual bool ScriptReadOnly() const = 0;
    // Shows the compile errors and puts the cursor on the first one's place.
    virtual void GotoScriptError(const rtl::TStringList &errors) = 0;
    // Called before a key reaches either pane and when the window is resized.
    virtual void HideScriptError() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void ShowHelpOf(QWidget *control);
    void showEvent(QShowEvent *event) override;

private:
    TvlSpeedButton *AddButton(const char *name, int hintId, const QString &glyphText);
    void Localize();
    void InsertIntoActiveMemo(const std::string &text);
    void LayOutPanes();
    void FormResize();
    void FillFromView(TvlView &view, const TvlEditorSettings &settings);
    void StoreIntoView(TvlView &view);
    bool SplitterEvent(QEvent *event);
    // Runs a command; an error shows in the engine's error box and never reaches Qt.
    static void Guarded(const std::function<void()> &command);

    QWidget *panel1_ = nullptr;
    QWidget *memoPanel_ = nullptr;
    QPlainTextEdit *m1_ = nullptr;
    QWidget *splitter_ = nullptr;
    QWidget *scriptPanel_ = nullptr;
    QWidget *activeMemo_ = nullptr;
    TvlView *view_ = nullptr;
    bool fullObject_ = true;
    bool scriptPaneOn_ = true;
    int splitterPos_ = 0;
    bool dragging_ = false;
    int dragStartY_ = 0;
    int dragStartPos_ = 0;
};

}  // namespace vl
