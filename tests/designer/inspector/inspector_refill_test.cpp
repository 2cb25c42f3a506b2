/*
 * Checks how the designer's inspector refreshes after changes. The row comparison is tested on its
 * own: rows that keep their names, order and editors are updated in place, and any other change
 * rebuilds them. The paint test repaints only the changed rows and requires the result to match a
 * full repaint. The fixture tests drive a live designer window through selection, nudges, typed
 * edits and toolbar commands. They then read the inspector's last update, how many times its
 * contents were shown, and how its rows fit beside the scroll bar. Reopen rebuilds the same report
 * each time, so every case starts from one state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "designer/inspector/insp_grid_paint.h"
#include "designer/inspector/inspector_binding.h"
#include "designer/inspector/popup_list.h"
#include "preview/controls/speed_button.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/inspector/inspector_fixture.h"

using namespace vl;

namespace {

// A designer window on a page with two text objects and a band; Memo1 is selected.
class InspectorRefillTest : public vl_test::InspectorFixture {
protected:
    // Each test starts with Memo1 selected, so the inspector already shows a text object's rows.
    InspectorRefillTest() { Reopen(); }

    // OpenDesigner(2) drops any earlier window before making a new two-page report, so calling
    // Reopen again gives a fresh designer. The selection comes last, so the inspector is filled
    // for Memo1 and not for the last object added.
    void Reopen() {
        TvlDesignerForm &form = OpenDesigner(2);
        AddMemo(*form.CurPage(), "Memo1", 10, 10);
        AddMemo(*form.CurPage(), "Memo2", 30, 60);
        AddBand(*form.CurPage(), "Band1", btMasterData);
        form.SelectByName("Memo1");
    }

    TvlDesignerForm &Form() { return *form_; }
    // A negative index means the inspector shows no row of that name, as RowText in the fixture
    // also assumes.
    int Row(const std::string &name) { return Inspector().Rows().IndexOf(name); }
    // Used to prove that an in-place update keeps the scroll position.
    QScrollBar &Scroll() { return *Inspector().Box()->verticalScrollBar(); }
};

// Has no editor and no enumeration, so only the name, text and flags vary between rows built here.
TvlInspectorRowSpec Spec(const std::string &name, const std::string &text, TvlPropFlags flags = pfInteger) {
    TvlInspectorRowSpec spec;
    spec.Name = name;
    spec.ValueText = text;
    spec.Flags = flags;
    return spec;
}

// Turns specs into rows as if the inspector already showed them, so comparison and painting can be
// tested without a window.
TvlInspRows Shown(const std::vector<TvlInspectorRowSpec> &specs) {
    TvlInspRows rows;
    for (const TvlInspectorRowSpec &spec : specs)
        rows.Add(spec.Name, rtl::Variant(spec.ValueText), spec.Editor, spec.Enum, spec.Flags);
    return rows;
}

}  // namespace

// In a row list that keeps its names, order and editors, Changed lists the indexes of rows whose
// value, flags or enumeration names differ. A different name, a different order, a different row
// count or an editor counts as a different set of rows, and Changed is then empty.
TEST(InspectorRowCompare, TheSameNamesUpdateInPlaceAndOtherRowsRebuild) {
    TvlInspEnum styles;
    styles.Names = {"psSolid", "psDash"};
    styles.Codes = rtl::Variant::FromArray({0, 1});
    // A copy that lacks the "psDash" name but keeps both codes, so only the enumeration's names
    // differ.
    TvlInspEnum fewer = styles;
    fewer.Names.pop_back();
    TvlInspectorRowSpec style = Spec("FrameStyle", "1", pfEnum);
    style.Enum = styles;
    const std::vector<TvlInspectorRowSpec> shown = {Spec("Left", "10"), Spec("Top", "20"), style};
    TvlInspectorRowSpec editor = Spec("Top", "20");
    editor.Editor = TvlPropEditor([](TvlObject *) {});
    TvlInspectorRowSpec styleFewer = style;
    styleFewer.Enum = fewer;
    TvlInspectorRowSpec styleByName = style;
    styleByName.ValueText = "psDash";  // the text the code shows as
    const struct {
        const char *what;
        std::vector<TvlInspectorRowSpec> next;
        bool sameRows;
        std::vector<int> changed;
    } cases[] = {
        {"nothing differs", shown, true, {}},
        {"a value", {Spec("Left", "11"), Spec("Top", "20"), style}, true, {0}},
        {"two values", {Spec("Left", "11"), Spec("Top", "21"), style}, true, {0, 1}},
        {"the same shown text", {Spec("Left", "10"), Spec("Top", "20"), styleByName}, true, {}},
        {"flags", {Spec("Left", "10", pfFloat), Spec("Top", "20"), style}, true, {0}},
        {"an enumeration's names", {Spec("Left", "10"), Spec("Top", "20"), styleFewer}, true, {2}},
        {"a name", {Spec("Left", "10"), Spec("Width", "20"), style}, false, {}},
        {"the order", {Spec("Top", "20"), Spec("Left", "10"), style}, false, {}},
        {"one row fewer", {Spec("Left", "10"), Spec("Top", "20")}, false, {}},
        {"an editor", {Spec("Left", "10"), editor, style}, false, {}},
        {"no rows", {}, false, {}},
    };
    // Every case is compared against the same three shown rows: Left 10, Top 20 and FrameStyle.
    const TvlInspRows rows = Shown(shown);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TvlInspectorRowChanges changes = CompareInspectorRows(rows, c.next);
        EXPECT_EQ(changes.SameRows, c.sameRows);
        EXPECT_EQ(changes.Changed, c.changed);
    }
    // Two empty lists count as the same rows; the "no rows" case above differs only because three
    // rows were shown.
    EXPECT_TRUE(CompareInspectorRows(TvlInspRows(), {}).SameRows);
}

// Repainting only the changed rows over the old image must give exactly the pixels of the whole
// grid drawn with the new values.
TEST(InspectorGridPaint, RowsRepaintedAloneLookAsTheWholeGridDrawnAgain) {
    const QFont font(QStringLiteral("MS Sans Serif"), 8);
    const TvlInspGridLook look{QColor(192, 192, 192), QColor(128, 128, 128), Qt::white, font};
    // The image below is exactly six rows of this pitch tall, so every row lies inside it.
    const int pitch = QFontMetrics(font).height() + 3;
    std::vector<TvlInspectorRowSpec> before;
    for (int i = 0; i < 6; ++i) before.push_back(Spec("Row" + std::to_string(i), std::to_string(100 + i)));
    // current row, the rows whose values change and are repainted.
    const struct {
        int current, first, last;
    } cases[] = {{2, 2, 2}, {3, 2, 2}, {1, 2, 2}, {5, 0, 1}, {0, 0, 5}, {4, 3, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + ": " + std::to_string(c.first) + "-" +
                     std::to_string(c.last));
        std::vector<TvlInspectorRowSpec> after = before;
        for (int i = c.first; i <= c.last; ++i) after[i].ValueText = "changed " + std::to_string(i);
        // The partial image is first drawn whole with the old values, then only rows first to last
        // are drawn again with the new ones.
        QImage partial(200, 6 * pitch, QImage::Format_RGB32);
        PaintInspectorGrid(partial, Shown(before), c.current, pitch, 60, {}, look, false);
        PaintInspectorGridRows(partial, Shown(after), c.current, c.first, c.last, pitch, 60, {}, look, false);
        QImage whole(partial.size(), QImage::Format_RGB32);
        // The full repaint must not depend on what the image held before, which a fresh QImage
        // does not define.
        PaintInspectorGrid(whole, Shown(after), c.current, pitch, 60, {}, look, false);
        EXPECT_TRUE(partial == whole);
    }
}

// A nudge changes only Left, so the inspector must patch that row and must leave alone the current
// row, the scroll position and a half-typed edit.
TEST_F(InspectorRefillTest, ANudgeUpdatesItsRowsInPlaceAndKeepsTheCurrentRowAndAnEditUnderWay) {
    TvlInspForm &inspector = Inspector();
    // 120 pixels is shorter than Memo1's rows, so the box needs its scroll bar and can be
    // scrolled.
    inspector.resize(inspector.width(), 120);
    inspector.SelectRow(Row("Width"));
    Scroll().setValue(Scroll().maximum());
    const int scrolled = Scroll().value();
    ASSERT_GT(scrolled, 0);
    // A pending edit on the Width row, marked modified; an in-place update that refilled the edit
    // field would lose it.
    inspector.Edit1()->setText("77");
    inspector.Edit1()->setModified(true);
    const std::string top = RowText("Top");

    // Ctrl+Right moves Memo1 one unit to the right, from Left 10 to 11, so exactly one row
    // changes.
    Form().FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_FALSE(inspector.LastUpdate().Rebuilt);
    EXPECT_EQ(inspector.LastUpdate().Changed, std::vector<int>{Row("Left")});
    EXPECT_EQ(RowText("Left"), "11");
    EXPECT_EQ(RowText("Top"), top);
    EXPECT_EQ(inspector.ItemIndex(), Row("Width"));
    EXPECT_EQ(Scroll().value(), scrolled);
    EXPECT_EQ(inspector.Edit1()->text(), "77");
    EXPECT_TRUE(inspector.Edit1()->isModified());

    // The current row itself changes: its edit field shows the new value.
    inspector.SelectRow(Row("Top"));
    // Ctrl+Down moves Memo1 from Top 10 to 11. Since Top is now the current row, its edit field
    // takes the new text instead of keeping the old one.
    Form().FormKeyDown(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(inspector.LastUpdate().Changed, std::vector<int>{Row("Top")});
    EXPECT_EQ(inspector.Edit1()->text().toStdString(), RowText("Top"));
    EXPECT_EQ(RowText("Top"), "11");
    EXPECT_EQ(inspector.ItemIndex(), Row("Top"));
}

// Memo2 has Memo1's class, so its rows are kept. Band1, a return to Memo1, and Page1 each change
// the class and rebuild. The page has no Name row.
TEST_F(InspectorRefillTest, AnotherKindOfSelectionRebuildsAndTheSameKindKeepsTheRows) {
    TvlInspForm &inspector = Inspector();
    const struct {
        const char *name;
        bool rebuilt;
        const char *className;
    } steps[] = {
        {"Memo2", false, "TvlMemoView"},
        {"Band1", true, "TvlBandView"},
        {"Memo1", true, "TvlMemoView"},
        {"Page1", true, "TvlPage"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        Form().SelectByName(step.name);
        EXPECT_EQ(inspector.LastUpdate().Rebuilt, step.rebuilt);
        EXPECT_EQ(inspector.InspectedName, step.name);
        EXPECT_EQ(inspector.CB1()->currentText().toStdString(), step.name);
        EXPECT_EQ(inspector.CurrentClassName(), step.className);
        EXPECT_EQ(RowText("Name"), step.name == std::string("Page1") ? "<no row>" : step.name);
    }
    // Several objects selected at once rebuild the rows and leave no single inspected name.
    Form().SelAllBClick();
    EXPECT_TRUE(inspector.LastUpdate().Rebuilt);
    EXPECT_EQ(inspector.InspectedName, "");
}

// A typed value is applied without rebuilding. A rename follows into the header combo and
// InspectedName, and the Name row stays current.
TEST_F(InspectorRefillTest, AnEditTypedInTheInspectorAppliesAndARenameShowsInTheHeader) {
    TvlInspForm &inspector = Inspector();
    Commit("Left", "50");
    EXPECT_EQ(Form().CurPage()->FindObject("Memo1")->Left, 50);
    EXPECT_EQ(RowText("Left"), "50");
    EXPECT_EQ(inspector.Edit1()->text(), "50");
    EXPECT_FALSE(inspector.LastUpdate().Rebuilt);

    Commit("Name", "Renamed");
    EXPECT_NE(Form().CurPage()->FindObject("Renamed"), nullptr);
    EXPECT_EQ(RowText("Name"), "Renamed");
    EXPECT_EQ(inspector.InspectedName, "Renamed");
    EXPECT_EQ(inspector.CB1()->currentText(), "Renamed");
    EXPECT_EQ(inspector.ItemIndex(), Row("Name"));
}

// Each command must refill the inspector exactly once. A command that refills twice or not at all
// changes ContentsShown by something other than one.
TEST_F(InspectorRefillTest, EveryChangeRefillsTheInspectorOnce) {
    const struct {
        const char *what;
        std::function<void()> prepare;
        std::function<void()> act;
    } cases[] = {
        {"pick by name", {}, [this] { Form().SelectByName("Memo2"); }},
        {"pick in the object combo", {}, [this] { Inspector().OnObjectPicked("Memo2"); }},
        {"pick a page in the object combo", {}, [this] { Inspector().OnObjectPicked("Page2"); }},
        {"select all", {}, [this] { Form().SelAllBClick(); }},
        {"nudge", {}, [this] { Form().FormKeyDown(Qt::Key_Right, Qt::ControlModifier); }},
        {"resize", {}, [this] { Form().FormKeyDown(Qt::Key_Down, Qt::ShiftModifier); }},
        {"walk", {}, [this] { Form().FormKeyDown(Qt::Key_Down, Qt::NoModifier); }},
        {"inspector edit", {}, [this] { Commit("Left", "50"); }},
        {"inspector rename", {}, [this] { Commit("Name", "Renamed"); }},
        {"page edit", [this] { Form().SelectionChanged(); }, [this] { Commit("Orientation", "1"); }},
        {"frame line", {}, [this] { Form().DoClick(Form().Button("FrB1")); }},
        {"frame all", {}, [this] { Form().DoClick(Form().Button("FrB5")); }},
        {"fit to grid", {}, [this] { Form().GB3Click(); }},
        {"paste", [this] { Form().CopyBClick(); }, [this] { Form().PstBClick(); }},
        {"cut", {}, [this] { Form().CutBClick(); }},
        {"undo", [this] { Form().FormKeyDown(Qt::Key_Right, Qt::ControlModifier); },
         [this] { Form().UndoBClick(); }},
        {"redo",
         [this] {
             // Redo needs an undone step, so the prepare step nudges first and then undoes it.
             Form().FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
             Form().UndoBClick();
         },
         [this] { Form().RedoBClick(); }},
        {"delete", {}, [this] { Form().DeleteSelection(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a new designer with Memo1 selected, so an earlier case's
        // selection, undo steps or clipboard cannot leak in.
        Reopen();
        if (c.prepare) c.prepare();
        // The count is taken after prepare, so only the act's own refills are counted.
        const int before = Inspector().ContentsShown();
        c.act();
        EXPECT_EQ(Inspector().ContentsShown() - before, 1);
    }
}

// The inspector lays its rows out for the rows it shows: a selection whose rows need the scroll
// bar and one whose rows do not, switched both ways, each time with the edit field, the
// drop-down button and the grid inside the box's client width and the bar shown only when the
// rows are taller than the box.
TEST_F(InspectorRefillTest, TheRowsAreLaidOutForTheRowsShownWithOrWithoutTheScrollBar) {
    // The box is sized from measured row counts rather than fixed pixels, so the test holds for
    // any font.
    TvlInspForm &inspector = Inspector();
    // As high as a few rows more than the page shows and fewer than a text object has.
    Form().SelectByName("Page1");
    const int pageRows = inspector.Rows().Count();
    Form().SelectByName("Memo1");
    const int memoRows = inspector.Rows().Count();
    // With at least two more rows on the memo than one past the page's, a box sized for the page's
    // rows plus one is too short for Memo1.
    ASSERT_LT(pageRows + 2, memoRows);
    // The chrome is everything in the inspector outside the viewport. Adding (pageRows + 1) rows
    // of pitch gives a viewport one row taller than the page needs.
    const int chrome = inspector.height() - inspector.Box()->viewport()->height();
    inspector.resize(inspector.width(), chrome + (pageRows + 1) * inspector.RowPitch());
    // Lets the resize and layout take effect before the first selection is checked.
    QCoreApplication::processEvents();

    const auto check = [&](const std::string &selection, bool scrollBar) {
        SCOPED_TRACE(selection);
        Form().SelectByName(selection);
        QCoreApplication::processEvents();
        // A row with a drop-down list is current.
        int listRow = -1;
        // The first row with a drop-down list is made current, so the combo button is shown for
        // the geometry checks.
        for (int i = 0; i < inspector.Rows().Count() && listRow < 0; ++i)
            if (inspector.Rows().Row(i).HasList()) listRow = i;
        ASSERT_GE(listRow, 0);
        inspector.SelectRow(listRow);
        QCoreApplication::processEvents();
        const QWidget *viewport = inspector.Box()->viewport();
        const int client = viewport->width();
        EXPECT_EQ(inspector.Box()->verticalScrollBar()->isVisible(), scrollBar);
        // The grid, the paint box and the button must all fit the viewport's client width. That
        // width shrinks when the bar appears and grows when it goes.
        EXPECT_EQ(inspector.GridWidth(), client);
        EXPECT_EQ(inspector.PaintBox1()->width(), client);
        const QWidget *button = inspector.ComboBtn()->parentWidget();
        ASSERT_TRUE(button->isVisible());
        // QRect::right() is one less than the edge, so client - 1 puts the button flush against
        // the viewport's right edge.
        EXPECT_EQ(button->geometry().right(), client - 1);
        EXPECT_LT(inspector.Edit1()->geometry().right(), button->geometry().left());
        EXPECT_GT(inspector.Edit1()->width(), 0);
        // The button shows where it lies: a click there opens the list.
        const QPoint centre = button->mapTo(viewport, button->rect().center());
        EXPECT_TRUE(viewport->rect().contains(centre));
        // A real click inside the button opens the list, and ComboBtnClick then closes it again.
        QTest::mouseClick(inspector.ComboBtn(), Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(inspector.DropDownList()->isVisible());
        inspector.ComboBtnClick();
        EXPECT_FALSE(inspector.DropDownList()->isVisible());
    };
    // Switching in both directions and between different classes shows that the layout follows the
    // rows shown now, not the ones before.
    check("Memo1", true);
    check("Page1", false);
    check("Memo1", true);
    check("Band1", true);
    check("Page1", false);
}
