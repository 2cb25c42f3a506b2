/*
 * Builds the shared text and script editor dialog: a toolbar strip of speed buttons, the memo
 * pane, a draggable splitter and a script pane whose editor a subclass supplies through virtual
 * hooks. OpenEditor is the entry point. It restores the window's place and the settings, fills
 * both panes from a view, runs the dialog modally, writes the panes back into the view on OK, and
 * saves the splitter and placement. fullObject_ and scriptPaneOn_ decide which panes LayOutPanes
 * shows, and activeMemo_, set by focus, picks the pane the toolbar acts on. Button handlers and
 * shortcuts run through Guarded, and OK keeps the dialog open while the script has compile errors.
 */
#include "designer/editors/text_editor_base.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

#include "designer/settings/designer_prefs.h"
#include "designer/base/designer_dialogs.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/memo/memo_view.h"
#include "engine/report/message_box.h"
#include "engine/script/report_interpreter.h"
#include "engine/view/view.h"
#include "platform/codepage.h"
#include "preview/controls/placement.h"
#include "preview/controls/speed_button.h"
#include "preview/services/context_help.h"

namespace vl {

namespace {

constexpr int kCaptionTextId = 53060;
constexpr int kOkTextId = 55000;
constexpr int kCancelTextId = 55001;
constexpr int kHelpContext = 11;
constexpr int kMemoHelpContext = 30;
constexpr int kDesignWidth_px = 432;
constexpr int kDesignHeight_px = 450;
constexpr int kButtonSize_px = 25;
constexpr int kTextButtonWidth_px = 60;
// FormResize keeps at least this much of the client height for the memo pane.
constexpr int kMemoReserve_px = 40;
// A text object's memo shows in its own font at this size when UseDefaultFont is on.
constexpr int kObjectFontSize = 10;

QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// The buttons' glyphs are a few letters drawn in the window's text colour. As in every glyph,
// the bottom-left pixel's colour is the transparent one, so the ground is olive, which no letter
// is drawn in.
QImage LetterGlyph(const QString &letters) {
    QImage glyph(18, 16, QImage::Format_RGB32);
    glyph.fill(QColor(0x80, 0x80, 0x00));
    QPainter painter(&glyph);
    QFont font = QApplication::font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    painter.drawText(glyph.rect(), Qt::AlignCenter, letters);
    return glyph;
}

bool IsCtrlEnter(const QKeyEvent &key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & Qt::ControlModifier) != 0;
}

bool IsHelpKey(const QKeyEvent &key) {
    // Only F1 without modifiers counts; Shift+F1 and the like pass on.
    return key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier;
}

}  // namespace

QString JoinedLines(const rtl::TStringList &lines) {
    QStringList joined;
    for (int i = 0; i < lines.Count(); ++i) joined.append(rtl::ToQString(lines[i]));
    return joined.join(QLatin1Char('\n'));
}

rtl::TStringList EngineLines(const QString &text) {
    rtl::TStringList lines;
    // Empty text gives no lines rather than one empty line, so an empty list comes back empty
    // through JoinedLines. Otherwise each "\n" splits, so "a\nb\n" gives "a", "b" and "".
    if (text.isEmpty()) return lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) lines.Add(rtl::FromQString(line));
    return lines;
}

TvlTextEditorBase::TvlTextEditorBase(QWidget *parent, bool withTagButton) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(kDesignWidth_px, kDesignHeight_px);
    setProperty(kHelpContextProperty, kHelpContext);

    panel1_ = new QWidget(this);
    panel1_->setObjectName("Panel1");
    // Each handler runs through Guarded, so an exception from a command becomes an error box
    // instead of leaving the Qt event handler.
    AddButton("InsExprBtn", 53061, "fx")->OnClick = [this] { Guarded([this] { InsExprBtnClick(); }); };
    AddButton("InsDBBtn", 53062, "[ ]")->OnClick = [this] { Guarded([this] { InsDBBtnClick(); }); };
    AddButton("CutBtn", 53091, "Cu")->OnClick = [this] { Guarded([this] { CutBtnClick(); }); };
    AddButton("CopyBtn", 53092, "Co")->OnClick = [this] { Guarded([this] { CopyBtnClick(); }); };
    AddButton("PasteBtn", 53093, "Pa")->OnClick = [this] { Guarded([this] { PasteBtnClick(); }); };
    TvlSpeedButton *wordWrap = AddButton("WordWrapBtn", 53063, "W");
    wordWrap->SetGroupIndex(1);
    wordWrap->SetAllowAllUp(true);
    // WordWrapBtnClick reads this button's Down state to set the memo's wrapping.
    wordWrap->OnClick = [this] { Guarded([this] { WordWrapBtnClick(); }); };
    TvlSpeedButton *script = AddButton("ScriptBtn", 53064, "S");
    script->SetGroupIndex(2);
    script->SetAllowAllUp(true);
    script->SetDown(true);
    script->OnClick = [this] { Guarded([this] { ScriptBtnClick(); }); };
    // Only TvlEditorForm asks for the tag button. Otherwise Button("EditTag") is null, and each
    // later use checks for that.
    if (withTagButton)
        AddButton("EditTag", 53740, "T")->OnClick = [this] { Guarded([this] { EditTagClick(); }); };
    for (const auto &[name, textId] :
         {std::pair{"CancelBtn", kCancelTextId}, std::pair{"OkBtn", kOkTextId}}) {
        auto *button = new TvlSpeedButton(panel1_);
        button->setObjectName(name);
        button->SetFlat(true);
        button->SetCaption(Text(textId));
        button->resize(kTextButtonWidth_px, kButtonSize_px);
    }
    // Cancel closes at once, while OK first compiles the script.
    Button("CancelBtn")->OnClick = [this] { reject(); };
    Button("OkBtn")->OnClick = [this] { Guarded([this] { OkBtnClick(); }); };

    memoPanel_ = new QWidget(this);
    memoPanel_->setObjectName("MemoPanel");
    m1_ = new QPlainTextEdit(memoPanel_);
    m1_->setObjectName("M1");
    m1_->setProperty(kHelpContextProperty, kMemoHelpContext);
    m1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *memoLayout = new QVBoxLayout(memoPanel_);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(m1_);

    splitter_ = new QWidget(this);
    splitter_->setObjectName("Splitter");
    // The splitter is a plain widget; its mouse events reach SplitterEvent through this dialog's
    // eventFilter.
    splitter_->installEventFilter(this);

    scriptPanel_ = new QWidget(this);
    scriptPanel_->setObjectName("ScriptPanel");
}

TvlTextEditorBase::~TvlTextEditorBase() = default;

TvlSpeedButton *TvlTextEditorBase::AddButton(const char *name, int hintId, const QString &glyphText) {
    auto *button = new TvlSpeedButton(panel1_);
    button->setObjectName(name);
    button->SetFlat(true);
    button->SetGlyph(LetterGlyph(glyphText));
    button->resize(kButtonSize_px, kButtonSize_px);
    button->setToolTip(Text(hintId));
    return button;
}

TvlSpeedButton *TvlTextEditorBase::Button(const char *name) const {
    // Searches direct children of the toolbar strip only, and returns null for a button that was
    // never made, such as EditTag in TvlEditorForm1.
    return panel1_->findChild<TvlSpeedButton *>(name, Qt::FindDirectChildrenOnly);
}

// Subclasses call this last in their constructors. It calls ScriptMemo and SetScriptFont, which
// the subclass implements, so the script memo must already exist.
void TvlTextEditorBase::FormCreate() {
    Localize();
    m1_->installEventFilter(this);
    ScriptMemo()->installEventFilter(this);
    QFont scriptFont(QStringLiteral("Courier New"));
    scriptFont.setPointSize(10);
    SetScriptFont(scriptFont);
    scriptPaneOn_ = true;
    // A first splitter position; FillFromView replaces it with the stored one.
    splitterPos_ = height() / 2;
    // Setting activeMemo_ also lets resizeEvent start laying out the panes.
    activeMemo_ = m1_;
    // The toolbar strip: the edit buttons from the left, Cancel and OK after a gap.
    int x = 4;
    // x advances 25 px per existing button, plus an 8 px gap after Paste and after Script. With
    // EditTag the eight buttons end at 4 + 200 + 16 = 220, which puts Cancel at 228 and OK at 292;
    // without EditTag they sit at 203 and 267.
    for (const char *name :
         {"InsExprBtn", "InsDBBtn", "CutBtn", "CopyBtn", "PasteBtn", "WordWrapBtn", "ScriptBtn", "EditTag"}) {
        if (TvlSpeedButton *button = Button(name)) {
            button->move(x, 4);
            x += kButtonSize_px + (button == Button("PasteBtn") || button == Button("ScriptBtn") ? 8 : 0);
        }
    }
    Button("CancelBtn")->move(x + 8, 4);
    Button("OkBtn")->move(x + 8 + kTextButtonWidth_px + 4, 4);
    LayOutPanes();
}

void TvlTextEditorBase::Localize() {
    setWindowTitle(Text(kCaptionTextId));
}

void TvlTextEditorBase::Guarded(const std::function<void()> &command) {
    // Only std::exception is caught; its message goes to an error box and the dialog stays open.
    try {
        command();
    } catch (const std::exception &error) {
        ShowErrorBox(error.what());
    }
}

int TvlTextEditorBase::OpenEditor(TvlView &view) {
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    // Without a settings store, placement and editor values take their defaults and nothing is
    // saved.
    if (settings) RestoreFormPlacement(*this, ClassName(), *settings);
    // Until a place is stored for it, the editor opens over the middle of the designer.
    const bool placeStored = settings && settings->ValueExists(FormSection(ClassName()), "XPosition");
    if (!placeStored && parentWidget() != nullptr) {
        const QRect owner = parentWidget()->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    const TvlEditorSettings editorSettings =
        settings ? ReadEditorSettings(*settings, DesignerPrefsSection()) : TvlEditorSettings{};
    view_ = &view;
    // Clears the previous opening's result, since the same editor can be opened again.
    setResult(mrNone);
    fullObject_ = HasMemoPane(view);
    HideScriptError();
    // Brings the memo's wrapping in line with the WordWrap button, which keeps its state between
    // openings.
    WordWrapBtnClick();
    FillFromView(view, editorSettings);
    // The tag button is enabled only when TagEditable is set and accepts this view.
    if (TvlSpeedButton *tag = Button("EditTag")) tag->setEnabled(TagEditable && TagEditable(view));

    int result = mrCancel;
    // view_ points at the view only while the dialog runs, for EditTagClick, and it is reset on
    // both the normal and the exception path.
    try {
        result = RunDesignerModal(*this);
        if (result == mrOk) StoreIntoView(view);
    } catch (...) {
        view_ = nullptr;
        throw;
    }
    view_ = nullptr;
    // For objects with both panes, whether the script pane was shown carries over to the next
    // opening.
    if (fullObject_) scriptPaneOn_ = Button("ScriptBtn")->Down();
    if (settings) {
        // The splitter position and the window place are saved whether or not the dialog ended
        // with OK.
        WriteSplitterPos(*settings, DesignerPrefsSection(), splitterPos_);
        SaveFormPlacement(*this, ClassName(), *settings);
    }
    return result;
}

void TvlTextEditorBase::FillFromView(TvlView &view, const TvlEditorSettings &settings) {
    m1_->setPlainText(JoinedLines(view.Memo));
    // A view without a script opens with the default script; StoreIntoView drops it again if it is
    // left as the default.
    if (view.ScriptLines.Count() == 0) {
        rtl::TStringList defaultScript;
        defaultScript.SetText(kDefaultScriptText);
        SetScriptLines(defaultScript);
    } else {
        SetScriptLines(view.ScriptLines);
    }

    QFont memoFont(rtl::ToQString(settings.TextFontName));
    memoFont.setPointSize(settings.TextFontSize);
    // A memo view with UseDefaultFont shows in its own font's family at size 10; any other view
    // uses the stored text font.
    if (const auto *memo = dynamic_cast<const TvlMemoView *>(&view);
        memo != nullptr && settings.UseDefaultFont) {
        memoFont.setFamily(rtl::ToQString(memo->Font.Name()));
        memoFont.setPointSize(kObjectFontSize);
    }
    m1_->setFont(memoFont);
    QFont scriptFont(rtl::ToQString(settings.ScriptFontName));
    scriptFont.setPointSize(settings.ScriptFontSize);
    SetScriptFont(scriptFont);
    // The stored position replaces FormCreate's half height, and LayOutPanes below clamps it into
    // the window.
    splitterPos_ = settings.SplitterPos;

    // Restriction bits make a pane read-only, and the insert and clipboard commands check that
    // same state.
    m1_->setReadOnly((view.Restrictions & rfDontEditMemo) != 0);
    SetScriptReadOnly((view.Restrictions & rfDontEditScript) != 0);

    // Bands and controls always show the script pane, so the Script button is held down for them.
    Button("ScriptBtn")->SetDown(fullObject_ ? scriptPaneOn_ : true);
    LayOutPanes();
    // Full objects start in the memo pane and the others in the script pane; showEvent gives that
    // pane the focus.
    activeMemo_ = fullObject_ ? static_cast<QWidget *>(m1_) : ScriptMemo();
    m1_->moveCursor(QTextCursor::Start);
    m1_->ensureCursorVisible();
}

void TvlTextEditorBase::StoreIntoView(TvlView &view) {
    TvlEditScope change;
    m1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view.Memo.Assign(EngineLines(m1_->toPlainText()));
    const rtl::TStringList script = ScriptLines();
    // A script still at the default is not stored. If the view had script lines they are cleared,
    // so an object left with "begin", a blank line and "end" keeps no script.
    if (!IsDefaultScript(script, DefaultScriptRule()))
        view.ScriptLines.Assign(script);
    else if (view.ScriptLines.Count() > 0)
        view.ScriptLines.Clear();
}

void TvlTextEditorBase::LayOutPanes() {
    const int width_px = width();
    const int height_px = height();
    panel1_->setGeometry(0, 0, width_px, kPanel1Height_px);
    const int paneTop = kPanel1Height_px;
    // Bands and controls always show the script; full objects show it while the Script button is
    // down.
    const bool scriptShown = !fullObject_ || scriptPaneOn_;
    memoPanel_->setVisible(fullObject_);
    splitter_->setVisible(fullObject_ && scriptShown);
    scriptPanel_->setVisible(scriptShown);
    splitter_->setCursor(scriptShown ? Qt::SplitVCursor : Qt::ArrowCursor);
    // With one pane shown, that pane fills everything below the toolbar strip.
    if (!fullObject_) {
        scriptPanel_->setGeometry(0, paneTop, width_px, height_px - paneTop);
        return;
    }
    if (!scriptShown) {
        memoPanel_->setGeometry(0, paneTop, width_px, height_px - paneTop);
        return;
    }
    // With both panes, the memo runs from the strip to the clamped splitter, then comes the
    // splitter, then the script down to the bottom.
    splitterPos_ = ClampSplitterPos(splitterPos_, paneTop, height_px, kSplitterHeight_px);
    memoPanel_->setGeometry(0, paneTop, width_px, splitterPos_ - paneTop);
    splitter_->setGeometry(0, splitterPos_, width_px, kSplitterHeight_px);
    const int scriptTop = splitterPos_ + kSplitterHeight_px;
    scriptPanel_->setGeometry(0, scriptTop, width_px, height_px - scriptTop);
}

void TvlTextEditorBase::FormResize() {
    HideScriptError();
    const int clientHeight = height();
    // scriptPanel_ still has its height from the last layout. If that would leave less than 40 px
    // of the new height, the splitter moves to about the middle: for a height of 451 it goes to
    // 451 - 225 = 226, less the splitter's height.
    if (fullObject_ && scriptPaneOn_ && scriptPanel_->height() > clientHeight - kMemoReserve_px)
        splitterPos_ = clientHeight - clientHeight / 2 - kSplitterHeight_px;
    LayOutPanes();
}

void TvlTextEditorBase::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Until FormCreate has set activeMemo_ there are no panes to lay out.
    if (scriptPanel_ != nullptr && activeMemo_ != nullptr) FormResize();
}

void TvlTextEditorBase::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    (fullObject_ ? static_cast<QWidget *>(m1_) : ScriptMemo())->setFocus();
}

bool TvlTextEditorBase::eventFilter(QObject *watched, QEvent *event) {
    // Splitter events go to the drag handling, and widgets other than the two panes pass on.
    if (watched == splitter_) return SplitterEvent(event);
    if (watched != m1_ && watched != ScriptMemo()) return QDialog::eventFilter(watched, event);
    // activeMemo_ changes only on a pane's focus, an Insert key or an opening, so after a toolbar
    // click it still names the last focused pane.
    if (event->type() == QEvent::FocusIn) activeMemo_ = static_cast<QWidget *>(watched);
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto &key = static_cast<const QKeyEvent &>(*event);
    // Any key in either pane hides a shown compile error.
    HideScriptError();
    // Insert without modifiers inserts a database field into the pane that has the key.
    if (key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier) {
        activeMemo_ = static_cast<QWidget *>(watched);
        Guarded([this] { InsDBBtnClick(); });
        return true;
    }
    if (IsHelpKey(key)) {
        ShowHelpOf(static_cast<QWidget *>(watched));
        return true;
    }
    // Escape and Ctrl+Enter are taken here, before the pane sees them, so they act on the dialog.
    if (key.key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (IsCtrlEnter(key)) {
        Guarded([this] { OkBtnClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TvlTextEditorBase::reject() {
    // The result is mrCancel rather than QDialog::Rejected, so Escape, Cancel and the close button
    // all return the code OpenEditor starts from.
    done(mrCancel);
}

void TvlTextEditorBase::keyPressEvent(QKeyEvent *event) {
    // Handles keys outside the two panes. F1 and Ctrl+Enter act here; the rest go to QDialog,
    // which turns Escape into reject.
    if (IsHelpKey(*event)) {
        ShowHelpOf(focusWidget());
        return;
    }
    if (IsCtrlEnter(*event)) {
        Guarded([this] { OkBtnClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// F1 shows the topic of the control that has the key, or of the nearest of its parents that
// has one: the memo's, the script's or the editor's own.
void TvlTextEditorBase::ShowHelpOf(QWidget *control) {
    if (control == nullptr) control = this;
    // The walk stops at this dialog, which has its own help context, or at a widget without a
    // parent.
    while (HelpContextOf(*control) == 0 && control != this && control->parentWidget() != nullptr)
        control = control->parentWidget();
    // Nothing happens when no help handler is registered.
    if (ContextHelp()) ContextHelp()(*control, HelpContextOf(*control));
}

bool TvlTextEditorBase::SplitterEvent(QEvent *event) {
    // With only one pane shown there is nothing to split, and the events pass on.
    if (!fullObject_ || !scriptPaneOn_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragging_ = true;
            // Screen coordinates are used because the splitter moves with the mouse, which would
            // shift its own coordinates during the drag.
            dragStartY_ = static_cast<QMouseEvent *>(event)->globalPosition().toPoint().y();
            dragStartPos_ = splitterPos_;
            return true;
        case QEvent::MouseMove:
            if (!dragging_) return false;
            // For example, pressed at screen y 300 with the splitter at 200, a move to 340 gives
            // 240; LayOutPanes then clamps it into the window.
            splitterPos_ = dragStartPos_ + static_cast<QMouseEvent *>(event)->globalPosition().toPoint().y() -
                           dragStartY_;
            LayOutPanes();
            return true;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        default:
            return false;
    }
}

void TvlTextEditorBase::InsExprBtnClick() {
    // Nothing is inserted when there is no active designer or the pick comes back empty.
    if (ActiveDesigner == nullptr) return;
    const std::string expression = ActiveDesigner->PickExpression();
    if (!expression.empty()) InsertIntoActiveMemo(expression);
}

void TvlTextEditorBase::InsDBBtnClick() {
    if (ActiveDesigner == nullptr) return;
    const std::string field = ActiveDesigner->PickDBField();
    if (!field.empty()) InsertIntoActiveMemo(field);
}

void TvlTextEditorBase::InsertIntoActiveMemo(const std::string &text) {
    // A pane made read-only by the object's restrictions takes nothing.
    if (activeMemo_ == m1_) {
        if (!m1_->isReadOnly()) m1_->insertPlainText(rtl::ToQString(text));
        return;
    }
    if (!ScriptReadOnly()) InsertIntoScript(rtl::ToQString(text));
}

void TvlTextEditorBase::CutBtnClick() {
    // In the script pane, the subclass's ScriptClipboard does the work.
    if (activeMemo_ != m1_) return ScriptClipboard(ClipboardCommand::Cut);
    if (!m1_->isReadOnly()) m1_->cut();
}

void TvlTextEditorBase::CopyBtnClick() {
    if (activeMemo_ != m1_) return ScriptClipboard(ClipboardCommand::Copy);
    m1_->copy();
}

void TvlTextEditorBase::PasteBtnClick() {
    if (activeMemo_ != m1_) return ScriptClipboard(ClipboardCommand::Paste);
    if (!m1_->isReadOnly()) m1_->paste();
}

void TvlTextEditorBase::WordWrapBtnClick() {
    m1_->setLineWrapMode(Button("WordWrapBtn")->Down() ? QPlainTextEdit::WidgetWidth
                                                       : QPlainTextEdit::NoWrap);
}

void TvlTextEditorBase::ScriptBtnClick() {
    TvlSpeedButton &button = *Button("ScriptBtn");
    // A band or a dialog control has nothing but its script: the pane cannot be hidden.
    if (!fullObject_) {
        button.SetDown(true);
        return;
    }
    // The button's new Down state becomes the pane's state.
    scriptPaneOn_ = button.Down();
    LayOutPanes();
}

void TvlTextEditorBase::OkBtnClick() {
    rtl::TStringList compiled;
    rtl::TStringList errors;
    // Without a global interpreter no errors come back, so OK is accepted without a compile.
    if (GlobalInterpreter != nullptr) GlobalInterpreter->CompileScript(ScriptLines(), compiled, errors);
    if (errors.Count() == 0) {
        done(mrOk);
        return;
    }
    // A hidden script pane shows again, so the error can be seen where it is.
    if (fullObject_ && !scriptPaneOn_) {
        Button("ScriptBtn")->SetDown(true);
        // ScriptBtnClick reads the button just pushed down and lays the panes out again before the
        // cursor moves.
        ScriptBtnClick();
    }
    // The dialog stays open; GotoScriptError receives at least one error line.
    GotoScriptError(errors);
}

void TvlTextEditorBase::EditTagClick() {
    // view_ is set only while OpenEditor runs the dialog, and TagEditable is checked again here.
    if (view_ != nullptr && OnEditTag && TagEditable && TagEditable(*view_)) OnEditTag(*view_);
}

}  // namespace vl
