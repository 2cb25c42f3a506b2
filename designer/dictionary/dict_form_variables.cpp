/*
 * Keeps the variables tab in step with variableModel_: FillVariablesTree rebuilds the tree,
 * storing category and variable indices in each node, and VarTreeChange shows the selected
 * variable's value as a value-list entry or as expression text. ValListClick stores a chosen entry
 * at once, while an expression is stored by ExprEditExit for exprNode_, the node selected when
 * editing began, so handlers that change the selection or rebuild call it first. busy_ marks
 * changes the code makes itself, and handlers skip or cut short their work while it is set.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "designer/dictionary/dict_form.h"
#include "designer/dictionary/dict_glyphs.h"
#include "designer/dictionary/dict_values.h"
#include "designer/dictionary/dict_views.h"
#include "designer/base/designer_dialogs.h"
#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"

// The variables tab of the dictionary dialog: the tree of categories and variables, and the
// value of the selected variable as a list entry or an expression.
namespace vl {

namespace {

constexpr int kCategoryRole = Qt::UserRole;
constexpr int kVariableRole = Qt::UserRole + 1;
constexpr int kNoneTextId = 55076;

}  // namespace

bool TvlDictForm::EmptyState() const {
    // The empty state is recognised by the missing root decoration, which only the empty branch of
    // FillVariablesTree turns off.
    return !varTree_->rootIsDecorated();
}

void TvlDictForm::FillVariablesTree(TvlVarNodeRef select) {
    busy_ = true;
    varTree_->clear();
    const std::vector<TvlVarCategoryNode> tree = variableModel_.Tree();
    QTreeWidgetItem *selected = nullptr;
    if (tree.empty()) {
        // The empty state: one "[None]" node, no root lines, no expression.
        auto *none = new QTreeWidgetItem(varTree_, {rtl::ToQString(LoadResourceText(kNoneTextId))});
        none->setData(0, kCategoryRole, -1);
        none->setData(0, kVariableRole, -1);
        varTree_->setRootIsDecorated(false);
        exprCB_->setChecked(false);
        exprCB_->setEnabled(false);
        selected = none;
    } else {
        varTree_->setRootIsDecorated(true);
        for (int c = 0; c < static_cast<int>(tree.size()); ++c) {
            auto *category = new QTreeWidgetItem(varTree_, {rtl::ToQString(tree[c].Name)});
            category->setIcon(0, DictIcon(diCategory));
            category->setData(0, kCategoryRole, c);
            category->setData(0, kVariableRole, -1);
            category->setFlags(category->flags() | Qt::ItemIsEditable);
            if (select == TvlVarNodeRef{c, -1}) selected = category;
            for (int v = 0; v < static_cast<int>(tree[c].Variables.size()); ++v) {
                auto *variable = new QTreeWidgetItem(category, {rtl::ToQString(tree[c].Variables[v])});
                variable->setIcon(0, DictIcon(diVariable));
                variable->setData(0, kCategoryRole, c);
                variable->setData(0, kVariableRole, v);
                variable->setFlags(variable->flags() | Qt::ItemIsEditable);
                if (select == TvlVarNodeRef{c, v}) selected = variable;
            }
        }
        // When select matches no node, the first category is taken.
        if (selected == nullptr) selected = varTree_->topLevelItem(0);
    }
    varTree_->expandAll();
    varTree_->setCurrentItem(selected);
    busy_ = false;
    // Indices may have changed, so the pending expression target is dropped before VarTreeChange
    // shows the new selection.
    exprNode_ = {};
    VarTreeChange();
}

TvlVarNodeRef TvlDictForm::SelectedVarNode() const {
    const QTreeWidgetItem *item = varTree_->currentItem();
    if (item == nullptr) return {};
    return {item->data(0, kCategoryRole).toInt(), item->data(0, kVariableRole).toInt()};
}

void TvlDictForm::FillValueKinds() {
    valueKinds_ = ValueKinds(report_.Dictionary());
    valCombo_->clear();
    for (size_t i = 0; i < valueKinds_.size(); ++i) {
        // The last kind is the system values and gets the system picture; with kinds A, B and
        // system, indices 0 and 1 get the dataset picture and 2 the system one.
        const int image = i + 1 == valueKinds_.size() ? diSystem : diDataset;
        valCombo_->addItem(DictIcon(image), rtl::ToQString(valueKinds_[i]));
    }
}

void TvlDictForm::FillValues() {
    const int kind = valCombo_->currentIndex();
    const bool system = IsSystemKind(valueKinds_, kind);
    // The caller's busy_ is restored rather than cleared, because ShowVariableValue calls this
    // with busy_ already set; entry 0, the placeholder, gets no icon.
    const bool wasBusy = busy_;
    busy_ = true;
    valList_->clear();
    const std::vector<std::string> values = ValueList(report_.Dictionary(), valueKinds_, kind);
    for (size_t i = 0; i < values.size(); ++i) {
        auto *item = new QListWidgetItem(rtl::ToQString(values[i]), valList_);
        if (i > 0) item->setIcon(DictIcon(system ? diSystem : diField));
    }
    busy_ = wasBusy;
}

void TvlDictForm::ValComboClick() {
    FillValues();
}

void TvlDictForm::VarTreeChange() {
    if (busy_) return;
    // Stores an expression typed for the previous node before exprNode_ is moved to the new
    // selection.
    ExprEditExit();
    const TvlVarNodeRef node = SelectedVarNode();
    exprNode_ = node;
    if (node.Category < 0) return;
    exprCB_->setEnabled(node.IsVariable());
    // A category has no value of its own, so expression mode is switched off and disabled for it.
    if (!node.IsVariable()) exprCB_->setChecked(false);
    ShowVariableValue(variableModel_.ValueText(node));
}

void TvlDictForm::ShowVariableValue(const std::string &value) {
    const TvlValueDisplay shown =
        vl::ShowVariableValue(report_.Dictionary(), valueKinds_, value, valCombo_->currentIndex());
    busy_ = true;
    // Kind -1 means an expression and leaves the combo as it is; any other kind switches the combo
    // and refills its list.
    if (shown.Kind >= 0 && shown.Kind != valCombo_->currentIndex()) {
        valCombo_->setCurrentIndex(shown.Kind);
        FillValues();
    }
    // No matching entry selects row 0, the placeholder.
    valList_->setCurrentRow(shown.Entry >= 0 ? shown.Entry : 0);
    exprEdit_->setEditText(rtl::ToQString(shown.Expression));
    exprCB_->setChecked(shown.IsExpression);
    exprEdit_->setEnabled(exprCB_->isChecked());
    busy_ = false;
    exprModified_ = false;
}

void TvlDictForm::ValListClick() {
    // Picking a list entry ends expression mode; the controls change under busy_.
    busy_ = true;
    exprCB_->setChecked(false);
    exprEdit_->setEditText({});
    exprEdit_->setEnabled(false);
    busy_ = false;
    exprModified_ = false;
    const TvlVarNodeRef node = SelectedVarNode();
    if (!node.IsVariable()) return;
    const int entry = valList_->currentRow();
    const std::string text = entry >= 0 ? rtl::FromQString(valList_->item(entry)->text()) : std::string();
    // ChosenValue turns the entry into the stored text; row 0 or no row stores an empty value.
    variableModel_.SetValue(
        node, ChosenValue(report_.Dictionary(), valueKinds_, valCombo_->currentIndex(), text, entry));
}

void TvlDictForm::ExprCBClick() {
    const bool wasBusy = busy_;
    const bool checked = exprCB_->isChecked();
    exprEdit_->setEnabled(checked);
    // When checked by the code (busy_ set) only the box is enabled; when checked by the user, the
    // list goes to row 0 and the value is marked modified, so even unchanged text is stored when
    // the box is left.
    if (checked) {
        if (wasBusy) return;
        if (!varTree_->hasFocus()) exprEdit_->setFocus();
        busy_ = true;
        valList_->setCurrentRow(0);
        busy_ = false;
        // The value changes when the expression box is left.
        exprModified_ = true;
        exprNode_ = SelectedVarNode();
        return;
    }
    // Unchecking clears the text; a user uncheck also resets the list to row 0 and lets
    // ValListClick store the empty value.
    busy_ = true;
    exprEdit_->setEditText({});
    busy_ = wasBusy;
    exprModified_ = false;
    if (wasBusy) return;
    busy_ = true;
    valList_->setCurrentRow(0);
    busy_ = false;
    ValListClick();
}

void TvlDictForm::ExprEditExit() {
    // Stores only a modified expression, for a variable, while expression mode is on.
    if (exprModified_ && exprNode_.IsVariable() && exprEdit_->isEnabled())
        variableModel_.SetValue(exprNode_, rtl::FromQString(exprEdit_->currentText()));
    exprModified_ = false;
}

void TvlDictForm::ExprEditButtonClick() {
    if (!OnPickExpression) return;
    const std::string picked = OnPickExpression(rtl::FromQString(exprEdit_->currentText()));
    // An empty result is a cancel and changes nothing; otherwise the text is stored at once for
    // the selected node.
    if (picked.empty()) return;
    exprEdit_->setEditText(rtl::ToQString(picked));
    exprModified_ = true;
    exprNode_ = SelectedVarNode();
    ExprEditExit();
}

void TvlDictForm::StartEditing(TvlVarNodeRef node) {
    // Rebuilds with the new node selected, then opens its name for editing.
    FillVariablesTree(node);
    if (QTreeWidgetItem *item = varTree_->currentItem(); item != nullptr && node.Category >= 0)
        varTree_->editItem(item);
}

void TvlDictForm::NewCategoryBtnClick() {
    // An open in-place edit is finished first, so its rename is stored before the tree is rebuilt.
    varTree_->FinishEditing();
    ExprEditExit();
    exprCB_->setEnabled(true);
    StartEditing(variableModel_.NewCategory());
}

void TvlDictForm::NewVarBtnClick() {
    varTree_->FinishEditing();
    const TvlVarNodeRef at = SelectedVarNode();
    // With no category selected, or nothing yet in the tree, a new variable has no home, so a
    // category is made instead.
    if (at.Category < 0 || EmptyState()) {
        NewCategoryBtnClick();
        return;
    }
    ExprEditExit();
    StartEditing(variableModel_.NewVariable(at));
}

void TvlDictForm::EditBtnClick() {
    varTree_->FinishEditing();
    QTreeWidgetItem *item = varTree_->currentItem();
    if (item == nullptr || EmptyState()) return;
    varTree_->editItem(item);
}

void TvlDictForm::VarTreeEdited(QTreeWidgetItem *item) {
    if (busy_ || item == nullptr) return;
    const TvlVarNodeRef node{item->data(0, kCategoryRole).toInt(), item->data(0, kVariableRole).toInt()};
    const std::string oldEntry = variableModel_.EntryName(node);
    // For a category the first character of its entry name is dropped to get the shown text.
    const std::string oldText = node.IsCategory() ? oldEntry.substr(1) : oldEntry;
    // busy_ keeps the text reset below from re-entering this handler.
    busy_ = true;
    // A name another entry has already is refused without a word: the node keeps its text.
    if (!variableModel_.Rename(node, rtl::FromQString(item->text(0))))
        item->setText(0, rtl::ToQString(oldText));
    busy_ = false;
}

void TvlDictForm::DelBtnClick() {
    varTree_->FinishEditing();
    const TvlVarNodeRef node = SelectedVarNode();
    if (node.Category < 0 || EmptyState()) return;
    // The deleted node's pending expression is discarded; Delete gives the node to select next.
    exprModified_ = false;
    FillVariablesTree(variableModel_.Delete(node));
}

bool TvlDictForm::VarTreeKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool editing = varTree_->Editing();
    // VarTreeKeyAction decides what the key means; true tells the caller the key was used.
    switch (VarTreeKeyAction(key, modifiers.testFlag(Qt::ControlModifier), varTree_->currentItem() != nullptr,
                             EmptyState(), editing)) {
        case TvlVarTreeKeyAction::NewVariable:
            NewVarBtnClick();
            return true;
        case TvlVarTreeKeyAction::NewCategory:
            NewCategoryBtnClick();
            return true;
        case TvlVarTreeKeyAction::Delete:
            DelBtnClick();
            return true;
        case TvlVarTreeKeyAction::Edit:
            EditBtnClick();
            return true;
        case TvlVarTreeKeyAction::Cancel:
            reject();
            return true;
        case TvlVarTreeKeyAction::None:
            return false;
    }
    return false;
}

void TvlDictForm::EditListBtnClick() {
    // A pending expression is stored before the list dialog replaces the variables; after OK the
    // tree is rebuilt with the first category selected.
    ExprEditExit();
    TvlVaredForm form(variables_, this);
    if (RunDesignerModal(form) != mrOk) return;
    form.Apply();
    FillVariablesTree({0, -1});
}

}  // namespace vl
