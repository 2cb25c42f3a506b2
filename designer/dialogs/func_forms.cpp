/*
 * Builds the function picker and the argument dialog of the expression builder and chains them in
 * PickFunctionCall. The picker shows the installed function categories under an all-functions
 * root. The current node fills the function list, and the current function's description is split
 * into a syntax label and a help label. When the chosen syntax contains "(", the name, syntax and
 * help go to the argument form. Its syntax decides how many of three argument rows are enabled,
 * each row can be filled from the expression builder, and the enabled rows are then written as a
 * call. Cancelling either dialog, or choosing no function, yields no value.
 */
#include "designer/dialogs/func_forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_form.h"
#include "designer/dialogs/expr_rules.h"
#include "engine/designer_interface.h"
#include "engine/functions/installed_functions.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"
#include "preview/services/control_utils.h"

namespace vl {

namespace {

void StyleHelpLabels(QLabel &syntax, QLabel &description) {
    // The fill flag is needed for the Window colour set below to be painted.
    syntax.setAutoFillBackground(true);
    QPalette white = syntax.palette();
    white.setColor(QPalette::Window, Qt::white);
    syntax.setPalette(white);
    description.setAutoFillBackground(true);
    QPalette info = description.palette();
    // The help text takes the palette's tooltip background colour.
    info.setColor(QPalette::Window, info.color(QPalette::ToolTipBase));
    description.setPalette(info);
    description.setWordWrap(true);
}

}  // namespace

TvlFuncForm::TvlFuncForm(QWidget *parent) : QDialog(parent) {
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    tree1_ = new QTreeWidget(this);
    tree1_->setHeaderHidden(true);
    funcLB_ = NewGlyphList(this, TvlListGlyph::Function);
    lists->addWidget(tree1_);
    lists->addWidget(funcLB_);
    layout->addLayout(lists, 1);
    funcLabel_ = new QLabel(this);
    descrLabel_ = new QLabel(this);
    StyleHelpLabels(*funcLabel_, *descrLabel_);
    layout->addWidget(funcLabel_);
    layout->addWidget(descrLabel_);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();

    // The root's displayed text is also what Tree1Change passes to GetFunctions when the root is
    // current.
    auto *root = new QTreeWidgetItem(tree1_, QStringList(DialogText(kAllFunctionsTextId)));
    rtl::TStringList categories;
    // With no installed functions the tree has only the root, and the list stays empty.
    if (InstalledFunctions != nullptr) InstalledFunctions->GetCategories(categories);
    for (const std::string &category : categories)
        new QTreeWidgetItem(root, QStringList(rtl::ToQString(category)));
    tree1_->expandAll();
    tree1_->setCurrentItem(root);
    // Called before the signals are connected, so the first list and labels load once.
    Tree1Change();
    QObject::connect(tree1_, &QTreeWidget::currentItemChanged, this, Guard([this] { Tree1Change(); }));
    QObject::connect(funcLB_, &QListWidget::currentRowChanged, this, Guard([this] { FuncLBClick(); }));
    QObject::connect(funcLB_, &QListWidget::itemDoubleClicked, this, Guard([this] { accept(); }));
}

void TvlFuncForm::Localize() {
    setWindowTitle(DialogText(53720));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlFuncForm::Tree1Change() {
    // Blocked so that clearing and refilling do not run FuncLBClick on each row change; it runs
    // once at the end instead.
    funcLB_->blockSignals(true);
    funcLB_->clear();
    const QTreeWidgetItem *node = tree1_->currentItem();
    rtl::TStringList names;
    if (node != nullptr && InstalledFunctions != nullptr)
        InstalledFunctions->GetFunctions(rtl::FromQString(node->text(0)), names);
    for (const std::string &name : names) funcLB_->addItem(rtl::ToQString(name));
    if (funcLB_->count() > 0) funcLB_->setCurrentRow(0);
    funcLB_->blockSignals(false);
    // With an empty list SelectedFunction is "", so both labels are cleared.
    FuncLBClick();
}

void TvlFuncForm::FuncLBClick() {
    const std::string name = SelectedFunction();
    const std::string description = InstalledFunctions != nullptr && !name.empty()
                                        ? InstalledFunctions->GetDescription(name)
                                        : std::string();
    // Example: "IF(c, a, b)/Returns a or b" puts "IF(c, a, b)" in the syntax label and "Returns a
    // or b" in the help label.
    const TvlFunctionHelp help = SplitFunctionDescription(description);
    funcLabel_->setText(rtl::ToQString(help.Syntax));
    descrLabel_->setText(rtl::ToQString(help.Text));
}

std::string TvlFuncForm::SelectedFunction() const {
    const QListWidgetItem *item = funcLB_->currentItem();
    // Unlike the picker dialogs, the current item counts here without a check that it is selected.
    return item != nullptr ? rtl::FromQString(item->text()) : std::string();
}

std::string TvlFuncForm::Syntax() const {
    // Reads the label back, so the text handed on is the split and cut form that is shown.
    return rtl::FromQString(funcLabel_->text());
}

std::string TvlFuncForm::Description() const {
    return rtl::FromQString(descrLabel_->text());
}

TvlFuncArgForm::TvlFuncArgForm(const TvlDataDictionary *dictionary, QWidget *parent)
    : QDialog(parent), dictionary_(dictionary) {
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QGridLayout;
    for (int row = 0; row < 3; ++row) {
        auto *label = new QLabel(this);
        auto *edit = new TvlComboEdit(this);
        label->setBuddy(edit);
        // row is captured by value, so each button fills its own row.
        edit->OnButtonClick = Guard([this, row] { ExprBtnClick(row); });
        rows->addWidget(label, row, 0);
        rows->addWidget(edit, row, 1);
        labels_[static_cast<std::size_t>(row)] = label;
        argEdits_[static_cast<std::size_t>(row)] = edit;
    }
    layout->addLayout(rows);
    funcLabel_ = new QLabel(this);
    descrLabel_ = new QLabel(this);
    StyleHelpLabels(*funcLabel_, *descrLabel_);
    layout->addWidget(funcLabel_);
    layout->addWidget(descrLabel_);
    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();
}

void TvlFuncArgForm::Localize() {
    setWindowTitle(DialogText(53730));
    const QString argument = DialogText(53731);
    // The "&" before the digit makes it the mnemonic that focuses the buddy edit.
    for (int row = 0; row < 3; ++row)
        labels_[static_cast<std::size_t>(row)]->setText(argument + " &" + QString::number(row + 1));
    argEdits_[0]->SetButtonHint(DialogText(53575));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlFuncArgForm::SetFunction(const std::string &name, const std::string &syntax,
                                 const std::string &description) {
    name_ = name;
    funcLabel_->setText(rtl::ToQString(syntax));
    descrLabel_->setText(rtl::ToQString(description));
    // Row 0 is never disabled; rows 1 and 2 follow the comma count. Example: "LEFT(s, n)" enables
    // rows 0 and 1.
    const int enabledRows = EnabledArgumentRows(syntax);
    for (int row = 1; row < 3; ++row) {
        const auto index = static_cast<std::size_t>(row);
        EnableControlGroup({labels_[index], argEdits_[index]}, row < enabledRows);
    }
}

void TvlFuncArgForm::ExprBtnClick(int row) {
    std::string expression;
    // A cancelled builder leaves the row's text as it was.
    if (!RunExpressionBuilder(this, expression, dictionary_)) return;
    TvlComboEdit *edit = argEdits_[static_cast<std::size_t>(row)];
    edit->setEditText(rtl::ToQString(expression));
}

std::string TvlFuncArgForm::FunctionText() const {
    std::array<std::string, 3> arguments;
    // Disabled rows give "", so text left in a row the syntax does not enable is dropped, and
    // trailing empty rows are then left out.
    for (std::size_t row = 0; row < 3; ++row)
        if (argEdits_[row]->isEnabled()) arguments[row] = rtl::FromQString(argEdits_[row]->currentText());
    return ComposeFunctionText(name_, arguments);
}

std::optional<std::string> PickFunctionCall(QWidget *parent, const TvlDataDictionary *dictionary) {
    TvlFuncForm picker(parent);
    if (RunDesignerModal(picker) != mrOk) return std::nullopt;
    const std::string name = picker.SelectedFunction();
    if (name.empty()) return std::nullopt;
    // A syntax without "(" inserts the bare name, bracketed when it is not plain.
    if (picker.Syntax().find('(') == std::string::npos) return BracketIfNeeded(name);
    // The picker is still in scope here, and the argument form takes the same parent.
    TvlFuncArgForm arguments(dictionary, parent);
    arguments.SetFunction(name, picker.Syntax(), picker.Description());
    // Cancelling the second dialog drops the whole pick, not just the arguments.
    if (RunDesignerModal(arguments) != mrOk) return std::nullopt;
    return arguments.FunctionText();
}

}  // namespace vl
