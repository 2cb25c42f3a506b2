#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "designer/dictionary/insert_fields_layout.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;

namespace rtl {
class TDataSet;
}

// The "Insert fields" dialog of the insert-fields tool: a dataset of the report's dictionary,
// some of its fields, and how to place them.
namespace vl {

class TvlReport;

class TvlInsertFieldsForm : public QDialog {
public:
    // Offers the datasets of the dictionary of `report` (none: an empty list).
    explicit TvlInsertFieldsForm(TvlReport *report, QWidget *parent = nullptr);

    // The data-access dataset the chosen name stands for; null when none.
    rtl::TDataSet *DataSetComponent() const { return dataSetComponent_; }
    // The dataset text, the selected fields in list order and the placement options.
    TvlInsertFieldsChoice Choice() const;
    void DatasetCBChange();

    QComboBox *DatasetCB() const { return datasetCB_; }
    QListWidget *FieldsL() const { return fieldsL_; }
    QRadioButton *HorzRB() const { return horzRB_; }
    QRadioButton *VertRB() const { return vertRB_; }
    QCheckBox *HeaderCB() const { return headerCB_; }
    QCheckBox *BandCB() const { return bandCB_; }

private:
    TvlReport *report_;
    QComboBox *datasetCB_;
    QListWidget *fieldsL_;
    QRadioButton *horzRB_;
    QRadioButton *vertRB_;
    QCheckBox *headerCB_;
    QCheckBox *bandCB_;
    rtl::TDataSet *dataSetComponent_ = nullptr;
};

}  // namespace vl
