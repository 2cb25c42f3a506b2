/*
 * Two modal dialogs on a single object. The tag editor copies view.Tag into a combo edit, runs
 * modally and, on OK, writes the edited text back inside a TvlEditScope. The restrictions dialog
 * shows bits 0 to 6 of a flag word as seven check boxes; SetFlags loads them before the run, and
 * Flags rebuilds the word from them afterwards, so any higher bit is not carried through.
 */
#include "designer/dialogs/object_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_form.h"
#include "engine/designer_interface.h"
#include "engine/view/view.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"

namespace vl {

namespace {

// The boxes take consecutive texts: box i is labelled with this id plus i.
constexpr int kFirstRestrictionTextId = 53261;

}  // namespace

TvlAttrEditorForm::TvlAttrEditorForm(const TvlDataDictionary *dictionary, QWidget *parent)
    : QDialog(parent), dictionary_(dictionary) {
    auto *layout = new QVBoxLayout(this);
    edit1_ = new TvlComboEdit(this);
    edit1_->OnButtonClick = Guard([this] { vlSpeedButton1Click(); });
    layout->addWidget(edit1_);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();
}

void TvlAttrEditorForm::Localize() {
    setWindowTitle(DialogText(53740));
    edit1_->SetButtonHint(DialogText(53575));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

int TvlAttrEditorForm::ShowForView(TvlView &view) {
    edit1_->setEditText(rtl::ToQString(view.Tag));
    const int result = RunDesignerModal(*this);
    if (result == mrOk) {
        // The Tag is assigned while change is alive, so the assignment falls inside that edit
        // scope; a cancelled dialog opens no scope.
        TvlEditScope change;
        view.Tag = rtl::FromQString(edit1_->currentText());
    }
    return result;
}

void TvlAttrEditorForm::vlSpeedButton1Click() {
    // The builder starts from an empty expression, and its result is inserted at the caret instead
    // of replacing the tag's text.
    std::string expression;
    if (RunExpressionBuilder(this, expression, dictionary_))
        InsertAtCaret(*edit1_, rtl::ToQString(expression));
}

bool EditTag(TvlView &view, const TvlDataDictionary *dictionary) {
    TvlAttrEditorForm form(dictionary);
    return form.ShowForView(view) == mrOk;
}

TvlRestrictionsForm::TvlRestrictionsForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    groupBox1_ = group;
    auto *groupLayout = new QVBoxLayout(group);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(group);
        groupLayout->addWidget(boxes_[i]);
    }
    layout->addWidget(group);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();
}

void TvlRestrictionsForm::Localize() {
    setWindowTitle(DialogText(53260));
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(DialogText(kFirstRestrictionTextId + static_cast<int>(i)));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlRestrictionsForm::SetFlags(uint16_t flags) {
    // Box i shows bit i: flags 0x05 checks boxes 0 and 2, and bits from 0x80 up are not shown.
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked((flags & (1u << i)) != 0);
}

uint16_t TvlRestrictionsForm::Flags() const {
    // Starting from 0 drops every bit the boxes do not show: 0x85 loaded and left unchanged comes
    // back as 0x05.
    uint16_t flags = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked()) flags = static_cast<uint16_t>(flags | (1u << i));
    return flags;
}

bool AskRestrictions(uint16_t &flags) {
    TvlRestrictionsForm form;
    form.SetFlags(flags);
    // flags is written only on OK.
    if (RunDesignerModal(form) != mrOk) return false;
    flags = form.Flags();
    return true;
}

}  // namespace vl
