/*
 * Builds the two picker dialogs of the expression builder and the one-call helpers that run them.
 * Each dialog has a left list: datasets, or categories with a system category appended last. Its
 * current row refills the right list (fields, or variables), and a double-click in the right list
 * accepts. Between uses, the left list's last text is kept in two function-local statics. They are
 * read at construction through SelectText, written by FormHide or FormDeactivate after the modal
 * run, and emptied by ClearPickerMemory. The helpers return the picked text only on OK.
 */
#include "designer/dialogs/expr_pickers.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_rules.h"
#include "engine/designer_interface.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/report/report.h"
#include "platform/codepage.h"

namespace vl {

namespace {

// Replaces every row with the lines in order; an empty line list leaves the widget empty.
void Fill(QListWidget &list, const rtl::TStringList &lines) {
    list.clear();
    for (const std::string &line : lines) list.addItem(rtl::ToQString(line));
}

// Selects the row of that text, else the first row.
void SelectText(QListWidget &list, const std::string &text) {
    // With no rows there is nothing to select, and the fallback list.item(0) would be null.
    if (list.count() == 0) return;
    // Matches the whole text only; with duplicates the first match returned wins.
    const QList<QListWidgetItem *> found = list.findItems(rtl::ToQString(text), Qt::MatchExactly);
    list.setCurrentItem(found.isEmpty() ? list.item(0) : found.front());
}

std::string CurrentText(const QListWidget &list) {
    const QListWidgetItem *item = list.currentItem();
    // An item that is current but not selected counts as no pick and gives "", which callers treat
    // as nothing chosen.
    return item != nullptr && item->isSelected() ? rtl::FromQString(item->text()) : std::string();
}

}  // namespace

// A function-local static, so the memory is created on first use, lasts for the whole process and
// is shared by every TvlFieldsForm.
std::string &LastFieldsDataset() {
    static std::string dataset;
    return dataset;
}

std::string &LastCategory() {
    static std::string category;
    return category;
}

void ClearPickerMemory() {
    LastFieldsDataset().clear();
    LastCategory().clear();
}

TvlFieldsForm::TvlFieldsForm(const TvlDataDictionary *dictionary, QWidget *parent)
    : QDialog(parent), dictionary_(dictionary) {
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    datasetsLB_ = NewGlyphList(this, TvlListGlyph::DataSet);
    fieldsLB_ = NewGlyphList(this, TvlListGlyph::Field);
    lists->addWidget(datasetsLB_);
    lists->addWidget(fieldsLB_);
    layout->addLayout(lists, 1);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();

    rtl::TStringList datasets;
    // With no dictionary both lists stay empty: SelectText returns at once and DatasetsLBClick
    // finds no dataset.
    if (dictionary_ != nullptr) dictionary_->GetDataSetList(datasets);
    Fill(*datasetsLB_, datasets);
    SelectText(*datasetsLB_, LastFieldsDataset());
    // The lists are filled and the remembered row is selected before the signal is connected, so
    // this explicit call is what loads the first field list, and it runs once.
    DatasetsLBClick();
    QObject::connect(datasetsLB_, &QListWidget::currentRowChanged, this,
                     Guard([this] { DatasetsLBClick(); }));
    QObject::connect(fieldsLB_, &QListWidget::itemDoubleClicked, this, Guard([this] { accept(); }));
}

void TvlFieldsForm::Localize() {
    setWindowTitle(DialogText(53450));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlFieldsForm::DatasetsLBClick() {
    rtl::TStringList fields;
    const std::string dataset = CurrentText(*datasetsLB_);
    // An empty dataset text, meaning no selected row, skips the dictionary and just clears the
    // field list.
    if (dictionary_ != nullptr && !dataset.empty()) dictionary_->GetFieldList(dataset, fields);
    Fill(*fieldsLB_, fields);
}

void TvlFieldsForm::FormHide() {
    // With no datasets the memory is kept rather than overwritten with "".
    if (datasetsLB_->count() > 0) LastFieldsDataset() = CurrentText(*datasetsLB_);
}

std::string TvlFieldsForm::PickedField() const {
    const std::string field = CurrentText(*fieldsLB_);
    if (field.empty()) return {};
    // Example: dataset Orders and field Total Amount give Orders."Total Amount".
    return CurrentText(*datasetsLB_) + ".\"" + field + "\"";
}

TvlVarForm::TvlVarForm(const TvlDataDictionary *dictionary, QWidget *parent)
    : QDialog(parent), dictionary_(dictionary) {
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    categoryLB_ = NewGlyphList(this, TvlListGlyph::Category);
    varLB_ = NewGlyphList(this, TvlListGlyph::Variable);
    lists->addWidget(categoryLB_);
    lists->addWidget(varLB_);
    layout->addLayout(lists, 1);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();

    rtl::TStringList categories;
    if (dictionary_ != nullptr) dictionary_->GetCategoryList(categories);
    // Appended after the dictionary's categories so that it is the last row, which
    // SelectedCategory-style checks in SystemCategorySelected rely on; with no dictionary it is
    // the only row.
    categories.Add(LoadResourceText(kSystemVariablesTextId));
    Fill(*categoryLB_, categories);
    // As in the fields form, the remembered category is selected before the signal is connected,
    // and this call loads the variables once.
    SelectText(*categoryLB_, LastCategory());
    CategoryLBClick();
    QObject::connect(categoryLB_, &QListWidget::currentRowChanged, this,
                     Guard([this] { CategoryLBClick(); }));
    QObject::connect(varLB_, &QListWidget::itemDoubleClicked, this, Guard([this] { accept(); }));
}

void TvlVarForm::Localize() {
    setWindowTitle(DialogText(53440));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

bool TvlVarForm::SystemCategorySelected() const {
    // The system category is always the last row.
    return categoryLB_->currentRow() == categoryLB_->count() - 1;
}

void TvlVarForm::CategoryLBClick() {
    rtl::TStringList variables;
    // System rows show the texts of SystemVariables in table order, so a row number there is an
    // index into that table, which PickedVariableName uses.
    if (SystemCategorySelected()) {
        for (const TvlSystemVariable &variable : SystemVariables())
            variables.Add(LoadResourceText(variable.TextId));
    } else if (dictionary_ != nullptr) {
        dictionary_->GetCategoryVariables(CurrentText(*categoryLB_), variables);
    }
    Fill(*varLB_, variables);
}

void TvlVarForm::FormDeactivate() {
    // Unlike FormHide, this writes even when nothing is selected, storing "" so the next open
    // normally starts at the first row.
    LastCategory() = CurrentText(*categoryLB_);
}

std::string TvlVarForm::PickedVariable() const {
    const QListWidgetItem *item = varLB_->currentItem();
    // The row number, or -1 when the current item is not selected. Example: in the system category
    // row 2 gives the name of the third table entry.
    const int selected = item != nullptr && item->isSelected() ? varLB_->currentRow() : -1;
    return PickedVariableName(SystemCategorySelected(), selected, CurrentText(*varLB_));
}

std::string PickDataField(QWidget *parent, const TvlDataDictionary *dictionary) {
    TvlFieldsForm form(dictionary, parent);
    const int result = RunDesignerModal(form);
    // Runs after the modal loop for OK and Cancel alike, so the dataset is remembered even when
    // nothing is picked.
    form.FormHide();
    return result == mrOk ? form.PickedField() : std::string();
}

std::string PickVariable(QWidget *parent, const TvlDataDictionary *dictionary) {
    TvlVarForm form(dictionary, parent);
    const int result = RunDesignerModal(form);
    // As with the fields form, the category is remembered whatever the result.
    form.FormDeactivate();
    return result == mrOk ? form.PickedVariable() : std::string();
}

}  // namespace vl
