#include <QFont>
#include <QScrollArea>

#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_globals.h"
#include "designer/controls/font_combo.h"
#include "designer/document/design_document.h"
#include "designer/editors/editor_form.h"
#include "designer/editors/editor_form1.h"
#include "designer/editors/editor_hook_rules.h"
#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_window.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/page/page.h"
#include "platform/codepage.h"

// The designer window's editor routines: the text editor it keeps, the engine's editor hooks,
// "Edit..." on the selected object, and the font dialog.
namespace vl {

namespace {

// A hook's object as a view: null (the caller named none) stays null; any other object that
// is not a view cannot be edited here.
struct HookTarget {
    TvlView *View = nullptr;
    bool Editable = true;
};

HookTarget TargetOf(TvlObject *object) {
    if (object == nullptr) return {};
    auto *view = dynamic_cast<TvlView *>(object);
    return {view, view != nullptr};
}

QFont DialogFont(const rtl::TFont &font) {
    QFont dialogFont(rtl::ToQString(font.Name()));
    dialogFont.setPointSize(std::max(1, font.Size()));
    dialogFont.setBold(font.Style().Bold);
    dialogFont.setItalic(font.Style().Italic);
    dialogFont.setUnderline(font.Style().Underline);
    dialogFont.setStrikeOut(font.Style().StrikeOut);
    return dialogFont;
}

// What the dialog chose, over the font it started with: the dialog has no colour or charset.
rtl::TFont ChosenFont(const rtl::TFont &start, const QFont &chosen) {
    rtl::TFont font = start;
    font.SetName(rtl::FromQString(chosen.family()));
    if (chosen.pointSize() > 0) font.SetSize(chosen.pointSize());
    font.SetStyle({chosen.bold(), chosen.italic(), chosen.underline(), chosen.strikeOut()});
    return font;
}

}  // namespace

void TvlDesignerForm::SwapEditorForm() {
    // The first call makes the editor the preferences name; later calls (SyntaxHighlight
    // about to change) replace it by the other kind.
    const bool syntaxMemo = memoEditor_ == nullptr ? prefs_.SyntaxHighlight
                                                   : dynamic_cast<TvlEditorForm *>(memoEditor_) == nullptr;
    delete memoEditor_;
    memoEditor_ = nullptr;
    if (syntaxMemo)
        memoEditor_ = new TvlEditorForm(this);
    else
        memoEditor_ = new TvlEditorForm1(this);
    memoEditor_->OnEditTag = [this](TvlView &view) { EditAttributes(&view); };
    // A page script opens in a stand-in object that no page holds: it has no tag to edit.
    memoEditor_->TagEditable = [this](const TvlView &view) {
        if (CurPage() == nullptr) return false;
        for (int i = 0; i < CurPage()->Count(); ++i) {
            if (CurPage()->Object(i) == &view) return true;
        }
        return false;
    };
}

void TvlDesignerForm::RegisterEditorHooks() {
    if (!hooksRegistered_) replacedHooks_ = DesignerEditorHooks;
    hooksRegistered_ = true;
    // The window's set replaces the outer designer's while it runs; the outer one's comes back
    // when it goes. Every routine ends its errors in the error box.
    const auto hook = [this](void (TvlDesignerForm::*routine)(TvlView *)) {
        return [this, routine](TvlObject *object) {
            const HookTarget target = TargetOf(object);
            if (target.Editable) Guarded([&] { (this->*routine)(target.View); });
        };
    };
    const auto objectEditor =
        [this](std::function<std::unique_ptr<TvlObjEditorForm>()> TvlEditorOpeners::*opener) {
            return [this, opener](TvlObject *object) {
                const HookTarget target = TargetOf(object);
                if (target.Editable) Guarded([&] { RunObjectEditor(EditorOpeners.*opener, target.View); });
            };
        };
    TvlDesignerEditorHooks hooks;
    hooks.MemoEditorHook = hook(&TvlDesignerForm::RunMemoEditor);
    hooks.AttributesEditorHook = hook(&TvlDesignerForm::EditAttributes);
    hooks.RestrictionsEditorHook = hook(&TvlDesignerForm::EditRestrictions);
    hooks.HighlightEditorHook = [this](TvlObject *) { Guarded(EditorOpeners.Highlight); };
    hooks.FontEditorHook = [this](TvlObject *) { Guarded([this] { EditFont(); }); };
    hooks.DataFieldEditorHook = hook(&TvlDesignerForm::PickDataField);
    hooks.PictureEditorHook = objectEditor(&TvlEditorOpeners::PictureEditor);
    hooks.BandEditorHook = objectEditor(&TvlEditorOpeners::BandEditor);
    hooks.CrossBandEditorHook = objectEditor(&TvlEditorOpeners::CrossBandEditor);
    hooks.GroupEditorHook = hook(&TvlDesignerForm::GroupEditorHookProc);
    DesignerEditorHooks = hooks;
    // The inspector's rows find the hooks when they are used; its editor buttons show anew.
    RefreshInspectorAndStatus();
}

void TvlDesignerForm::ConnectEditorCommands() {
    OnDoubleClick(*c2_, [this] { Guarded([this] { C2DblClick(); }); });
}

bool TvlDesignerForm::CanEditSelected(TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    // The canvas erases the handles it shows before it draws what an editor changed.
    return CanEditView(view, DesignLockFlags);
}

void TvlDesignerForm::RunObjectEditor(const std::function<std::unique_ptr<TvlObjEditorForm>()> &factory,
                                      TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    if (!factory || !CanEditSelected(view)) return;
    // What the editor changed, its edit scope told the views.
    if (const std::unique_ptr<TvlObjEditorForm> editor = factory()) editor->OpenEditor(*view);
    FocusPageArea();
}

void TvlDesignerForm::FocusPageArea() {
    // A closed editor leaves the activation to whichever window the window manager picks,
    // often a tool window; Delete and the arrows must reach the page's selection at once.
    QWidget *area = dialogPageWindow_ != nullptr && dialogPageWindow_->isVisible()
                        ? static_cast<QWidget *>(dialogPageWindow_)
                        : static_cast<QWidget *>(scrollBox1_);
    if (area == nullptr || !isVisible()) return;
    area->window()->activateWindow();
    area->setFocus(Qt::OtherFocusReason);
}

void TvlDesignerForm::RunMemoEditor(TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    // No lock or restriction applies here: the editor makes its panes read-only by them.
    if (view != nullptr && memoEditor_ != nullptr) memoEditor_->OpenEditor(*view);
    FocusPageArea();
}

void TvlDesignerForm::EditAttributes(TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    if (!EditorOpeners.Attributes || !CanEditSelected(view)) return;
    EditorOpeners.Attributes(*view);
}

void TvlDesignerForm::EditRestrictions(TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    if (view == nullptr || !EditorOpeners.Restrictions) return;
    const std::optional<uint16_t> bits = EditorOpeners.Restrictions(view->Restrictions);
    if (!bits) return;
    std::vector<TvlView *> targets = SelectedObjects();
    if (targets.empty()) {
        // An object the inspector shows outside the selection takes the bits alone. One that
        // no page holds (a page script's stand-in) is no part of the template: it changes
        // nothing there, so nothing is marked and there is nothing to undo.
        if (CurPage() == nullptr || !CurPage()->Holds(view)) {
            view->Restrictions = *bits;
            return;
        }
        targets.push_back(view);
    }
    // One undo step that holds exactly the objects changed, and the template is marked
    // changed, as for every other change; the notice repaints.
    TvlDocumentChange change(Document(), ukModified, targets);
    for (TvlView *target : targets) target->Restrictions = *bits;
}

void TvlDesignerForm::PickDataField(TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    if (!CanEditSelected(view)) return;
    const std::string field = PickDBField();
    if (field.empty()) return;
    // The notice repaints and refills the inspector.
    TvlEditScope change;
    view->SetProperty("DataField", rtl::Variant(field));
}

void TvlDesignerForm::EditFont() {
    if (!CanEditSelected()) return;
    std::vector<TvlMemoView *> texts;
    for (TvlView *view : SelectedObjects()) {
        if (auto *memo = dynamic_cast<TvlMemoView *>(view)) texts.push_back(memo);
    }
    // With no text object selected there is no font to start from: nothing to edit.
    if (texts.empty()) return;
    // The last text object in list order starts the dialog; its font is kept aside, since it
    // is itself changed before the loop ends.
    const rtl::TFont start = texts.back()->Font;
    QFont dialogFont = DialogFont(start);
    const auto &choose = DesignerDialogs().ChooseFont;
    if (choose && choose(this, dialogFont)) {
        const rtl::TFont chosen = ChosenFont(start, dialogFont);
        TvlEditScope change;
        for (TvlMemoView *memo : texts) {
            if ((memo->Restrictions & rfDontModify) == 0) MergeFontChanges(start, chosen, memo->Font);
        }
        if (chosen.Charset() != start.Charset()) LastCharset = chosen.Charset();
    }
}

void TvlDesignerForm::EditSelectedObject() {
    TvlView *view = TopSelectedView(CurPage(), document_.Selection());
    const TvlEditAction action = ChooseEditAction(view, DesignLockFlags);
    if (action == TvlEditAction::Refused) return;
    if (action == TvlEditAction::SubreportPage) {
        if (auto *subreport = dynamic_cast<TvlSubReportView *>(view)) ShowPage(subreport->PageIndex);
    } else {
        switch (action) {
            case TvlEditAction::ObjectEditor:
                view->OpenEditor();
                break;
            // Band dialogs open through their own entry points.
            case TvlEditAction::BandEditor:
                if (EditorOpeners.BandEditor) {
                    if (const auto editor = EditorOpeners.BandEditor()) editor->OpenEditor(*view);
                }
                break;
            case TvlEditAction::CrossBandEditor:
                if (EditorOpeners.CrossBandEditor) {
                    if (const auto editor = EditorOpeners.CrossBandEditor()) editor->OpenEditor(*view);
                }
                break;
            case TvlEditAction::GroupEditor:
                if (EditorOpeners.GroupEditor) EditorOpeners.GroupEditor(*view);
                break;
            case TvlEditAction::NoEditor:
            case TvlEditAction::Refused:
            case TvlEditAction::SubreportPage:
                break;
        }
        // What the editor changed, its edit scope told the views.
    }
    FocusPageArea();
}

void TvlDesignerForm::GroupEditorHookProc(TvlView *view) {
    if (view == nullptr) view = TopSelectedView(CurPage(), document_.Selection());
    auto *band = dynamic_cast<TvlBandView *>(view);
    // Only a group header has a group condition to edit.
    if (band == nullptr || band->BandType() != kGroupHeaderBand || !EditorOpeners.GroupEditor) return;
    if (!CanEditSelected(band)) return;
    EditorOpeners.GroupEditor(*band);
}

void TvlDesignerForm::C2DblClick() {
    if (DesignerEditorHooks.FontEditorHook) DesignerEditorHooks.FontEditorHook(nullptr);
}

}  // namespace vl
