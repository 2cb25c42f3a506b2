/*
 * Builds a dialog that lists the datasets of the report's dictionary, the fields of the chosen
 * one, and options for how inserted fields are laid out. Changing the dataset refills the field
 * list and looks up the dataset component. Choice reads back the dataset text, the selected fields
 * and the options.
 */
#include "designer/dictionary/insert_fields_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/dictionary/dict_glyphs.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/report/report.h"
#include "engine/utils.h"
#include "platform/codepage.h"
#include "platform/data/dataset.h"

namespace vl {

namespace {

// Every caption comes from a resource text by id.
QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

}  // namespace

TvlInsertFieldsForm::TvlInsertFieldsForm(TvlReport *report, QWidget *parent)
    : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("TvlInsertFieldsForm"));
    setWindowTitle(Text(53630));
    resize(334, 215);
    datasetCB_ = new QComboBox(this);
    fieldsL_ = new QListWidget(this);
    fieldsL_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *label = new QLabel(Text(53631), this);
    label->setBuddy(datasetCB_);
    auto *placement = new QGroupBox(Text(53632), this);
    horzRB_ = new QRadioButton(Text(53633), placement);
    vertRB_ = new QRadioButton(Text(53634), placement);
    // Horizontal placement, headers and bands start chosen.
    horzRB_->setChecked(true);
    headerCB_ = new QCheckBox(Text(53635), this);
    bandCB_ = new QCheckBox(Text(53636), this);
    headerCB_->setChecked(true);
    bandCB_->setChecked(true);
    auto *buttons = new QDialogButtonBox(this);
    // The accept button is the default, so Return accepts.
    buttons->addButton(Text(55000), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Text(55001), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *placementLayout = new QVBoxLayout(placement);
    placementLayout->addWidget(horzRB_);
    placementLayout->addWidget(vertRB_);
    auto *options = new QVBoxLayout;
    options->addWidget(placement);
    options->addWidget(headerCB_);
    options->addWidget(bandCB_);
    options->addStretch();
    options->addWidget(buttons);
    auto *lists = new QVBoxLayout;
    lists->addWidget(label);
    lists->addWidget(datasetCB_);
    lists->addWidget(fieldsL_, 1);
    auto *layout = new QGridLayout(this);
    layout->addLayout(lists, 0, 0);
    layout->addLayout(options, 0, 1);
    // Only the lists column grows when the dialog is resized; the options keep their width.
    layout->setColumnStretch(0, 1);

    // Opening: the dictionary's datasets, the first one chosen.
    rtl::TStringList names;
    if (report_ != nullptr) report_->Dictionary().GetDataSetList(names);
    names.SetSorted(true);
    const QIcon icon = DictIcon(diDataset);
    for (int i = 0; i < names.Count(); ++i) datasetCB_->addItem(icon, rtl::ToQString(names[i]));
    if (datasetCB_->count() > 0) datasetCB_->setCurrentIndex(0);
    // The first fill is a direct call made before the signal is connected, so setCurrentIndex
    // above does not run it a second time.
    DatasetCBChange();
    connect(datasetCB_, &QComboBox::currentIndexChanged, this, [this] { DatasetCBChange(); });
}

void TvlInsertFieldsForm::DatasetCBChange() {
    // Clearing first means a failure below leaves no stale component or fields.
    dataSetComponent_ = nullptr;
    fieldsL_->clear();
    // With no report or no dataset the list stays empty and dataSetComponent_ stays null.
    if (report_ == nullptr || datasetCB_->currentIndex() < 0) return;
    const std::string name = rtl::FromQString(datasetCB_->currentText());
    TvlDataDictionary &dictionary = report_->Dictionary();
    try {
        // The component is found under the name RealNameOf gives for the shown name. A component
        // that is not a TDataSet yields null through the cast, and so does a throw.
        dataSetComponent_ = dynamic_cast<rtl::TDataSet *>(FindReportComponent(dictionary.RealNameOf(name)));
    } catch (const std::exception &) {
        dataSetComponent_ = nullptr;
    }
    rtl::TStringList fields;
    try {
        // Fields are listed separately from the component lookup, so they still show when no
        // component is found.
        dictionary.GetFieldList(name, fields);
    } catch (const std::exception &) {
        fields.Clear();
    }
    const QIcon icon = DictIcon(diField);
    for (int i = 0; i < fields.Count(); ++i) new QListWidgetItem(icon, rtl::ToQString(fields[i]), fieldsL_);
}

TvlInsertFieldsChoice TvlInsertFieldsForm::Choice() const {
    TvlInsertFieldsChoice choice;
    choice.DataSetText = rtl::FromQString(datasetCB_->currentText());
    // Fields come in list order, not in the order they were selected; with none selected, Fields
    // is empty.
    for (int i = 0; i < fieldsL_->count(); ++i) {
        if (fieldsL_->item(i)->isSelected())
            choice.Fields.push_back(rtl::FromQString(fieldsL_->item(i)->text()));
    }
    choice.Horizontal = horzRB_->isChecked();
    choice.Headers = headerCB_->isChecked();
    choice.Bands = bandCB_->isChecked();
    return choice;
}

}  // namespace vl
