/*
 * Tests placing objects from the designer window's objects toolbar on a two-page report with an
 * 8-unit grid. The fixture's runModal answers the band chooser with bandChoice, and counts then
 * cancels every other dialog in editorRuns. A test presses a toolbar button with a simulated mouse
 * click, then calls InsertObjectAt or InsertLineAt with the rectangle drawn as left, top, right,
 * bottom, and checks the name, bounds, selection, insert mode, undo steps and the Last* format
 * values taken over. Add-in rows a test registers are removed again in the destructor, which trims
 * AddInObjects back to the count taken when the fixture was built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <memory>

#include "designer/base/component_tag.h"
#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/dialogs/picture_editor.h"
#include "designer/editing/object_insertion.h"
#include "designer/editors/text_editor_base.h"
#include "designer/window/designer_form.h"
#include "engine/engine_texts.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/objects/subreport_view.h"
#include "engine/registration.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/files/template_files_support.h"
#include "tests/designer/support/designer_fixture.h"
#include "tests/designer/support/mouse_clicks.h"

using namespace vl;

namespace {

// An add-in class that allows one object per page.
class StampView : public TvlView {
public:
    // otAddIn makes this an add-in object, the "Stamp" stem gives the names Stamp1 onwards, and
    // flOnePerPage makes a second one on the same page be refused with an error message.
    StampView() {
        TypeCode = otAddIn;
        NameStem = "Stamp";
        Flags |= flOnePerPage;
    }
    std::string ClassName() const override { return "TvlStampView"; }
    void Draw(rtl::TCanvas &) override {}
};

// A designer window shown on a two-page report; the band chooser answers with bandChoice, and
// every other dialog the insertion opens is counted and cancelled.
class InsertObjectsTest : public vl_test::DesignerFixture {
protected:
    // bandChoice -1 makes the band chooser cancel; any other dialog bumps editorRuns and is
    // cancelled.
    InsertObjectsTest() {
        runModal = [this](QDialog &dialog) {
            if (const auto answer = vl_test::AnswerBandChooser(dialog, bandChoice)) return *answer;
            ++editorRuns;
            return mrCancel;
        };
    }
    // The form goes first, then the lock is cleared, then every add-in row past addInCount_ is
    // deleted from the end.
    ~InsertObjectsTest() override {
        form_.reset();
        DesignLockFlags = 0;
        while (AddInObjects.Count() > addInCount_) AddInObjects.Delete(AddInObjects.Count() - 1);
    }

    // The report's two pages are made before the form opens on it; EditAfterInsert decides whether
    // a text object drawn with the mouse opens its editor at once.
    TvlDesignerForm &ShowDesigner(bool editAfterInsert = false) {
        MakeReport(2);
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        TvlDesignerPrefs prefs = form_->Prefs();
        prefs.EditAfterInsert = editAfterInsert;
        prefs.GridSize = 8;
        form_->ApplyDesignerOptions(prefs);
        return *form_;
    }

    // Presses an objects button as the mouse does, Shift held or not.
    void Press(const char *button, bool shift = false) { Click(form_->Button(button), shift); }
    // The click lands 5 px inside the button; Shift held marks the insert mode as sticky.
    static void Click(QWidget *target, bool shift = false) {
        vl_test::LeftClick(*target, QPoint(5, 5), shift ? Qt::ShiftModifier : Qt::NoModifier);
    }

    static TvlLayoutRect Bounds(const TvlView *view) {
        return {view->Left, view->Top, view->Width, view->Height};
    }

    std::unique_ptr<TvlDesignerForm> form_;
    int bandChoice = -1;
    int editorRuns = 0;
    // Taken as the fixture is built, before any test body registers its add-in row.
    int addInCount_ = AddInObjects.Count();
};

}  // namespace

TEST_F(InsertObjectsTest, EveryKindIsInsertedNamedSelectedAndUndoable) {
    TvlDesignerForm &form = ShowDesigner();
    // These last-used values are given to new objects: font size and frame width to the text
    // object, fill colour to every kind tested.
    LastFontSize = 14;
    LastFrameWidth = 3;
    LastFillColor = rtl::clYellow;
    bandChoice = btMasterData;
    const struct {
        const char *button;
        rtl::TRect rect;
        const char *name;
        TvlLayoutRect bounds;
    } cases[] = {
        {"OB2", {40, 30, 40, 30}, "Memo1", {40, 30, 96, 24}},
        {"OB4", {20, 200, 120, 260}, "Picture1", {20, 200, 100, 60}},
        // A band spans the sheet it is drawn across.
        {"OB3", {0, 100, 0, 100}, "MasterData1", {0, 100, form.CurPage()->Info.paperWidth_units, 24}},
        {"OB5", {200, 300, 300, 340}, "SubReport1", {200, 300, 100, 40}},
    };
    int count = 0;
    for (const auto &c : cases) {
        Press(c.button);
        ASSERT_EQ(form.InsertKind(), Tag(form.Button(c.button))) << c.button;
        TvlView *view = form.InsertObjectAt(c.rect);
        ASSERT_NE(view, nullptr) << c.button;
        ++count;
        EXPECT_EQ(view->Name, c.name);
        EXPECT_EQ(Bounds(view), c.bounds) << c.name;
        EXPECT_TRUE(form.Document().Selection().Contains(view));
        EXPECT_EQ(form.SelectedCount(), 1);
        // The insertion selects the new object, yet leaves no object designated as current.
        EXPECT_EQ(form.CurrentObject(), nullptr) << "no click designated " << c.name;
        EXPECT_EQ(view->FillColor, rtl::clYellow) << c.name;
        // Each insertion adds exactly one undo step, so the count follows the loop.
        EXPECT_EQ(form.UndoCount(), count);
        EXPECT_EQ(form.InsertKind(), kInsertSelect) << "back to select mode after " << c.name;
    }
    TvlPage *page = report_->Pages().Page(0);
    EXPECT_EQ(page->Count(), 4);
    auto *memo = dynamic_cast<TvlMemoView *>(page->FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Font.Size(), 14);
    EXPECT_EQ(memo->FrameWidth, 3.0f);
    // The subreport shows a new last page, whose tab carries its name.
    ASSERT_EQ(report_->Pages().Count(), 3);
    EXPECT_EQ(static_cast<TvlSubReportView *>(page->FindObject("SubReport1"))->PageIndex, 2);
    EXPECT_EQ(form.ComponentAs<QTabBar>("Tab1")->tabText(2).toStdString(), "SubReport1");
    EXPECT_TRUE(form.GetModified());

    form.UndoBClick();
    EXPECT_EQ(page->FindObject("SubReport1"), nullptr);
    EXPECT_EQ(page->Count(), 3);
}

TEST_F(InsertObjectsTest, ShiftAtThePressKeepsTheModeAndLinesStayInLineMode) {
    TvlDesignerForm &form = ShowDesigner();
    Press("OB2", true);
    // Shift at the press keeps text mode, so two objects are drawn without pressing again, and the
    // second is named Memo2.
    EXPECT_TRUE(form.StickyInsert);
    ASSERT_NE(form.InsertObjectAt({10, 10, 10, 10}), nullptr);
    ASSERT_NE(form.InsertObjectAt({10, 50, 10, 50}), nullptr);
    EXPECT_EQ(form.InsertKind(), kInsertText);
    EXPECT_EQ(report_->Pages().Page(0)->FindObject("Memo2")->Top, 50);
    // Pressing OB1 ends sticky mode and goes back to selecting.
    Press("OB1");
    EXPECT_FALSE(form.StickyInsert);
    EXPECT_EQ(form.InsertKind(), kInsertSelect);

    Press("OB6");
    EXPECT_FALSE(form.StickyInsert);
    LastLineWidth = 2;
    // The line is drawn from x 200 back to x 120, which gives left 120 and width 80; its bounds
    // are 120,100,80,10 and its width is LastLineWidth.
    TvlView *line = form.InsertLineAt({200, 100, 120, 90});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Name, "Line1");
    EXPECT_EQ(Bounds(line), (TvlLayoutRect{120, 100, 80, 10}));
    EXPECT_EQ(line->FrameWidth, 2.0f);
    EXPECT_EQ(form.InsertKind(), kInsertLine);
    // Line mode stays on after a line even without Shift, but a click with no extent draws
    // nothing.
    EXPECT_EQ(form.InsertLineAt({50, 50, 50, 50}), nullptr) << "a click draws no line";
    // Two text objects and one line.
    EXPECT_EQ(form.UndoCount(), 3);
}

TEST_F(InsertObjectsTest, LockCancelAndOnePerPageInsertNothing) {
    // The window makes an objects button for the registered add-in row.
    TvlAddInObjectInfo row;
    row.ClassName = "TvlStampView";
    row.Create = [] { return new StampView; };
    AddInObjects.Add(row);
    // The add-in's kind is kInsertAddInBase plus its row's index, the last in AddInObjects.
    const int stampKind = kInsertAddInBase + AddInObjects.Count() - 1;
    TvlDesignerForm &form = ShowDesigner();
    TvlPage *page = report_->Pages().Page(0);

    // Under dlInsertObjects all three insertion paths return null and the mode falls back to
    // select.
    DesignLockFlags = dlInsertObjects;
    Press("OB2");
    EXPECT_EQ(form.InsertObjectAt({0, 0, 50, 50}), nullptr);
    EXPECT_EQ(form.InsertLineAt({0, 0, 50, 50}), nullptr);
    EXPECT_EQ(form.InsertObjectAt({0, 0, 0, 0}, "Table1.Name"), nullptr);
    EXPECT_EQ(form.InsertKind(), kInsertSelect);
    DesignLockFlags = 0;

    // With -1 the band chooser is cancelled: nothing is placed and nothing is recorded.
    bandChoice = -1;
    Press("OB3");
    EXPECT_EQ(form.InsertObjectAt({0, 0, 0, 0}), nullptr);
    EXPECT_EQ(page->Count(), 0);
    EXPECT_EQ(form.UndoCount(), 0);

    TvlTBButton *stampButton = nullptr;
    // The stamp button is found on toolbar 4 by its tag and shown, so the simulated click reaches
    // it.
    for (QObject *child : form.ToolBar(4)->children())
        if (auto *button = dynamic_cast<TvlTBButton *>(child); button != nullptr && Tag(button) == stampKind)
            stampButton = button;
    ASSERT_NE(stampButton, nullptr);
    stampButton->setVisible(true);
    Click(stampButton);
    ASSERT_EQ(form.InsertKind(), stampKind);
    TvlView *first = form.InsertObjectAt({10, 10, 60, 40});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Stamp1");
    EXPECT_EQ(first->FrameWidth, 1.0f) << "add-ins keep their own frame width";
    Click(stampButton);
    // The second stamp on the same page is refused with the single error message below, and the
    // page keeps one object.
    EXPECT_EQ(form.InsertObjectAt({100, 10, 160, 40}), nullptr);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0], "Error: You can't place two or more TvlStampView objects on one page.");
    EXPECT_EQ(page->Count(), 1);
}

TEST_F(InsertObjectsTest, ADroppedFieldBecomesATextObjectWithoutItsEditor) {
    TvlDesignerForm &form = ShowDesigner(true);
    // A field name passed as the third argument makes a text object whose text is the bracketed
    // field, 96 by 20 in size.
    TvlView *field = form.InsertObjectAt({36, 20, 36, 20}, "Customers.\"Name\"");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->TypeCode, otText);
    EXPECT_EQ(field->Memo.Text(), "[Customers.\"Name\"]\r\n");
    EXPECT_EQ(Bounds(field), (TvlLayoutRect{36, 20, 96, 20}));
    EXPECT_TRUE(form.Document().Selection().Contains(field));
    EXPECT_EQ(form.InsertKind(), kInsertSelect);
    // The dropped field opens no editor even with EditAfterInsert on, while a text object drawn
    // after pressing OB2 does.
    EXPECT_EQ(editorRuns, 0);
    // The same text object drawn with the mouse opens its editor.
    Press("OB2");
    ASSERT_NE(form.InsertObjectAt({36, 80, 36, 80}), nullptr);
    EXPECT_EQ(editorRuns, 1);
}

TEST_F(InsertObjectsTest, BandsAreNamedAfterTheirType) {
    TvlDesignerForm &form = ShowDesigner();
    const char *const expected[] = {
        "ReportTitle1",     "ReportSummary1", "PageHeader1",      "PageFooter1",  "MasterHeader1",
        "MasterData1",      "MasterFooter1",  "DetailHeader1",    "DetailData1",  "DetailFooter1",
        "SubdetailHeader1", "SubdetailData1", "SubdetailFooter1", "Overlay1",     "ColumnHeader1",
        "ColumnFooter1",    "GroupHeader1",   "GroupFooter1",     "CrossHeader1", "CrossData1",
        "CrossFooter1",     "Child1",
    };
    static_assert(std::size(expected) == 22);
    // The base name of each of the 22 band types, with 1 appended, matches the list above.
    for (int type = 0; type < 22; ++type) {
        EXPECT_EQ(BandBaseName(BandName(type)) + "1", expected[type]) << type;
    }
    // Inserted, a type that may repeat counts on.
    bandChoice = btGroupHeader;
    // Group headers may repeat, so the second is numbered 2.
    for (const char *name : {"GroupHeader1", "GroupHeader2"}) {
        Press("OB3");
        TvlView *band = form.InsertObjectAt({0, 40, 0, 40});
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->Name, name);
        EXPECT_EQ(static_cast<TvlBandView *>(band)->BandType(), btGroupHeader);
    }
    // A cross band as wide as the canvas would cover the page: it is made narrow.
    bandChoice = btCrossData;
    Press("OB3");
    TvlView *cross = form.InsertObjectAt({0, 200, 0, 200});
    ASSERT_NE(cross, nullptr);
    // A cross band is given kNarrowCrossBandWidth_px rather than the full width a band otherwise
    // takes.
    EXPECT_EQ(cross->Width, kNarrowCrossBandWidth_px);
}

TEST_F(InsertObjectsTest, InsertedObjectsSurviveSaveNewAndOpen) {
    vl_test::TemplateFolder folder("insert_round");
    const std::string file = folder.File("inserted.vlf");
    // Both file dialogs return the same file with type index 1, so the save writes and the open
    // reads back the same file.
    DesignerDialogs().SaveFile = [&](QWidget *, TvlFileDialogRequest &request) {
        request.TypeIndex = 1;
        return file;
    };
    DesignerDialogs().OpenFile = [&](QWidget *, TvlFileDialogRequest &request) {
        request.TypeIndex = 1;
        return file;
    };
    TvlDesignerForm &form = ShowDesigner();
    // FileBtn1Click starts a new, empty report; N20Click saves; FileBtn2Click opens the file.
    form.FileBtn1Click();
    ASSERT_EQ(report_->Pages().Page(0)->Count(), 0);
    bandChoice = btPageHeader;
    Press("OB3");
    ASSERT_NE(form.InsertObjectAt({0, 8, 0, 8}), nullptr);
    Press("OB2");
    TvlView *text = form.InsertObjectAt({40, 16, 200, 40});
    ASSERT_NE(text, nullptr);
    text->Memo.Add("Dear customer");
    form.N20Click();
    ASSERT_TRUE(form.CommandSucceeded);

    form.FileBtn1Click();
    ASSERT_EQ(report_->Pages().Page(0)->Count(), 0);
    form.FileBtn2Click();
    ASSERT_EQ(form.DocumentName(), file);
    const TvlPage *page = report_->Pages().Page(0);
    ASSERT_EQ(page->Count(), 2);
    const TvlView *band = page->FindObject("PageHeader1");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(static_cast<const TvlBandView *>(band)->BandType(), btPageHeader);
    EXPECT_EQ(band->Top, 8);
    const TvlView *memo = page->FindObject("Memo1");
    ASSERT_NE(memo, nullptr);
    // The text object was drawn from 40,16 to 200,40, so it comes back 160 wide and 24 high.
    EXPECT_EQ(Bounds(memo), (TvlLayoutRect{40, 16, 160, 24}));
    EXPECT_EQ(memo->Memo.Text(), "Dear customer\r\n");
}

// The editor of a new text object closes and the window manager hands the activation to a
// tool window: the keys must still reach the new selection.
TEST_F(InsertObjectsTest, AfterTheEditorOfANewTextDeleteRemovesIt) {
    TvlDesignerForm &form = ShowDesigner(true);
    int editorsClosed = 0;
    // While the editor is closing it activates the inspector and lets events run, as a window
    // manager handing activation to a tool window would.
    runModal = [&](QDialog &dialog) {
        if (dynamic_cast<TvlTextEditorBase *>(&dialog) == nullptr) return mrCancel;
        ++editorsClosed;
        form.Inspector()->activateWindow();
        QApplication::processEvents();
        return mrOk;
    };
    Press("OB2");
    TvlView *view = form.InsertObjectAt(rtl::TRect{40, 40, 40, 40});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(editorsClosed, 1);
    QApplication::processEvents();
    const int count = form.CurPage()->Count();

    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    // Focus must be back inside the designer window, or the Delete key would not remove the
    // selection.
    EXPECT_EQ(target->window(), &form);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(target, &del);
    EXPECT_EQ(form.CurPage()->Count(), count - 1);
    EXPECT_EQ(form.SelectedCount(), 0);
}

// The insertion and the editor that opens on the new object are two undo steps: the first undo
// leaves the object as it was inserted, the second takes it away; redo brings back each in turn.
TEST_F(InsertObjectsTest, AnObjectEditedAsItIsInsertedIsTwoUndoSteps) {
    TvlDesignerForm &form = ShowDesigner(true);
    // The editors' changes reach the designer that runs, as in the program.
    const vl_test::ActiveDesignerScope running(&form);
    runModal = [](QDialog &dialog) {
        if (auto *editor = dynamic_cast<TvlTextEditorBase *>(&dialog)) {
            editor->M1()->setPlainText("Dear customer");
            return mrOk;
        }
        return mrCancel;
    };
    TvlPage *page = report_->Pages().Page(0);
    Press("OB2");
    ASSERT_NE(form.InsertObjectAt({40, 40, 140, 80}), nullptr);
    // The insertion is one step and the editor's OK another, so the object first comes back with
    // empty text.
    ASSERT_EQ(form.UndoCount(), 2) << "the insertion, then the editor's OK";
    EXPECT_EQ(page->FindObject("Memo1")->Memo.Text(), "Dear customer\r\n");

    form.UndoBClick();
    ASSERT_NE(page->FindObject("Memo1"), nullptr) << "the first undo leaves the object";
    EXPECT_EQ(page->FindObject("Memo1")->Memo.Text(), "");
    EXPECT_EQ(form.UndoCount(), 1);
    form.UndoBClick();
    EXPECT_EQ(page->FindObject("Memo1"), nullptr) << "the second takes it away";
    EXPECT_EQ(form.UndoCount(), 0);

    form.RedoBClick();
    ASSERT_NE(page->FindObject("Memo1"), nullptr);
    EXPECT_EQ(page->FindObject("Memo1")->Memo.Text(), "");
    form.RedoBClick();
    EXPECT_EQ(page->FindObject("Memo1")->Memo.Text(), "Dear customer\r\n");
    EXPECT_EQ(form.UndoCount(), 2);

    // An editor left with Cancel changes nothing and records nothing.
    runModal = [](QDialog &) { return mrCancel; };
    Press("OB2");
    ASSERT_NE(form.InsertObjectAt({40, 140, 140, 180}), nullptr);
    // A cancelled editor adds no step: only the insertion is counted, for a total of 3.
    EXPECT_EQ(form.UndoCount(), 3) << "the insertion alone";
}
