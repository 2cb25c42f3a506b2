#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The function picker of the expression builder and the dialog that asks a function's
// arguments. The picker lists the installed function descriptions by category; a function
// whose syntax takes arguments goes on to the argument dialog, whose rows are enabled by the
// commas of the syntax and each filled through a nested expression builder.
namespace vl {

class TvlDataDictionary;

class TvlComboEdit;

class TvlFuncForm : public QDialog {
public:
    explicit TvlFuncForm(QWidget *parent = nullptr);

    void Localize();
    void Tree1Change();
    void FuncLBClick();
    // The selected function's name; "" with none.
    std::string SelectedFunction() const;
    std::string Syntax() const;
    std::string Description() const;

    QTreeWidget *Tree1() const { return tree1_; }
    QListWidget *FuncLB() const { return funcLB_; }
    QLabel *FuncLabel() const { return funcLabel_; }
    QLabel *DescrLabel() const { return descrLabel_; }

private:
    QTreeWidget *tree1_ = nullptr;
    QListWidget *funcLB_ = nullptr;
    QLabel *funcLabel_ = nullptr;
    QLabel *descrLabel_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

class TvlFuncArgForm : public QDialog {
public:
    // An argument's expression builder lists the names of `dictionary`.
    explicit TvlFuncArgForm(const TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    // The function name, its syntax and description; enables the rows the syntax asks for.
    void SetFunction(const std::string &name, const std::string &syntax, const std::string &description);
    // The nested expression builder of an argument row (0..2).
    void ExprBtnClick(int row);
    // The call as it is inserted (see ComposeFunctionText); disabled rows give nothing.
    std::string FunctionText() const;

    TvlComboEdit *ArgEdit(int row) const { return argEdits_[static_cast<std::size_t>(row)]; }
    QLabel *ArgLabel(int row) const { return labels_[static_cast<std::size_t>(row)]; }

private:
    const TvlDataDictionary *dictionary_;
    std::array<QLabel *, 3> labels_{};
    std::array<TvlComboEdit *, 3> argEdits_{};
    QLabel *funcLabel_ = nullptr;
    QLabel *descrLabel_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
    std::string name_;
};

// A function call picked in TvlFuncForm: the call with its arguments, or the bare name (in
// brackets where it needs them) for a function without "(" in its syntax; none unless both
// dialogs end with OK.
std::optional<std::string> PickFunctionCall(QWidget *parent, const TvlDataDictionary *dictionary);

}  // namespace vl
