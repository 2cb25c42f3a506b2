/*
 * Runs the display-format dialog over a packed format word and a format text. The category list
 * chooses which type texts fill the type list; empty texts are skipped, and typeIndexes_ maps rows
 * back to type indexes. Each change runs UpdateEdits, which enables the number entries only for
 * the number category and the format text only for the custom type. Result rebuilds the word from
 * the selections and entries through ReadNumberEntries and PackFormatWord, or returns a refusing
 * message. Both accept and EditDisplayFormat call Result, so refused entries neither close the
 * dialog nor reach the caller's values.
 */
#include "designer/dialogs/fmt_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/format_word.h"
#include "designer/base/designer_dialogs.h"
#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/report/message_box.h"
#include "platform/codepage.h"
#include "preview/services/control_utils.h"

namespace vl {

TvlFmtForm::TvlFmtForm(int32_t formatWord, std::string formatText, QWidget *parent)
    : QDialog(parent), formatWord_(formatWord), formatText_(std::move(formatText)) {
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    catLB_ = new QListWidget(this);
    typeLB_ = new QListWidget(this);
    lists->addWidget(catLB_);
    lists->addWidget(typeLB_);
    layout->addLayout(lists, 1);
    auto *edits = new QFormLayout;
    label1_ = new QLabel(this);
    label2_ = new QLabel(this);
    label3_ = new QLabel(this);
    decEdit_ = new QLineEdit(QStringLiteral("0"), this);
    splEdit_ = new QLineEdit(this);
    // One character in the widget; one that takes more than one byte in the engine code page still
    // gets in here and is refused by ReadNumberEntries.
    splEdit_->setMaxLength(1);
    formatEdit_ = new QLineEdit(this);
    label1_->setBuddy(decEdit_);
    label2_->setBuddy(splEdit_);
    label3_->setBuddy(formatEdit_);
    edits->addRow(label1_, decEdit_);
    edits->addRow(label2_, splEdit_);
    edits->addRow(label3_, formatEdit_);
    layout->addLayout(edits);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();

    for (int category = 0; category < kFormatCategoryCount; ++category)
        catLB_->addItem(DialogText(kFormatCategoryTextId + category));
    const TvlFormatParts parts = UnpackFormatWord(formatWord_);
    // The word holds four category bits, so values 5..15 can arrive; they show as the first
    // category.
    catLB_->setCurrentRow(parts.Category < kFormatCategoryCount ? parts.Category : 0);
    FillTypes();
    // Maps the stored type index to its row. If that type's text is empty it has no row, and the
    // first row set by FillTypes stays. Example: with types 0, 2 and 4 listed, type 4 is row 2.
    for (std::size_t row = 0; row < typeIndexes_.size(); ++row)
        if (typeIndexes_[row] == parts.Type) typeLB_->setCurrentRow(static_cast<int>(row));
    // The signals are connected only afterwards, so this call sets the edits for the initial
    // selection.
    UpdateEdits();
    QObject::connect(catLB_, &QListWidget::currentRowChanged, this, Guard([this] { CatLBClick(); }));
    QObject::connect(typeLB_, &QListWidget::currentRowChanged, this, Guard([this] { UpdateEdits(); }));
}

void TvlFmtForm::Localize() {
    setWindowTitle(DialogText(53420));
    label1_->setText(DialogText(53422));
    label2_->setText(DialogText(53423));
    label3_->setText(DialogText(53424));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlFmtForm::FillTypes() {
    // Signals are blocked while the rows and typeIndexes_ are rebuilt, so UpdateEdits never sees
    // the two out of step; callers run it afterwards.
    typeLB_->blockSignals(true);
    typeLB_->clear();
    typeIndexes_.clear();
    // -1 (no row) reads as the first category.
    const int category = std::max(0, catLB_->currentRow());
    for (int i = 0; i < kFormatTypesPerCategory; ++i) {
        // Example: category 1, type 4 reads text kFormatTypeTextId + 9.
        const std::string text = LoadResourceText(kFormatTypeTextId + kFormatTypesPerCategory * category + i);
        if (text.empty()) continue;
        typeLB_->addItem(rtl::ToQString(text));
        typeIndexes_.push_back(i);
    }
    if (typeLB_->count() > 0) typeLB_->setCurrentRow(0);
    typeLB_->blockSignals(false);
}

void TvlFmtForm::CatLBClick() {
    FillTypes();
    UpdateEdits();
}

int TvlFmtForm::SelectedType() const {
    // No current row, or a row past the map, gives type 0.
    const int row = typeLB_->currentRow();
    return row >= 0 && row < static_cast<int>(typeIndexes_.size())
               ? typeIndexes_[static_cast<std::size_t>(row)]
               : 0;
}

void TvlFmtForm::UpdateEdits() {
    const bool number = catLB_->currentRow() == kFormatNumberCategory;
    EnableControlGroup({label1_, label2_, decEdit_, splEdit_}, number);
    if (number) {
        // Digits and separator are always reloaded from the word the dialog opened with, so
        // leaving the number category and coming back discards typed entries.
        const TvlFormatParts parts = UnpackFormatWord(formatWord_);
        decEdit_->setText(QString::number(parts.Decimals));
        splEdit_->setText(rtl::ToQString(std::string(1, static_cast<char>(parts.Separator))));
    } else {
        // Cleared entries are read later by Result as 0 digits and the "," separator.
        decEdit_->clear();
        splEdit_->clear();
    }
    const bool custom = SelectedType() == kFormatCustomType;
    EnableControlGroup({label3_, formatEdit_}, custom);
    // The custom text is likewise reloaded from formatText_, or cleared when the type is not
    // custom.
    formatEdit_->setText(custom ? rtl::ToQString(formatText_) : QString());
}

std::string TvlFmtForm::Result(int32_t &formatWord, std::string &formatText) const {
    TvlFormatParts parts;
    // The entries are read even when disabled; outside the number category they are empty, so the
    // word gets 0 decimals and ",".
    parts.Category = std::max(0, catLB_->currentRow());
    parts.Type = SelectedType();
    const std::string error =
        ReadNumberEntries(rtl::FromQString(decEdit_->text()), rtl::FromQString(splEdit_->text()), parts);
    // On refusal both outputs are left as they were.
    if (!error.empty()) return error;
    formatWord = PackFormatWord(parts);
    // Only the custom type writes the format text; for other types the caller's text is kept.
    if (formatEdit_->isEnabled()) formatText = rtl::FromQString(formatEdit_->text());
    return {};
}

void TvlFmtForm::accept() {
    // Result works on copies, so the members that UpdateEdits reloads from stay as opened.
    int32_t formatWord = formatWord_;
    std::string formatText = formatText_;
    const std::string error = Result(formatWord, formatText);
    if (!error.empty()) {
        ShowErrorBox(error);
        return;
    }
    QDialog::accept();
}

bool EditDisplayFormat(int32_t &formatWord, std::string &formatText) {
    // No parent is passed, so the dialog is created without one.
    TvlFmtForm form(formatWord, formatText);
    if (RunDesignerModal(form) != mrOk) return false;
    int32_t newWord = formatWord;
    std::string newText = formatText;
    const std::string error = form.Result(newWord, newText);
    // The dialog refuses such entries at OK; an answer that got past it changes nothing.
    if (!error.empty()) {
        ShowErrorBox(error);
        return false;
    }
    // The caller's values change only here, after Result has accepted the entries.
    formatWord = newWord;
    formatText = newText;
    return true;
}

}  // namespace vl
