#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

// The expression builder: a memo holding the expression being written and buttons that
// insert operators, data fields, variables and function calls at its caret. The designer's
// PickExpression, the object dialogs and the argument rows of the function dialog open it.
namespace vl {

class TvlDataDictionary;
class TvlSpeedButton;

// The operator buttons' captions, in order; each inserts its caption and a blank.
const std::vector<const char *> &ExpressionOperators();

class TvlExprForm : public QDialog {
public:
    // The field and variable pickers list the names of `dictionary` (none: no names).
    explicit TvlExprForm(const TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    void SetExpression(const std::string &text);
    std::string Expression() const;

    // The handlers of the buttons.
    void OperatorClick(int index);
    void InsDBBtnClick();
    void InsVarBtnClick();
    void InsFuncBtnClick();

    QPlainTextEdit *ExprMemo() const { return exprMemo_; }
    const std::vector<TvlSpeedButton *> &OperatorButtons() const { return operatorButtons_; }

protected:
    // Esc in the memo ends the dialog with Cancel.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TvlDataDictionary *dictionary_;
    void Insert(const std::string &text);

    QWidget *groupBox1_ = nullptr;
    QWidget *groupBox2_ = nullptr;
    QPlainTextEdit *exprMemo_ = nullptr;
    std::vector<TvlSpeedButton *> operatorButtons_;
    QPushButton *insDBBtn_ = nullptr;
    QPushButton *insVarBtn_ = nullptr;
    QPushButton *insFuncBtn_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// Runs the builder on `expression`; on OK the expression becomes the memo's text and the
// result is true, otherwise nothing changes.
bool RunExpressionBuilder(QWidget *parent, std::string &expression, const TvlDataDictionary *dictionary);

}  // namespace vl
