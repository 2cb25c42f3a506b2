/*
 * Builds the data dictionary dialog and the plain-text variable editor. TvlDictForm works on its
 * own copies of the dictionary lists: variables_, fieldAliases_ and bandSources_, the last two
 * edited through TvlFieldAliasModel and TvlBandSourceModel. The constructor lays out three tabs,
 * localizes them and fills every tree. The report is written only when ApplyToReport copies the
 * lists back and clears the dictionary's cache. TvlVaredForm shows one variables list as lines of
 * text and writes the edited lines back only when Apply runs.
 */
#include "designer/dictionary/dict_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "designer/dictionary/dict_glyphs.h"
#include "designer/dictionary/dict_views.h"
#include "engine/data/db_rel.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/locale.h"
#include "engine/report/report.h"
#include "engine/utils.h"
#include "platform/codepage.h"
#include "platform/data/dataset.h"
#include "preview/controls/combo_edit.h"
#include "preview/controls/speed_button.h"

namespace vl {

namespace {

// Texts come from the resource table by number.
QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// Reads a dataset's field names through its report's container; a data-access error leaves
// the list as far as it was read.
void ListDataSetFields(const rtl::TComponent *home, const std::string &name, rtl::TStringList &fields) {
    try {
        // The name is resolved as a component path under the report's owner; a name that finds
        // nothing, or finds something other than a dataset, lists no fields.
        auto *dataSet = dynamic_cast<rtl::TDataSet *>(FindComponentByPath(home, name));
        if (dataSet != nullptr) GetDataSetFieldNames(*dataSet, fields);
    } catch (const std::exception &) {
        // A dataset that cannot be read shows no fields.
    }
}

// Makes the square move buttons that sit between a list and a tree, each with a short Latin-1
// caption such as ">>".
TvlSpeedButton *MoveButton(const char *caption, QWidget *parent, std::function<void()> onClick) {
    auto *button = new TvlSpeedButton(parent);
    button->SetCaption(QString::fromLatin1(caption));
    button->setFixedSize(25, 25);
    button->OnClick = std::move(onClick);
    return button;
}

}  // namespace

// The field lister captures the report by reference, as report_ does, so the report must outlive
// the dialog.
TvlDictForm::TvlDictForm(TvlReport &report, QWidget *parent)
    : QDialog(parent),
      report_(report),
      variableModel_(variables_),
      aliasModel_(fieldAliases_,
                  [&report](const std::string &name, rtl::TStringList &fields) {
                      ListDataSetFields(report.Owner(), name, fields);
                  }),
      bandModel_(bandSources_) {
    setObjectName(QStringLiteral("TvlDictForm"));
    setSizeGripEnabled(true);
    resize(460, 400);
    pages_ = new QTabWidget(this);
    // The tabs come in this order: variables, field aliases, band sources.
    pages_->addTab(CreateVariablesTab(), Text(53341));
    pages_->addTab(CreateFieldAliasesTab(), Text(53342));
    pages_->addTab(CreateBandSourcesTab(), Text(53343));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(Text(55000), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(55001), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    // Localize runs only after all tabs exist, because each Create...Tab only records its widgets
    // and their text numbers in texts_.
    Localize();

    // Opening: the copies are taken from the report's dictionary.
    // The value kinds come first, so the first node's value finds its entry.
    variables_.Assign(report_.Dictionary().VariableList);
    FillValueKinds();
    valCombo_->setCurrentIndex(0);
    ValComboClick();
    FillVariablesTree({0, -1});
    // The expression box is enabled only while exprCB_ is checked.
    exprEdit_->setEnabled(exprCB_->isChecked());
    FillFieldAliasesTree();
    FillBandSourcesTree();
    varTree_->setFocus();
}

TvlDictForm::~TvlDictForm() = default;

QWidget *TvlDictForm::CreateVariablesTab() {
    auto *tab = new QWidget;
    varTree_ = new TvlDictTree(tab);
    // Drag and drop is off in the variable tree; items are renamed in place with the edit key or a
    // click on an item that is already selected.
    varTree_->setDragEnabled(false);
    varTree_->setAcceptDrops(false);
    varTree_->setDragDropMode(QAbstractItemView::NoDragDrop);
    varTree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The returned flag tells the tree whether VarTreeKeyDown handled the key.
    varTree_->OnKey = [this](QKeyEvent *event) { return VarTreeKeyDown(event->key(), event->modifiers()); };
    connect(varTree_, &QTreeWidget::currentItemChanged, this, [this] { VarTreeChange(); });
    connect(varTree_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item) { VarTreeEdited(item); });

    auto *buttonRow = new QHBoxLayout;
    // Actions, glyphs and hints pair by index: button i runs actions[i], shows images[i] and takes
    // hint text 53347 + i.
    const std::function<void()> actions[] = {[this] { NewCategoryBtnClick(); }, [this] { NewVarBtnClick(); },
                                             [this] { EditBtnClick(); }, [this] { DelBtnClick(); },
                                             [this] { EditListBtnClick(); }};
    const int images[] = {diCategory, diVariable, diField, diExcludedField, diRoot};
    for (int i = 0; i < 5; ++i) {
        varButtons_[i] = new TvlSpeedButton(tab);
        varButtons_[i]->SetFlat(true);
        varButtons_[i]->SetGlyph(DictGlyph(images[i]));
        varButtons_[i]->setFixedSize(25, 25);
        varButtons_[i]->OnClick = actions[i];
        // The negative number tells Localize to set a hint rather than a caption.
        texts_.push_back({varButtons_[i], -(53347 + i)});
        buttonRow->addWidget(varButtons_[i]);
        // A gap after the fourth button sets the fifth button, the list editor, apart.
        if (i == 3) buttonRow->addSpacing(8);
    }
    buttonRow->addStretch();

    valCombo_ = new QComboBox(tab);
    connect(valCombo_, &QComboBox::activated, this, [this] { ValComboClick(); });
    valList_ = new QListWidget(tab);
    connect(valList_, &QListWidget::currentRowChanged, this, [this] {
        // While busy_ is set, row changes are not treated as clicks.
        if (!busy_) ValListClick();
    });
    exprCB_ = new QCheckBox(tab);
    connect(exprCB_, &QCheckBox::clicked, this, [this] { ExprCBClick(); });
    exprEdit_ = new TvlComboEdit(tab);
    exprEdit_->setEditable(true);
    exprEdit_->SetGlyph(DictGlyph(diVariable));
    exprEdit_->OnButtonClick = [this] { ExprEditButtonClick(); };
    connect(exprEdit_, &QComboBox::editTextChanged, this, [this] {
        // Text set while busy_ is set does not mark the expression as modified.
        if (!busy_) exprModified_ = true;
    });
    connect(exprEdit_->lineEdit(), &QLineEdit::editingFinished, this, [this] { ExprEditExit(); });

    auto *varLabel = new QLabel(tab);
    varLabel->setBuddy(varTree_);
    auto *valLabel = new QLabel(tab);
    valLabel->setBuddy(valCombo_);
    texts_.push_back({varLabel, 53344});
    texts_.push_back({valLabel, 53345});
    texts_.push_back({exprCB_, 53346});

    auto *left = new QVBoxLayout;
    left->addWidget(varLabel);
    left->addWidget(varTree_, 1);
    left->addLayout(buttonRow);
    auto *right = new QVBoxLayout;
    right->addWidget(valLabel);
    right->addWidget(valCombo_);
    right->addWidget(valList_, 1);
    auto *grid = new QGridLayout(tab);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(exprCB_, 1, 0, 1, 2);
    grid->addWidget(exprEdit_, 2, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return tab;
}

QWidget *TvlDictForm::CreateFieldAliasesTab() {
    auto *tab = new QWidget;
    allTablesLB_ = new TvlDictList(tab);
    // Dropping from the tree onto the list, or from the list onto the tree, runs the same remove
    // and add actions as the move buttons.
    allTablesLB_->OnDropFromTree = [this] { RemoveSelectedDataset(); };
    connect(allTablesLB_, &QListWidget::itemDoubleClicked, this, [this] { AddSelectedDatasets(); });
    fieldAliasesTree_ = new TvlDictTree(tab);
    fieldAliasesTree_->OnDropFromList = [this] { AddSelectedDatasets(); };
    fieldAliasesTree_->OnKey = [this](QKeyEvent *event) {
        // Only Space, Return and Enter go to FieldAliasesTreeKeyDown and are consumed; every other
        // key returns false and gets the tree's usual handling.
        if (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            return false;
        FieldAliasesTreeKeyDown(event->key());
        return true;
    };
    connect(fieldAliasesTree_, &QTreeWidget::currentItemChanged, this, [this] { FieldAliasesTreeClick(); });
    connect(fieldAliasesTree_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { FieldAliasesTreeExpanding(item); });
    edit1_ = new QLineEdit(tab);
    connect(edit1_, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    // Return finishes the edit, and focus then goes back to the tree.
    connect(edit1_, &QLineEdit::returnPressed, this, [this] { fieldAliasesTree_->setFocus(); });
    cb1_ = new QCheckBox(tab);
    connect(cb1_, &QCheckBox::clicked, this, [this] { CB1Click(); });

    auto *label = new QLabel(tab);
    auto *aliasLabel = new QLabel(tab);
    aliasLabel->setBuddy(edit1_);
    auto *group = new QGroupBox(tab);
    texts_.push_back({label, 53353});
    texts_.push_back({aliasLabel, 53355});
    // Both alias tabs share text 53354 for the group box and 53355 for the alias label.
    texts_.push_back({group, 53354});
    texts_.push_back({cb1_, 53356});

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(MoveButton(">", tab, [this] { AddSelectedDatasets(); }));
    moves->addWidget(MoveButton("<", tab, [this] { RemoveSelectedDataset(); }));
    moves->addWidget(MoveButton(">>", tab, [this] { AddAllDatasets(); }));
    moves->addWidget(MoveButton("<<", tab, [this] { RemoveAllDatasets(); }));
    moves->addStretch();
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(aliasLabel, 0, 0);
    groupLayout->addWidget(edit1_, 0, 1);
    groupLayout->addWidget(cb1_, 1, 0, 1, 2);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(label);
    listColumn->addWidget(allTablesLB_, 1);
    auto *layout = new QGridLayout(tab);
    layout->addLayout(listColumn, 0, 0);
    layout->addLayout(moves, 0, 1);
    layout->addWidget(fieldAliasesTree_, 0, 2);
    layout->addWidget(group, 1, 0, 1, 3);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(2, 3);
    return tab;
}

QWidget *TvlDictForm::CreateBandSourcesTab() {
    auto *tab = new QWidget;
    allBandsLB_ = new TvlDictList(tab);
    allBandsLB_->OnDropFromTree = [this] { RemoveSelectedBandSource(); };
    connect(allBandsLB_, &QListWidget::itemDoubleClicked, this, [this] { AddSelectedBandSources(); });
    bandDSTree_ = new TvlDictTree(tab);
    bandDSTree_->OnDropFromList = [this] { AddSelectedBandSources(); };
    bandDSTree_->OnKey = [this](QKeyEvent *event) {
        // Return or Enter in the band tree moves focus to the alias box instead of acting on the
        // tree.
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
        edit2_->setFocus();
        return true;
    };
    connect(bandDSTree_, &QTreeWidget::currentItemChanged, this, [this] { BandDSTreeClick(); });
    edit2_ = new QLineEdit(tab);
    connect(edit2_, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
    connect(edit2_, &QLineEdit::returnPressed, this, [this] { bandDSTree_->setFocus(); });

    auto *label = new QLabel(tab);
    auto *aliasLabel = new QLabel(tab);
    aliasLabel->setBuddy(edit2_);
    auto *group = new QGroupBox(tab);
    texts_.push_back({label, 53358});
    texts_.push_back({aliasLabel, 53355});
    texts_.push_back({group, 53354});

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(MoveButton(">", tab, [this] { AddSelectedBandSources(); }));
    moves->addWidget(MoveButton("<", tab, [this] { RemoveSelectedBandSource(); }));
    moves->addWidget(MoveButton(">>", tab, [this] { AddAllBandSources(); }));
    moves->addWidget(MoveButton("<<", tab, [this] { RemoveAllBandSources(); }));
    moves->addStretch();
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(aliasLabel);
    groupLayout->addWidget(edit2_, 1);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(label);
    listColumn->addWidget(allBandsLB_, 1);
    auto *layout = new QGridLayout(tab);
    layout->addLayout(listColumn, 0, 0);
    layout->addLayout(moves, 0, 1);
    layout->addWidget(bandDSTree_, 0, 2);
    layout->addWidget(group, 1, 0, 1, 3);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(2, 3);
    return tab;
}

void TvlDictForm::Localize() {
    setWindowTitle(Text(53340));
    // A negative text number is a hint.
    for (const auto &[widget, id] : texts_) {
        if (id < 0) {
            widget->setToolTip(Text(-id));
        } else if (auto *label = dynamic_cast<QLabel *>(widget)) {
            label->setText(Text(id));
        } else if (auto *check = dynamic_cast<QCheckBox *>(widget)) {
            check->setText(Text(id));
        } else if (auto *group = dynamic_cast<QGroupBox *>(widget)) {
            group->setTitle(Text(id));
        }
    }
}

void TvlDictForm::ApplyToReport() {
    // Edits still open in a box count as made.
    ExprEditExit();
    Edit1Exit();
    Edit2Exit();
    TvlDataDictionary &dictionary = report_.Dictionary();
    // Each list is replaced whole, not merged.
    dictionary.VariableList.Assign(variables_);
    dictionary.FieldAliasList.Assign(fieldAliases_);
    dictionary.BandSourceList.Assign(bandSources_);
    // The cache is cleared only after all three lists have been replaced, so nothing cached from
    // the old lists survives.
    dictionary.ClearCache();
}

// The list is changed only by Apply; if Apply is never called, list_ stays as it was.
TvlVaredForm::TvlVaredForm(TvlVariables &list, QWidget *parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("TvlVaredForm"));
    setWindowTitle(Text(53360));
    setSizeGripEnabled(true);
    resize(300, 340);
    memo1_ = new QPlainTextEdit(this);
    // No wrapping, so each line on screen is one line of the list.
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *label = new QLabel(Text(53361), this);
    label->setBuddy(memo1_);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(Text(55000), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(55001), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(memo1_, 1);
    layout->addWidget(buttons);
    QStringList lines;
    // Each line from VariablesToLines becomes one line of the memo, joined with newlines.
    for (const std::string &line : VariablesToLines(list_)) lines << rtl::ToQString(line);
    memo1_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TvlVaredForm::Apply() {
    std::vector<std::string> lines;
    // Splitting on '\n' keeps empty parts, so text that ends in a newline also passes an empty
    // last line to LinesToVariables.
    for (const QString &line : memo1_->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(rtl::FromQString(line));
    LinesToVariables(lines, list_);
}

}  // namespace vl
