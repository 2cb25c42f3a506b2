/*
 * Tests a standalone inspector form by sending Qt mouse and key events straight to its widgets
 * with QApplication::sendEvent, so no focus or window activation is needed. The fixture's FillRows
 * gives one row each of string, boolean, enum, colour and integer type. Every commit is appended
 * to commits as "Name=Text" through OnValueChanged, so a test checks both which commits happened
 * and in what order. Most tests drive painting, the split drag, edit keys, double clicks, the
 * drop-down, collapsing and hidden rows on this form; the last two open a designer from the
 * fixture and use its inspector instead.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "designer/inspector/insp_form.h"
#include "designer/inspector/insp_grid_paint.h"
#include "designer/inspector/popup_list.h"
#include "preview/controls/speed_button.h"
#include "tests/designer/inspector/inspector_fixture.h"

using namespace vl;

namespace {

// A standalone inspector with a few rows of each kind; commits are recorded with the text the
// row then holds.
class InspFormTest : public vl_test::InspectorFixture {
protected:
    // The handler reads the row by index when the commit is reported, so each entry holds the text
    // the row shows then, e.g. "FillColor=$123456" after a colour pick, not a raw number.
    InspFormTest() {
        form.OnValueChanged = [this](int index) {
            commits.push_back(form.Rows().Row(index).Name + "=" + form.Rows().Row(index).ValueText);
        };
        // Later checks depend on these sizes: the edit field starts at the split plus 2 (62), and
        // a restored inspector returns to height 235.
        form.SetSplitX(60);
        form.resize(200, 235);
        form.show();
    }

    // ClearRows first, so FillRows always yields exactly these five rows; RowsChanged comes last
    // so the form lays out once with all of them. FrameStyle holds code 5, which the parallel
    // Codes array maps to "psDouble".
    void FillRows() {
        form.ClearRows();
        form.AddRow("Caption", "Hello", {}, {}, pfString);
        form.AddRow("Visible", 1, {}, {}, pfBoolean);
        TvlInspEnum styles;
        styles.Names = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psDouble"};
        styles.Codes = rtl::Variant::FromArray({0, 1, 2, 3, 4, 5});
        form.AddRow("FrameStyle", 5, {}, styles, pfEnum);
        form.AddRow("FillColor", 255, {}, {}, pfColor);
        form.AddRow("Count", 3, {}, {}, pfInteger);
        form.RowsChanged();
    }

    int Row(const std::string &name) const { return form.Rows().IndexOf(name); }
    std::string Text(const std::string &name) const { return form.Rows().Row(Row(name)).ValueText; }

    // A move event carries NoButton as its own button, while press, release and double click carry
    // LeftButton; buttons is the state held after the event, so a release passes NoButton. The
    // global position is mapped from the target, as a real event would carry it.
    void SendMouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, target->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Press and release are both sent, so handlers reacting on either see the key.
    static void Key(QWidget *target, int key, const QString &text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
    // Letter key codes in Qt are the upper-case code points, while the event text keeps the real
    // character, so "World" still types lower-case letters.
    static void Type(QWidget *target, const QString &text) {
        for (const QChar c : text) Key(target, c.toUpper().unicode(), QString(c));
    }
    void Click(QWidget *target, QPoint at = {2, 2}) {
        SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Press, release, double click, release is the order a real double click arrives in, so the
    // first click reaches its handler as well.
    void DoubleClick(QWidget *target, QPoint at = {2, 2}) {
        Click(target, at);
        SendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    TvlInspForm form{nullptr};
    std::vector<std::string> commits;
};

}  // namespace

// Row r starts at y = r * pitch. The current row has a black frame line just above it and at its
// left edge, with the shadow colour one pixel higher; an ordinary row has a shadow line at its
// bottom pixel and a split pair of shadow at x 59 and light at x 60.
TEST_F(InspFormTest, TheCurrentRowIsFramedInBlackAndValuesAreNavy) {
    FillRows();
    form.SelectRow(Row("Visible"));
    const QImage grid = form.PaintBox1()->grab().toImage();
    const int pitch = form.RowPitch();
    const int y = Row("Visible") * pitch;
    EXPECT_EQ(grid.pixelColor(30, y - 1), QColor(Qt::black));
    EXPECT_EQ(grid.pixelColor(0, y + 3), QColor(Qt::black));
    const QRgb shadow = form.palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(grid.pixel(30, y - 2), shadow);
    // A row that is not current: a shadow line under it and the split lines.
    const int other = Row("Count") * pitch;
    EXPECT_EQ(grid.pixel(30, other + pitch - 1), shadow);
    EXPECT_EQ(grid.pixel(59, other + 2), shadow);
    EXPECT_EQ(grid.pixel(60, other + 2), form.palette().color(QPalette::Light).rgb());
    // The value "3" in navy: its darkest pixel is blue, not gray or black.
    QColor darkest = Qt::white;
    // Searches the value column from x 62, skipping each row's top and bottom line, for its
    // darkest pixel. Navy means blue is well above red while red equals green, which rules out
    // gray and black text.
    for (int x = 62; x < 100; ++x)
        for (int dy = 1; dy < pitch - 1; ++dy)
            if (grid.pixelColor(x, other + dy).lightness() < darkest.lightness())
                darkest = grid.pixelColor(x, other + dy);
    EXPECT_GT(darkest.blue(), darkest.red() + 40);
    EXPECT_EQ(darkest.red(), darkest.green());
    EXPECT_EQ(form.Edit1()->geometry().left(), 62);
}

TEST_F(InspFormTest, TheSplitMovesOnlyToTheRightOfFivePixels) {
    FillRows();
    QWidget *grid = form.PaintBox1();
    // The drag starts on the split at 60. A move to x 3 is refused and the split stays at 60, x 6
    // is taken, and once the button is released a move no longer drags.
    SendMouse(grid, QEvent::MouseButtonPress, QPoint(60, 5), Qt::LeftButton);
    SendMouse(grid, QEvent::MouseMove, QPoint(3, 5), Qt::LeftButton);
    EXPECT_EQ(form.SplitX(), 60);
    SendMouse(grid, QEvent::MouseMove, QPoint(6, 5), Qt::LeftButton);
    EXPECT_EQ(form.SplitX(), 6);
    SendMouse(grid, QEvent::MouseButtonRelease, QPoint(6, 5), Qt::NoButton);
    SendMouse(grid, QEvent::MouseMove, QPoint(40, 5), Qt::NoButton);
    EXPECT_EQ(form.SplitX(), 6);
    // A split stored wider than the grid leaves the values their room.
    form.SetSplitX(5000);
    EXPECT_GT(form.Edit1()->width(), 0);
    EXPECT_LE(form.Edit1()->geometry().left(), form.GridWidth() - 20 + 2);
}

TEST_F(InspFormTest, EditKeysCommitUndoAndMoveBetweenRows) {
    FillRows();
    QLineEdit *edit = form.Edit1();
    form.SelectRow(Row("Caption"));
    // Escape restores "Hello" and clears the modified flag. Up on row 0 stays on row 0, and moving
    // without typing commits nothing; selectAll makes the typed text replace the value.
    Type(edit, "World");
    Key(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "Hello");
    EXPECT_FALSE(edit->isModified());
    Key(edit, Qt::Key_Down);
    EXPECT_EQ(form.ItemIndex(), Row("Visible"));
    Key(edit, Qt::Key_Up);
    Key(edit, Qt::Key_Up);
    EXPECT_EQ(form.ItemIndex(), 0);
    EXPECT_TRUE(commits.empty());
    edit->selectAll();
    Type(edit, "World");
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(commits, std::vector<std::string>{"Caption=World"});
    // Typing and moving away commits too.
    edit->selectAll();
    Type(edit, "Again");
    Key(edit, Qt::Key_Down);
    EXPECT_EQ(commits.back(), "Caption=Again");
    EXPECT_EQ(form.ItemIndex(), Row("Visible"));
}

TEST_F(InspFormTest, WithNoRowsTheEditFieldAndButtonsAreHidden) {
    // With no rows the current index is -1, and Return or Down must neither commit nor select a
    // row.
    form.RowsChanged();
    EXPECT_FALSE(form.Edit1()->isVisible());
    EXPECT_FALSE(form.ComboBtn()->isVisible());
    Key(form.Edit1(), Qt::Key_Return);
    Key(form.Edit1(), Qt::Key_Down);
    EXPECT_EQ(form.ItemIndex(), -1);
    EXPECT_TRUE(commits.empty());
}

TEST_F(InspFormTest, DoubleClicksToggleStepAndPickAColour) {
    FillRows();
    form.SelectRow(Row("Visible"));
    EXPECT_EQ(Text("Visible"), "True");
    DoubleClick(form.Edit1());
    EXPECT_EQ(Text("Visible"), "False");

    form.SelectRow(Row("FrameStyle"));
    EXPECT_EQ(Text("FrameStyle"), "psDouble");
    form.Edit1DblClick();
    EXPECT_EQ(Text("FrameStyle"), "psSolid");

    // A reset colorAnswer makes the dialog give no colour, so the row keeps "clRed". Two dialog
    // runs but one colour commit show that the cancelled run commits nothing.
    form.SelectRow(Row("FillColor"));
    colorAnswer.reset();
    form.Edit1DblClick();
    EXPECT_EQ(Text("FillColor"), "clRed");
    colorAnswer = 0x123456;
    form.Edit1DblClick();
    EXPECT_EQ(Text("FillColor"), "$123456");
    EXPECT_EQ(colorDialogRuns, 2);
    EXPECT_EQ(commits,
              (std::vector<std::string>{"Visible=False", "FrameStyle=psSolid", "FillColor=$123456"}));
}

TEST_F(InspFormTest, AClickOnARowAndAQuickClickIntoTheEditFieldMakeADoubleClick) {
    FillRows();
    const int pitch = form.RowPitch();
    // A press in the grid selects the row, and a quick click into the edit field right after
    // counts as the second half of a double click, toggling True to False. The next click starts
    // over and toggles nothing.
    SendMouse(form.PaintBox1(), QEvent::MouseButtonPress, QPoint(100, Row("Visible") * pitch + 3),
              Qt::LeftButton);
    EXPECT_EQ(form.ItemIndex(), Row("Visible"));
    Click(form.Edit1());
    EXPECT_EQ(Text("Visible"), "False");
    // A third click is a click again.
    Click(form.Edit1());
    EXPECT_EQ(Text("Visible"), "False");
}

TEST_F(InspFormTest, AClickInTheDropDownCommitsTheItem) {
    FillRows();
    form.SelectRow(Row("FrameStyle"));
    ASSERT_TRUE(form.ComboBtn()->isVisible());
    // The list opens on the current value's item, index 5 for code 5. A click on item 2 commits
    // psDot and closes it; a second pair of button clicks opens it and closes it again.
    form.ComboBtnClick();
    TvlPopupListBox &list = *form.DropDownList();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.ItemCount(), 6);
    EXPECT_EQ(list.List()->currentRow(), 5);
    QListWidget *items = list.List();
    Click(items->viewport(), items->visualItemRect(items->item(2)).center());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(commits, std::vector<std::string>{"FrameStyle=psDot"});
    form.ComboBtnClick();
    form.ComboBtnClick();
    EXPECT_FALSE(list.isVisible());
}

TEST_F(InspFormTest, TheCaptionDoubleClickCollapsesAndRestores) {
    int toggled = 0;
    form.OnCollapseToggled = [&toggled] { ++toggled; };
    // Collapsing shrinks the form below 20 pixels and hides the object combo. ShowInspector also
    // restores it, and counts as a toggle: collapse, restore and two more toggles give 4.
    form.ToggleCollapsed();
    EXPECT_TRUE(form.Collapsed());
    EXPECT_LT(form.height(), 20);
    EXPECT_FALSE(form.CB1()->isVisible());
    form.hide();
    form.ShowInspector();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Collapsed());
    EXPECT_EQ(form.height(), 235);
    EXPECT_TRUE(form.CB1()->isVisible());
    form.ToggleCollapsed();
    form.ToggleCollapsed();
    EXPECT_EQ(form.height(), 235);
    EXPECT_EQ(toggled, 4);
}

TEST_F(InspFormTest, HiddenRowsIgnoreEveryInput) {
    FillRows();
    form.SelectRow(Row("Caption"));
    // While rows are hidden, keys, grid clicks, text commits and the drop-down button change
    // nothing, and the grid is painted in the button colour.
    form.SetRowsHidden(true);
    EXPECT_FALSE(form.Edit1()->isVisible());
    Key(form.Edit1(), Qt::Key_Down);
    SendMouse(form.PaintBox1(), QEvent::MouseButtonPress, QPoint(100, form.RowPitch() * 3 + 2),
              Qt::LeftButton);
    EXPECT_EQ(form.ItemIndex(), Row("Caption"));
    form.CommitRowText("x");
    form.ComboBtnClick();
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(Text("Caption"), "Hello");
    const QImage grid = form.PaintBox1()->grab().toImage();
    EXPECT_EQ(grid.pixel(0, 3), form.palette().color(QPalette::Button).rgb());
    form.SetRowsHidden(false);
    EXPECT_TRUE(form.Edit1()->isVisible());
}

TEST_F(InspFormTest, TheObjectComboPicksObjectsAndPages) {
    // Two pages and one memo give the combo three entries after OnDropDown. Picking a page
    // switches the designer to that page (index 1 for Page2) and inspects it.
    TvlDesignerForm &designer = OpenDesigner(2);
    AddMemo(*designer.CurPage(), "Memo1");
    designer.RefillInspector();
    TvlInspForm &inspector = Inspector();
    TvlObjectCombo *combo = inspector.CB1();
    EXPECT_EQ(combo->currentText(), "Page1");
    combo->OnDropDown();
    ASSERT_EQ(combo->count(), 3);
    emit combo->activated(combo->findText("Memo1"));
    EXPECT_EQ(inspector.InspectedName, "Memo1");
    EXPECT_EQ(combo->currentText(), "Memo1");
    EXPECT_EQ(inspector.CurrentClassName(), "TvlMemoView");
    combo->OnDropDown();
    emit combo->activated(combo->findText("Page2"));
    EXPECT_EQ(designer.CurPageIndex(), 1);
    EXPECT_EQ(inspector.InspectedName, "Page2");
    EXPECT_EQ(inspector.CurrentClassName(), "TvlPage");
}

TEST_F(InspFormTest, F11ShowsTheInspectorAndItsSplitIsKept) {
    TvlDesignerForm &designer = OpenDesigner();
    TvlInspForm &inspector = Inspector();
    inspector.hide();
    // The action shows a hidden inspector. A split dragged from 90 to 50 is written to the
    // designer's tool-window preferences.
    designer.Item("ShowInspectorAction")->trigger();
    EXPECT_TRUE(inspector.isVisible());
    inspector.SetSplitX(90);
    SendMouse(inspector.PaintBox1(), QEvent::MouseButtonPress, QPoint(90, 3), Qt::LeftButton);
    SendMouse(inspector.PaintBox1(), QEvent::MouseMove, QPoint(50, 3), Qt::LeftButton);
    EXPECT_EQ(designer.ToolWindowPrefs().SplitPos, 50);
}
