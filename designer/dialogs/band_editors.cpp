/*
 * The band editors' dialogs: one picks a data band's source from a list, the other edits a group
 * header's condition, and each writes its result into the band's FormatText. For a data band,
 * EditBandSource builds the form; OpenEditor turns the current text into a selected row and a
 * record count through ReadSourceChoice, runs the dialog, checks the count again and, inside a
 * TvlEditScope, stores ChosenSource. For a group header, ShowForView copies FormatText into a
 * combo edit and copies it back on OK. The edit's button may fill it from the designer's
 * expression picker.
 */
#include "designer/dialogs/band_editors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/band_sources.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_pickers.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/locale.h"
#include "engine/objects/band_view.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"
#include "preview/services/control_utils.h"

namespace vl {

namespace {

// Stands in for the report's dictionary while no report is open.
TvlDataDictionary &EmptyDictionary() {
    // A function-local static: it is built on first use and shared by every form that gets no
    // dictionary.
    static TvlDataDictionary dictionary;
    return dictionary;
}

}  // namespace

std::vector<std::string> BandSourceItems(const TvlDataDictionary &dictionary) {
    rtl::TStringList aliases;
    dictionary.GetBandDataSourceList(aliases);
    // The two fixed texts go first so that their indexes match kNoSourceItem (0) and
    // kVirtualSourceItem (1); the aliases start at index 2.
    std::vector<std::string> items = {LoadResourceText(kNoSourceTextId),
                                      LoadResourceText(kVirtualSourceTextId)};
    items.insert(items.end(), aliases.begin(), aliases.end());
    return items;
}

TvlBandEditorForm::TvlBandEditorForm(TvlDataDictionary *dictionary, QWidget *parent) : QDialog(parent) {
    // With the fallback, every later use of dictionary_ can dereference it without a null check.
    dictionary_ = dictionary != nullptr ? dictionary : &EmptyDictionary();
    auto *layout = new QVBoxLayout(this);
    lb1_ = NewGlyphList(this, TvlListGlyph::Source, true);
    layout->addWidget(lb1_, 1);
    auto *row = new QHBoxLayout;
    label2_ = new QLabel(this);
    // The edit starts at "1", the same count that a TvlSourceChoice holds by default.
    edit1_ = new QLineEdit(QStringLiteral("1"), this);
    label2_->setBuddy(edit1_);
    row->addWidget(label2_);
    row->addWidget(edit1_);
    layout->addLayout(row);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();
    FillDataSources();
    QObject::connect(lb1_, &QListWidget::currentRowChanged, this, Guard([this] { LB1Click(); }));
    // A double-click goes through the overridden accept(), so it meets the same record-count check
    // as OK.
    QObject::connect(lb1_, &QListWidget::itemDoubleClicked, this, Guard([this] { accept(); }));
}

void TvlBandEditorForm::Localize() {
    setWindowTitle(DialogText(53480));
    label2_->setText(DialogText(53482));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlBandEditorForm::FillDataSources() {
    lb1_->clear();
    for (const std::string &item : BandSourceItems(*dictionary_)) lb1_->addItem(rtl::ToQString(item));
}

void TvlBandEditorForm::LB1Click() {
    // The count and its label are enabled only while the "Virtual Dataset" row is selected.
    EnableControlGroup({label2_, edit1_}, lb1_->currentRow() == kVirtualSourceItem);
}

std::string TvlBandEditorForm::ChosenSource() const {
    // With no row selected, currentRow() is -1, and std::max turns that into the "[None]" row.
    const int item = std::max(kNoSourceItem, lb1_->currentRow());
    const std::string text = rtl::FromQString(lb1_->item(item)->text());
    // For example, row 1 with "25" in the edit gives "25", and an alias row gives the dataset name
    // that the dictionary holds behind that alias.
    return SourceOfChoice(item, text, rtl::FromQString(edit1_->text()), *dictionary_);
}

std::string TvlBandEditorForm::Refusal() const {
    // Only the virtual row has a count to check; every other row passes.
    if (lb1_->currentRow() != kVirtualSourceItem) return {};
    return CheckRecordCount(rtl::FromQString(edit1_->text()));
}

void TvlBandEditorForm::accept() {
    if (const std::string refusal = Refusal(); !refusal.empty()) {
        ShowErrorBox(refusal);
        // The dialog stays open with the edit focused, because QDialog::accept is not reached.
        edit1_->setFocus();
        return;
    }
    QDialog::accept();
}

int TvlBandEditorForm::OpenEditor(TvlView &view) {
    std::vector<std::string> items;
    // The list's own texts are passed on, so the source's alias is matched against what the user
    // actually sees.
    for (int i = 0; i < lb1_->count(); ++i) items.push_back(rtl::FromQString(lb1_->item(i)->text()));
    const TvlSourceChoice choice = ReadSourceChoice(view.FormatText, *dictionary_, items);
    // Only a virtual source carries a count; for any other source the edit keeps its text.
    if (choice.Item == kVirtualSourceItem) edit1_->setText(rtl::ToQString(choice.RecordCount));
    lb1_->setCurrentRow(choice.Item);
    // setCurrentRow signals only when the row actually changes, so the enable state is set here
    // directly.
    LB1Click();
    const int result = RunDesignerModal(*this);
    if (result != mrOk) return result;
    // OK refuses a bad record count; an answer that got past it changes nothing.
    if (const std::string refusal = Refusal(); !refusal.empty()) {
        ShowErrorBox(refusal);
        return mrCancel;
    }
    // The assignment happens while the scope is alive, which is how the designer records the
    // change.
    TvlEditScope change;
    view.FormatText = ChosenSource();
    return result;
}

TvlGroupEditorForm::TvlGroupEditorForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    gb1_ = group;
    auto *groupLayout = new QVBoxLayout(group);
    edit1_ = new TvlComboEdit(group);
    edit1_->OnButtonClick = Guard([this] { vlSpeedButton1Click(); });
    groupLayout->addWidget(edit1_);
    layout->addWidget(group);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();
}

void TvlGroupEditorForm::Localize() {
    setWindowTitle(DialogText(53490));
    static_cast<QGroupBox *>(gb1_)->setTitle(DialogText(53491));
    edit1_->SetButtonHint(DialogText(53492));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

int TvlGroupEditorForm::ShowForView(TvlView &view) {
    edit1_->setEditText(rtl::ToQString(view.FormatText));
    const int result = RunDesignerModal(*this);
    if (result == mrOk) {
        TvlEditScope change;
        view.FormatText = rtl::FromQString(edit1_->currentText());
    }
    return result;
}

void TvlGroupEditorForm::vlSpeedButton1Click() {
    // Without an active designer there is no picker, so the button does nothing.
    if (ActiveDesigner == nullptr) return;
    const std::string expression = ActiveDesigner->PickExpression();
    // An empty answer leaves the current condition as it is.
    if (!expression.empty()) edit1_->setEditText(rtl::ToQString(expression));
}

bool EditBandSource(TvlBandView &band, TvlDataDictionary *dictionary) {
    TvlBandEditorForm form(dictionary);
    // True only when the dialog ended with OK and the check let the answer through.
    return form.OpenEditor(band) == mrOk;
}

bool EditGroupCondition(TvlBandView &band) {
    TvlGroupEditorForm form;
    return form.ShowForView(band) == mrOk;
}

}  // namespace vl
