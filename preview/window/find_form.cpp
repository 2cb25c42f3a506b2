/*
 * Builds the find dialog in code: a text field, a case option, and two radio buttons that choose
 * where the search starts, with OK and Cancel wired to accept and reject. All visible texts come
 * from the engine's resource strings through Localize. The constructor calls Localize once, and it
 * can be called again to retext the widgets. The caller reads the choice through the getters after
 * the dialog returns.
 */
#include "preview/window/find_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/locale.h"
#include "platform/codepage.h"

namespace vl {

namespace {

// Resource texts are in the engine's code page and are converted to QString before a widget shows
// them.
QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

}  // namespace

TvlPreviewSearchForm::TvlPreviewSearchForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    edit1_ = new QLineEdit(this);
    edit1_->setMinimumWidth(240);
    // The buddy lets the label's mnemonic move the focus into the text field.
    label1_->setBuddy(edit1_);
    layout->addWidget(label1_);
    layout->addWidget(edit1_);

    auto *groups = new QHBoxLayout;
    groupBox1_ = new QGroupBox(this);
    auto *options = new QVBoxLayout(groupBox1_);
    cb1_ = new QCheckBox(groupBox1_);
    options->addWidget(cb1_);
    options->addStretch(1);
    groupBox2_ = new QGroupBox(this);
    auto *origin = new QVBoxLayout(groupBox2_);
    rb1_ = new QRadioButton(groupBox2_);
    // The first-page option starts checked. Both buttons share one group box, so Qt keeps exactly
    // one of them checked.
    rb1_->setChecked(true);
    rb2_ = new QRadioButton(groupBox2_);
    origin->addWidget(rb1_);
    origin->addWidget(rb2_);
    groups->addWidget(groupBox1_, 1);
    groups->addWidget(groupBox2_, 1);
    layout->addLayout(groups);

    auto *buttons = new QHBoxLayout;
    button1_ = new QPushButton(this);
    // As the default button, OK is pressed by Enter in the text field.
    button1_->setDefault(true);
    button2_ = new QPushButton(this);
    buttons->addStretch(1);
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);
    layout->addLayout(buttons);

    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    Localize();
}

TvlPreviewSearchForm::~TvlPreviewSearchForm() = default;

void TvlPreviewSearchForm::Localize() {
    setWindowTitle(Text(53000));
    label1_->setText(Text(53001));
    groupBox1_->setTitle(Text(53002));
    cb1_->setText(Text(53003));
    groupBox2_->setTitle(Text(53004));
    rb1_->setText(Text(53005));
    rb2_->setText(Text(53006));
    button1_->setText(Text(55000));
    button2_->setText(Text(55001));
}

std::string TvlPreviewSearchForm::FindText() const {
    return rtl::FromQString(edit1_->text());
}

bool TvlPreviewSearchForm::CaseSensitive() const {
    return cb1_->isChecked();
}

bool TvlPreviewSearchForm::FromFirstPage() const {
    return rb1_->isChecked();
}

void TvlPreviewSearchForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Focus and a full selection on every show let the user type over the previous text at once.
    edit1_->setFocus();
    edit1_->selectAll();
}

}  // namespace vl
