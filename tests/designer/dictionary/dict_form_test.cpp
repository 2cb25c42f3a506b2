/*
 * Drives the dictionary dialog through its widgets over the SQLite-backed fixture. It checks the
 * variables tree, the value chooser, the field-alias and band-source pages, and the menu command
 * that opens the dialog. Edits go to the form's copies of the variable and alias lists. They reach
 * the report's dictionary only when applied: directly with ApplyToReport, or through the
 * designer's command when the modal run returns mrOk. Modal dialogs run through the fixture's
 * runModal hook, so each test answers them in code.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "designer/dictionary/dict_form.h"
#include "designer/dictionary/dict_views.h"
#include "designer/window/designer_form.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"
#include "tests/designer/dictionary/dict_test_support.h"
#include "tests/designer/dictionary/dict_widgets_support.h"

using namespace vl;

namespace {

// Item texts in row order, compared as a whole vector.
std::vector<std::string> Texts(const QListWidget &list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(rtl::FromQString(list.item(i)->text()));
    return texts;
}

// Texts of the direct children only, from column 0.
std::vector<std::string> Children(const QTreeWidgetItem &item) {
    std::vector<std::string> texts;
    for (int i = 0; i < item.childCount(); ++i) texts.push_back(rtl::FromQString(item.child(i)->text(0)));
    return texts;
}

class DictFormTest : public vl_test::DictionaryFormFixture {
protected:
    DictFormTest() {
        // A leading blank in a variable name marks a category, so Cat holds Who, a quoted field
        // reference, and Sum, an expression. Only Table1 gets an alias entry, which leaves Table2
        // out of the value chooser.
        Dictionary().FieldAliasList.SetValue("Table1", "Customers");
        Dictionary().FieldAliasList.SetValue(TvlDataDictionary::FieldKey("Table1", "name"), "Name");
        Dictionary().VariableList.SetValue(" Cat", "");
        Dictionary().VariableList.SetValue("Who", "Table1.\"name\"");
        Dictionary().VariableList.SetValue("Sum", "[Price] * 1.5");
        Dictionary().BandSourceList.SetValue("DS1", "Clients");
    }

    // Fails unless exactly one item anywhere in the tree has the text, so the names used must be
    // unique across categories.
    static void Select(TvlDictForm &form, const std::string &text) {
        const QList<QTreeWidgetItem *> found =
            form.VarTree()->findItems(rtl::ToQString(text), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        form.VarTree()->setCurrentItem(found.first());
    }

    // The event is delivered synchronously, so its effects are visible when the call returns.
    static void Key(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget, &press);
    }
};

}  // namespace

TEST_F(DictFormTest, TheThreeTabsShowTheReportsDictionary) {
    TvlDictForm form(*report);
    ASSERT_EQ(form.VarTree()->topLevelItemCount(), 1);
    EXPECT_EQ(Children(*form.VarTree()->topLevelItem(0)), (std::vector<std::string>{"Who", "Sum"}));
    // The dictionary lists only the datasets it has entries for.
    ASSERT_EQ(form.ValCombo()->count(), 2);
    EXPECT_EQ(form.ValCombo()->itemText(0), "Customers");
    EXPECT_EQ(form.ValCombo()->itemText(1), "System variables");

    // The field reference selects the dataset and field by their aliases.
    Select(form, "Who");
    EXPECT_EQ(form.ValCombo()->currentText(), "Customers");
    EXPECT_EQ(form.ValList()->currentItem()->text(), "Name");
    EXPECT_FALSE(form.ExprCB()->isChecked());
    // A dotted expression shows as one.
    Select(form, "Sum");
    EXPECT_TRUE(form.ExprCB()->isChecked());
    EXPECT_EQ(form.ExprEdit()->currentText(), "[Price] * 1.5");

    // Table1 sits in the alias tree, so only Table2 remains in the list.
    EXPECT_EQ(Texts(*form.AllTablesLB()), (std::vector<std::string>{"Table2"}));
    QTreeWidgetItem *root = form.FieldAliasesTree()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 1);
    QTreeWidgetItem *table = root->child(0);
    EXPECT_EQ(table->text(0), "Table1 {Customers}");
    // Until the node is expanded, its only child is the [None] placeholder.
    EXPECT_EQ(Children(*table), (std::vector<std::string>{"[None]"}));
    table->setExpanded(true);
    // Fields come sorted by name, with the alias in braces where one is set.
    EXPECT_EQ(Children(*table), (std::vector<std::string>{"city", "id", "name {Name}"}));

    // DS1 has an entry, so it is in the tree and the list of bands is empty.
    EXPECT_TRUE(Texts(*form.AllBandsLB()).empty());
    EXPECT_EQ(Children(*form.BandDSTree()->topLevelItem(0)), (std::vector<std::string>{"DS1 {Clients}"}));
}

TEST_F(DictFormTest, ChoosingValuesAndClearingAnAliasEditTheCopiesOnly) {
    TvlDictForm form(*report);
    Select(form, "Sum");
    // Index 1 is System variables; ValComboClick refills the value list, and its row 5 stores
    // LINETHROUGH#.
    form.ValCombo()->setCurrentIndex(1);
    form.ValComboClick();
    form.ValList()->setCurrentRow(5);
    EXPECT_EQ(rtl::VarToStr(form.Variables().GetValue("Sum")), "LINETHROUGH#");

    QTreeWidgetItem *table = form.FieldAliasesTree()->topLevelItem(0)->child(0);
    table->setExpanded(true);
    // Child 2 is name, after city and id.
    QTreeWidgetItem *name = table->child(2);
    form.FieldAliasesTree()->setCurrentItem(name);
    EXPECT_EQ(form.Edit1()->text(), "Name");
    form.Edit1()->setText("");
    // QLineEdit::setText clears the modified flag, so the flag is set as typing would set it.
    form.Edit1()->setModified(true);
    form.Edit1Exit();
    // The field shows again under its own name rather than being hidden.
    EXPECT_EQ(name->text(0), "name");
    EXPECT_LT(form.FieldAliases().IndexOfName("Table1.\"name\""), 0);

    // Space excludes the field; its alias box is closed while it is.
    Key(form.FieldAliasesTree(), Qt::Key_Space);
    EXPECT_TRUE(form.CB1()->isChecked());
    EXPECT_FALSE(form.Edit1()->isEnabled());
    // Exclusion writes an entry with an empty value, so the name is found again after clearing the
    // alias removed it.
    EXPECT_GE(form.FieldAliases().IndexOfName("Table1.\"name\""), 0);

    // Until ApplyToReport, the report's dictionary still holds the old expression and alias.
    EXPECT_EQ(rtl::VarToStr(Dictionary().VariableList.GetValue("Sum")), "[Price] * 1.5");
    EXPECT_EQ(rtl::VarToStr(Dictionary().FieldAliasList.GetValue("Table1.\"name\"")), "Name");
    form.ApplyToReport();
    EXPECT_EQ(rtl::VarToStr(Dictionary().VariableList.GetValue("Sum")), "LINETHROUGH#");
    EXPECT_EQ(rtl::VarToStr(Dictionary().FieldAliasList.GetValue("Table1.\"name\"")), "");
}

TEST_F(DictFormTest, AnEmptyDictionaryOpensWithNoneAndInsertMakesACategory) {
    Dictionary().VariableList.Clear();
    TvlDictForm form(*report);
    ASSERT_EQ(form.VarTree()->topLevelItemCount(), 1);
    EXPECT_EQ(form.VarTree()->topLevelItem(0)->text(0), "[None]");
    EXPECT_FALSE(form.VarTree()->rootIsDecorated());
    EXPECT_FALSE(form.ExprCB()->isEnabled());

    // With no category yet, Insert makes one and opens its name for editing.
    Key(form.VarTree(), Qt::Key_Insert);
    EXPECT_EQ(form.VarTree()->topLevelItem(0)->text(0), "Category1");
    EXPECT_TRUE(form.VarTree()->rootIsDecorated());
    EXPECT_TRUE(form.VarTree()->Editing());
    // Escape goes to the editor widget, not the tree, to cancel the edit.
    Key(form.VarTree()->indexWidget(form.VarTree()->currentIndex()), Qt::Key_Escape);
    EXPECT_FALSE(form.VarTree()->Editing());
    // Insert on a category now adds a variable to it, and both are stored at once with empty
    // values.
    Key(form.VarTree(), Qt::Key_Insert);
    EXPECT_EQ(Children(*form.VarTree()->topLevelItem(0)), (std::vector<std::string>{"Variable1"}));
    EXPECT_EQ(vl_test::Entries(form.Variables()), (std::vector<std::string>{" Category1=", "Variable1="}));

    Key(form.VarTree()->indexWidget(form.VarTree()->currentIndex()), Qt::Key_Escape);
    form.VarTree()->setCurrentItem(form.VarTree()->topLevelItem(0));
    // Deleting the only category empties the copy and brings back the [None] placeholder.
    form.DelBtnClick();
    EXPECT_EQ(form.VarTree()->topLevelItem(0)->text(0), "[None]");
    EXPECT_EQ(form.Variables().Count(), 0);
}

TEST_F(DictFormTest, TheMenuCommandWritesBackOnOkOnly) {
    TvlDesignerForm designer(vl::MasterReport, true);
    int runs = 0;
    int answer = mrCancel;
    // The hook cancels any other dialog; for the dictionary form it removes the band sources
    // before answering.
    runModal = [&](QDialog &dialog) {
        auto *form = dynamic_cast<TvlDictForm *>(&dialog);
        if (form == nullptr) return mrCancel;
        ++runs;
        form->RemoveAllBandSources();
        return answer;
    };
    // Answered with mrCancel, the form's removal is discarded: DS1 stays and the designer is not
    // marked modified.
    designer.Item("N42")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Dictionary().BandSourceList.Count(), 1);
    EXPECT_FALSE(designer.GetModified());
    answer = mrOk;
    // With mrOk the copy is written back, so DS1 is gone and the designer is modified.
    designer.Item("N42")->trigger();
    EXPECT_EQ(Dictionary().BandSourceList.Count(), 0);
    EXPECT_TRUE(designer.GetModified());
}

TEST_F(DictFormTest, TheVariablesListEditsTheCopy) {
    TvlDictForm form(*report);
    runModal = [](QDialog &dialog) {
        auto *vared = dynamic_cast<TvlVaredForm *>(&dialog);
        if (vared == nullptr) return mrCancel;
        // The memo shows categories without their blank and each variable with one leading blank.
        EXPECT_EQ(vared->Memo1()->toPlainText(), "Cat\n Who\n Sum");
        // The line with two blanks loses one and becomes the category B, so the tree ends with two
        // top-level items.
        vared->Memo1()->setPlainText("Cat\n A\n  B");
        return mrOk;
    };
    form.EditListBtnClick();
    EXPECT_EQ(vl_test::EntryNames(form.Variables()), (std::vector<std::string>{" Cat", "A", " B"}));
    EXPECT_EQ(form.VarTree()->topLevelItemCount(), 2);
}

TEST_F(DictFormTest, ANewVariableIsNamedAtOnceAsANewCategoryIs) {
    TvlDictForm form(*report);
    form.show();
    // The buttons take no focus: the category's name is still being typed when the next
    // button is pressed.
    form.NewCategoryBtnClick();
    ASSERT_TRUE(form.VarTree()->Editing());
    auto *editor = qobject_cast<QLineEdit *>(form.VarTree()->indexWidget(form.VarTree()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText("Names");

    // Pressing the next button commits the name typed so far, so the new variable lands in the
    // category now called Names.
    form.NewVarBtnClick();
    ASSERT_TRUE(form.VarTree()->Editing());
    EXPECT_EQ(form.VarTree()->currentItem()->text(0), "Variable1");
    EXPECT_EQ(form.VarTree()->currentItem()->parent()->text(0), "Names");
    // The name typed next is the variable's.
    editor = qobject_cast<QLineEdit *>(form.VarTree()->indexWidget(form.VarTree()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText("Greeting");
    Key(editor, Qt::Key_Return);
    // The item delegate commits Enter through a queued call.
    QApplication::processEvents();
    EXPECT_FALSE(form.VarTree()->Editing());
    // Names and Greeting are appended after the fixture's entries, with the category's blank
    // restored.
    EXPECT_EQ(vl_test::EntryNames(form.Variables()),
              (std::vector<std::string>{" Cat", "Who", "Sum", " Names", "Greeting"}));
}
