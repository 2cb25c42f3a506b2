#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "designer/dictionary/dict_aliases.h"
#include "designer/dictionary/dict_variables.h"
#include "engine/variables.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidgetItem;

// The "Data dictionary" dialog: variables in categories and what each stands for, aliases and
// exclusions of datasets and fields, aliases of band data sources. It works on copies of the
// report dictionary's three lists (the models in dict_variables and dict_aliases) and writes
// them back only on OK; the widgets only show the models.
namespace vl {

class TvlComboEdit;
class TvlDictList;
class TvlDictTree;
class TvlReport;
class TvlSpeedButton;

class TvlDictForm : public QDialog {
public:
    explicit TvlDictForm(TvlReport &report, QWidget *parent = nullptr);
    ~TvlDictForm() override;

    // Opens the expression builder on a text and gives the result ("" when cancelled).
    std::function<std::string(const std::string &expression)> OnPickExpression;

    // What OK does (the caller runs it on OK): the copies replace the report dictionary's lists.
    void ApplyToReport();

    const TvlVariables &Variables() const { return variables_; }
    const TvlVariables &FieldAliases() const { return fieldAliases_; }
    const TvlVariables &BandSources() const { return bandSources_; }

    // Variables tab.
    void NewCategoryBtnClick();
    void NewVarBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void EditListBtnClick();
    void ValComboClick();
    void ValListClick();
    void ExprCBClick();
    void ExprEditExit();
    void ExprEditButtonClick();
    bool VarTreeKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Field aliases tab.
    void FieldAliasesTreeClick();
    void FieldAliasesTreeExpanding(QTreeWidgetItem *item);
    void Edit1Exit();
    void CB1Click();
    void AddSelectedDatasets();
    void RemoveSelectedDataset();
    void AddAllDatasets();
    void RemoveAllDatasets();
    // Band datasources tab.
    void BandDSTreeClick();
    void Edit2Exit();
    void AddSelectedBandSources();
    void RemoveSelectedBandSource();
    void AddAllBandSources();
    void RemoveAllBandSources();

    QTabWidget *Pages() const { return pages_; }
    TvlDictTree *VarTree() const { return varTree_; }
    QComboBox *ValCombo() const { return valCombo_; }
    QListWidget *ValList() const { return valList_; }
    QCheckBox *ExprCB() const { return exprCB_; }
    TvlComboEdit *ExprEdit() const { return exprEdit_; }
    TvlDictTree *FieldAliasesTree() const { return fieldAliasesTree_; }
    TvlDictList *AllTablesLB() const { return allTablesLB_; }
    QLineEdit *Edit1() const { return edit1_; }
    QCheckBox *CB1() const { return cb1_; }
    TvlDictTree *BandDSTree() const { return bandDSTree_; }
    TvlDictList *AllBandsLB() const { return allBandsLB_; }
    QLineEdit *Edit2() const { return edit2_; }

private:
    QWidget *CreateVariablesTab();
    QWidget *CreateFieldAliasesTab();
    QWidget *CreateBandSourcesTab();
    void Localize();

    // Variables tab (dict_form_variables.cpp).
    void FillVariablesTree(TvlVarNodeRef select);
    void FillValueKinds();
    void FillValues();
    void VarTreeChange();
    void VarTreeEdited(QTreeWidgetItem *item);
    void ShowVariableValue(const std::string &value);
    TvlVarNodeRef SelectedVarNode() const;
    void StartEditing(TvlVarNodeRef node);
    bool EmptyState() const;

    // Alias tabs (dict_form_aliases.cpp).
    void FillFieldAliasesTree();
    void FillBandSourcesTree();
    void ShowFieldAliases(int selectDataSet);
    void ShowBandSources(int selectSource);
    void ListFields(QTreeWidgetItem *dataSetItem, int dataSet);
    void FieldAliasesTreeKeyDown(int key);

    TvlReport &report_;
    TvlVariables variables_;
    TvlVariables fieldAliases_;
    TvlVariables bandSources_;
    TvlDictVariables variableModel_;
    TvlFieldAliasModel aliasModel_;
    TvlBandSourceModel bandModel_;
    std::vector<std::string> valueKinds_;
    // Suppresses the change handlers while the dialog changes its own controls.
    bool busy_ = false;
    bool exprModified_ = false;
    TvlVarNodeRef exprNode_;
    QTreeWidgetItem *activeAliasNode_ = nullptr;
    QTreeWidgetItem *activeBandNode_ = nullptr;

    QTabWidget *pages_ = nullptr;
    TvlDictTree *varTree_ = nullptr;
    TvlSpeedButton *varButtons_[5] = {};
    QComboBox *valCombo_ = nullptr;
    QListWidget *valList_ = nullptr;
    QCheckBox *exprCB_ = nullptr;
    TvlComboEdit *exprEdit_ = nullptr;
    TvlDictTree *fieldAliasesTree_ = nullptr;
    TvlDictList *allTablesLB_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QCheckBox *cb1_ = nullptr;
    TvlDictTree *bandDSTree_ = nullptr;
    TvlDictList *allBandsLB_ = nullptr;
    QLineEdit *edit2_ = nullptr;
    std::vector<std::pair<QWidget *, int>> texts_;
};

// The "Variables list" dialog: the categories and variables of a list as lines of text.
class TvlVaredForm : public QDialog {
public:
    TvlVaredForm(TvlVariables &list, QWidget *parent = nullptr);
    // What OK does (the caller runs it on OK): the lines replace the list.
    void Apply();
    QPlainTextEdit *Memo1() const { return memo1_; }

private:
    TvlVariables &list_;
    QPlainTextEdit *memo1_;
};

}  // namespace vl
