#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

// The data-field and variable pickers of the expression builder. Each lists the names of the
// designer's report dictionary and remembers, from one use to the next, the dataset or the
// category last shown.
namespace vl {

class TvlDataDictionary;

// The memories of the two pickers; cleared when the designer is uninstalled.
std::string &LastFieldsDataset();
std::string &LastCategory();
void ClearPickerMemory();

class TvlFieldsForm : public QDialog {
public:
    // Lists the datasets and fields of `dictionary` (none: empty lists).
    explicit TvlFieldsForm(const TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    void DatasetsLBClick();
    // Remembers the selected dataset; the caller runs it when the dialog has closed.
    void FormHide();
    // dataset + "." + '"' + field + '"' for the selected field; "" with none.
    std::string PickedField() const;

    QListWidget *DatasetsLB() const { return datasetsLB_; }
    QListWidget *FieldsLB() const { return fieldsLB_; }

private:
    const TvlDataDictionary *dictionary_;
    QListWidget *datasetsLB_ = nullptr;
    QListWidget *fieldsLB_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

class TvlVarForm : public QDialog {
public:
    // Lists the categories and variables of `dictionary` (none: the system ones only).
    explicit TvlVarForm(const TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    void CategoryLBClick();
    void FormDeactivate();
    bool SystemCategorySelected() const;
    // The name the selection stands for (see PickedVariableName).
    std::string PickedVariable() const;

    QListWidget *CategoryLB() const { return categoryLB_; }
    QListWidget *VarLB() const { return varLB_; }

private:
    const TvlDataDictionary *dictionary_;
    QListWidget *categoryLB_ = nullptr;
    QListWidget *varLB_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// The field picked in TvlFieldsForm, "" unless OK.
std::string PickDataField(QWidget *parent, const TvlDataDictionary *dictionary);
// The variable name picked in TvlVarForm, "" unless OK.
std::string PickVariable(QWidget *parent, const TvlDataDictionary *dictionary);

}  // namespace vl
