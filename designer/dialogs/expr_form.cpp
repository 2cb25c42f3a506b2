/*
 * Builds the expression builder: a memo, a grid of operator buttons taken from
 * ExpressionOperators, and three buttons that open the field, variable and function pickers. Every
 * insertion goes through Insert, which writes at the memo's caret and gives the focus back to it.
 * Each button handler is wrapped in Guard, so an exception from a picker shows as an error box.
 * RunExpressionBuilder loads the expression, runs the dialog modally and copies the memo back only
 * on mrOk.
 */
#include "designer/dialogs/expr_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_pickers.h"
#include "designer/dialogs/expr_rules.h"
#include "designer/dialogs/func_forms.h"
#include "engine/designer_interface.h"
#include "platform/codepage.h"
#include "preview/controls/speed_button.h"

namespace vl {

namespace {

constexpr int kOperatorColumns = 5;
constexpr int kOperatorButtonWidthPx = 36;
constexpr int kOperatorButtonHeightPx = 22;

}  // namespace

// Built once on first call; the position of each entry is the index that its button passes to
// OperatorClick.
const std::vector<const char *> &ExpressionOperators() {
    static const std::vector<const char *> operators = {"+", "-",  "*",  "/",   "=",  "<>", ">",
                                                        "<", ">=", "<=", "And", "Or", "Not"};
    return operators;
}

TvlExprForm::TvlExprForm(const TvlDataDictionary *dictionary, QWidget *parent)
    : QDialog(parent), dictionary_(dictionary) {
    auto *layout = new QVBoxLayout(this);
    auto *group1 = new QGroupBox(this);
    groupBox1_ = group1;
    auto *group1Layout = new QVBoxLayout(group1);
    exprMemo_ = new QPlainTextEdit(group1);
    exprMemo_->installEventFilter(this);
    group1Layout->addWidget(exprMemo_);
    layout->addWidget(group1, 1);

    auto *group2 = new QGroupBox(this);
    groupBox2_ = group2;
    auto *group2Layout = new QGridLayout(group2);
    const std::vector<const char *> &operators = ExpressionOperators();
    for (std::size_t i = 0; i < operators.size(); ++i) {
        auto *button = new TvlSpeedButton(group2);
        button->SetCaption(QString::fromLatin1(operators[i]));
        button->setFixedSize(kOperatorButtonWidthPx, kOperatorButtonHeightPx);
        button->OnClick = Guard([this, i] { OperatorClick(static_cast<int>(i)); });
        // Five per row, so the thirteen operators take rows 0 to 2; for example "And", index 10,
        // lands at row 2, column 0.
        group2Layout->addWidget(button, static_cast<int>(i) / kOperatorColumns,
                                static_cast<int>(i) % kOperatorColumns);
        operatorButtons_.push_back(button);
    }
    auto *insertColumn = new QVBoxLayout;
    insDBBtn_ = new QPushButton(group2);
    insVarBtn_ = new QPushButton(group2);
    insFuncBtn_ = new QPushButton(group2);
    for (QPushButton *button : {insDBBtn_, insVarBtn_, insFuncBtn_}) {
        // These buttons must not become the default when they get the focus, so Enter keeps going
        // to OK.
        button->setAutoDefault(false);
        insertColumn->addWidget(button);
    }
    // The picker buttons stand in column 5, to the right of the operators, spanning the three
    // operator rows.
    group2Layout->addLayout(insertColumn, 0, kOperatorColumns, 3, 1);
    layout->addWidget(group2);
    QObject::connect(insDBBtn_, &QPushButton::clicked, this, Guard([this] { InsDBBtnClick(); }));
    QObject::connect(insVarBtn_, &QPushButton::clicked, this, Guard([this] { InsVarBtnClick(); }));
    QObject::connect(insFuncBtn_, &QPushButton::clicked, this, Guard([this] { InsFuncBtnClick(); }));

    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button1_ = buttons.Ok;
    button2_ = buttons.Cancel;
    Localize();
    exprMemo_->setFocus();
}

void TvlExprForm::Localize() {
    setWindowTitle(DialogText(53700));
    static_cast<QGroupBox *>(groupBox1_)->setTitle(DialogText(53701));
    static_cast<QGroupBox *>(groupBox2_)->setTitle(DialogText(53702));
    insDBBtn_->setText(DialogText(53703));
    insVarBtn_->setText(DialogText(53704));
    insFuncBtn_->setText(DialogText(53705));
    button1_->setText(DialogText(55000));
    button2_->setText(DialogText(55001));
}

void TvlExprForm::SetExpression(const std::string &text) {
    exprMemo_->setPlainText(rtl::ToQString(text));
    // The caret is moved to the end so that inserted pieces follow the loaded expression unless
    // the user moves it.
    exprMemo_->moveCursor(QTextCursor::End);
}

std::string TvlExprForm::Expression() const {
    return rtl::FromQString(exprMemo_->toPlainText());
}

void TvlExprForm::Insert(const std::string &text) {
    exprMemo_->insertPlainText(rtl::ToQString(text));
    // Clicking a button took the focus from the memo; giving it back lets typing continue at the
    // new caret.
    exprMemo_->setFocus();
}

void TvlExprForm::OperatorClick(int index) {
    const std::vector<const char *> &operators = ExpressionOperators();
    // An index outside the table is ignored rather than inserting anything.
    if (index < 0 || index >= static_cast<int>(operators.size())) return;
    Insert(std::string(operators[static_cast<std::size_t>(index)]) + " ");
}

void TvlExprForm::InsDBBtnClick() {
    const std::string field = PickDataField(this, dictionary_);
    // An empty name means the picker was closed without a choice, so nothing is inserted.
    if (!field.empty()) Insert(BracketIfNeeded(field));
}

void TvlExprForm::InsVarBtnClick() {
    const std::string variable = PickVariable(this, dictionary_);
    if (!variable.empty()) Insert(BracketIfNeeded(variable));
}

void TvlExprForm::InsFuncBtnClick() {
    const std::optional<std::string> call = PickFunctionCall(this, dictionary_);
    // Only an empty optional skips the insert; a returned empty string is still inserted, which
    // inserts nothing visible.
    if (call) Insert(*call);
}

bool TvlExprForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == exprMemo_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The key is consumed, so the memo never sees it, and the dialog ends with the mrCancel
        // result that RunExpressionBuilder tests against mrOk.
        done(mrCancel);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool RunExpressionBuilder(QWidget *parent, std::string &expression, const TvlDataDictionary *dictionary) {
    TvlExprForm form(dictionary, parent);
    form.SetExpression(expression);
    // Any result other than mrOk, including a cancel through Esc, leaves expression as it was.
    if (RunDesignerModal(form) != mrOk) return false;
    expression = form.Expression();
    return true;
}

}  // namespace vl
