/*
 * Drives the expression builder and its nested field, variable, function and argument dialogs
 * through the fixture's step queue. A builder step queues the steps for the dialogs it is about to
 * open and then presses the button that opens them. The queue therefore follows the order in which
 * dialogs appear, nested builders included. Build returns the text the builder writes back on OK.
 * The tests also check that the pickers remember the last dataset and category, and that the
 * designer window's pickers go through the same dialogs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "designer/dialogs/expr_form.h"
#include "designer/dialogs/expr_pickers.h"
#include "designer/dialogs/func_forms.h"
#include "designer/window/designer_form.h"
#include "engine/functions/installed_functions.h"
#include "engine/globals.h"
#include "preview/controls/combo_edit.h"
#include "tests/designer/dialogs/dialogs_fixture.h"

using namespace vl;

namespace {

class ExprBuilderTest : public vl_test::DialogsFixture {
protected:
    // The caption must match exactly one row; an ASSERT here returns only from this helper, not
    // from the test.
    static void Select(QListWidget &list, const char *text) {
        const QList<QListWidgetItem *> items = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text;
        list.setCurrentItem(items.front());
    }
    static void SelectFunction(TvlFuncForm &form, const char *name) { Select(*form.FuncLB(), name); }

    // Runs the builder, letting `body` press its buttons; the memo's text after OK.
    std::string Build(const std::function<void(TvlExprForm &)> &body) {
        // The builder starts on an empty expression and is shown through runModal, where the
        // queued body runs.
        Then<TvlExprForm>(body);
        std::string expression;
        EXPECT_TRUE(RunExpressionBuilder(nullptr, expression, &MasterReport->Dictionary()));
        return expression;
    }
};

TEST_F(ExprBuilderTest, DataFieldFromTheDictionaryIsInsertedInBrackets) {
    EXPECT_EQ(Build([this](TvlExprForm &form) {
                  EXPECT_EQ(form.windowTitle(), "Expression builder");
                  // Queued before the press that opens it; the only dataset, Customers, comes
                  // preselected with its two fields.
                  Then<TvlFieldsForm>([](TvlFieldsForm &fields) {
                      ASSERT_EQ(fields.DatasetsLB()->count(), 1);
                      EXPECT_EQ(fields.DatasetsLB()->currentItem()->text(), "Customers");
                      ASSERT_EQ(fields.FieldsLB()->count(), 2);
                      Select(*fields.FieldsLB(), "Name");
                  });
                  // The field is inserted as [dataset."field"], and operator 4 then appends "="
                  // and a blank.
                  form.InsDBBtnClick();
                  form.OperatorClick(4);
                  // A cancelled field pick inserts nothing.
                  Then<TvlFieldsForm>([](TvlFieldsForm &) {}, mrCancel);
                  form.InsDBBtnClick();
              }),
              "[Customers.\"Name\"]= ");
    EXPECT_EQ(LastFieldsDataset(), "Customers");
    // Three dialogs: the builder and two field dialogs.
    EXPECT_EQ(shownDialogs, 3);
}

TEST_F(ExprBuilderTest, OperatorsInsertTheirCaptionAndABlank) {
    EXPECT_EQ(Build([](TvlExprForm &form) {
                  ASSERT_EQ(form.OperatorButtons().size(), 13u);
                  // Indices 0, 5, 10 and 12 give "+", "<>", "And" and "Not", each followed by a
                  // blank.
                  for (int i : {0, 5, 10, 12}) form.OperatorClick(i);
              }),
              "+ <> And Not ");
}

TEST_F(ExprBuilderTest, EscapeInTheMemoCancels) {
    TvlExprForm form(&MasterReport->Dictionary());
    form.SetExpression("1 + 2");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape in the memo closes the dialog with a cancel result.
    QCoreApplication::sendEvent(form.ExprMemo(), &escape);
    EXPECT_EQ(form.result(), mrCancel);

    runModal = [](QDialog &) { return mrCancel; };
    std::string expression = "kept";
    // A cancelled builder returns false and leaves the caller's text as it was.
    EXPECT_FALSE(RunExpressionBuilder(nullptr, expression, &MasterReport->Dictionary()));
    EXPECT_EQ(expression, "kept");
}

TEST_F(ExprBuilderTest, VariablesOfTheSystemAndOfTheDictionary) {
    EXPECT_EQ(Build([this](TvlExprForm &form) {
                  Then<TvlVarForm>([](TvlVarForm &vars) {
                      // One dictionary category and the system category are listed.
                      ASSERT_EQ(vars.CategoryLB()->count(), 2);
                      EXPECT_EQ(vars.CategoryLB()->item(1)->text(), "System variables");
                      Select(*vars.CategoryLB(), "Totals");
                      EXPECT_EQ(vars.VarLB()->count(), 2);
                      // A name with a blank is inserted in brackets.
                      Select(*vars.VarLB(), "Total sum");
                  });
                  form.InsVarBtnClick();
                  // The category last chosen comes back first.
                  Then<TvlVarForm>([](TvlVarForm &vars) {
                      EXPECT_EQ(vars.CategoryLB()->currentItem()->text(), "Totals");
                      Select(*vars.VarLB(), "TotalSum");
                  });
                  form.InsVarBtnClick();
                  Then<TvlVarForm>([](TvlVarForm &vars) {
                      Select(*vars.CategoryLB(), "System variables");
                      // TotalPages goes in as the upper-case built-in name without brackets.
                      ASSERT_EQ(vars.VarLB()->count(), 8);
                      Select(*vars.VarLB(), "TotalPages");
                  });
                  form.InsVarBtnClick();
                  Then<TvlVarForm>([](TvlVarForm &vars) { EXPECT_TRUE(vars.SystemCategorySelected()); });
                  form.InsVarBtnClick();  // nothing selected in the system category
              }),
              "[Total sum]TotalSumTOTALPAGES[PAGE#]");
    // The last category chosen is remembered after the builder closes.
    EXPECT_EQ(LastCategory(), "System variables");
}

TEST_F(ExprBuilderTest, FunctionsGoThroughTheArgumentDialog) {
    ASSERT_NE(InstalledFunctions, nullptr);
    // IF's syntax has an opening parenthesis, which sends its pick through the argument dialog.
    ASSERT_NE(InstalledFunctions->GetDescription("IF").find('('), std::string::npos);
    EXPECT_EQ(Build([this](TvlExprForm &form) {
                  Then<TvlFuncForm>([](TvlFuncForm &functions) {
                      EXPECT_EQ(functions.Tree1()->topLevelItem(0)->text(0), "All functions");
                      EXPECT_GT(functions.Tree1()->topLevelItem(0)->childCount(), 0);
                      SelectFunction(functions, "IF");
                      EXPECT_TRUE(functions.FuncLabel()->text().startsWith("IF("));
                  });
                  // IF has three arguments, so all three rows are enabled.
                  Then<TvlFuncArgForm>([this](TvlFuncArgForm &arguments) {
                      for (int row = 0; row < 3; ++row)
                          EXPECT_TRUE(arguments.ArgEdit(row)->isEnabled()) << row;
                      arguments.ArgEdit(0)->setEditText("a");
                      // The third argument from a nested builder.
                      Then<TvlExprForm>([](TvlExprForm &nested) { nested.SetExpression("c"); });
                      // Opens a nested builder, answered by the step just queued; its text fills
                      // row 2 while row 1 stays empty, which yields "IF(a, , c)".
                      arguments.ExprBtnClick(2);
                  });
                  form.InsFuncBtnClick();

                  Then<TvlFuncForm>([](TvlFuncForm &functions) { SelectFunction(functions, "DAYOF"); });
                  // DAYOF takes one argument, so only its first row is enabled.
                  Then<TvlFuncArgForm>([](TvlFuncArgForm &arguments) {
                      EXPECT_TRUE(arguments.ArgEdit(0)->isEnabled());
                      EXPECT_FALSE(arguments.ArgEdit(1)->isEnabled());
                      EXPECT_FALSE(arguments.ArgEdit(2)->isEnabled());
                      arguments.ArgEdit(0)->setEditText("x");
                  });
                  form.InsFuncBtnClick();

                  // Cancelling the arguments inserts nothing.
                  Then<TvlFuncForm>([](TvlFuncForm &functions) { SelectFunction(functions, "DAYOF"); });
                  Then<TvlFuncArgForm>(
                      [](TvlFuncArgForm &arguments) { arguments.ArgEdit(0)->setEditText("y"); }, mrCancel);
                  // The function pick was accepted but the argument dialog was cancelled, so
                  // nothing is appended.
                  form.InsFuncBtnClick();
              }),
              "IF(a, , c)DAYOF(x)");
}

TEST_F(ExprBuilderTest, FunctionsWithoutArgumentsAreInsertedByName) {
    for (const char *name : {"DATE", "PAGE#"}) {
        const std::string description = InstalledFunctions->GetDescription(name);
        ASSERT_FALSE(description.empty()) << name;
        // The syntax is the part before the first slash; without a parenthesis there the pick
        // skips the argument dialog.
        ASSERT_EQ(description.substr(0, description.find('/')).find('('), std::string::npos) << name;
    }
    // DATE is inserted bare and PAGE# in brackets because of its "#".
    EXPECT_EQ(Build([this](TvlExprForm &form) {
                  for (const char *name : {"DATE", "PAGE#"}) {
                      Then<TvlFuncForm>([name](TvlFuncForm &functions) { SelectFunction(functions, name); });
                      form.InsFuncBtnClick();
                  }
              }),
              "DATE[PAGE#]");
}

TEST_F(ExprBuilderTest, TheWindowPicksThroughTheBuilderAndTheFieldsDialog) {
    auto window = CreateDesignerForm(*MasterReport, true);
    Then<TvlExprForm>([](TvlExprForm &form) { form.SetExpression("1 + 2"); });
    // The window brackets the builder's "1 + 2" since it holds blanks.
    EXPECT_EQ(window->PickExpression(), "[1 + 2]");
    Then<TvlExprForm>([](TvlExprForm &form) { form.SetExpression("1 + 2"); }, mrCancel);
    // Cancelling gives an empty pick.
    EXPECT_EQ(window->PickExpression(), "");
    Then<TvlFieldsForm>([](TvlFieldsForm &fields) { Select(*fields.FieldsLB(), "City"); });
    // PickDBField opens the fields dialog alone and returns the field in the same bracketed form.
    EXPECT_EQ(window->PickDBField(), "[Customers.\"City\"]");
}

}  // namespace
