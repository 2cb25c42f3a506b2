#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "designer/canvas/designer_page.h"
#include "designer/document/design_document.h"
#include "designer/inspector/insp_form.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// The mouse editing wired into the designer window: mouse events as the window system
// delivers them, sent to its canvas (the tests do not link QtTest).
class MouseWindowTest : public vl_test::DesignerFixture {
protected:
    static void Send(QWidget &widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, modifiers);
        QApplication::sendEvent(&widget, &event);
    }
    static void Press(QWidget &widget, QPoint at) {
        Send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    static void MoveWithButton(QWidget &widget, QPoint at) {
        Send(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    static void Release(QWidget &widget, QPoint at) {
        Send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // A click, Shift held or not.
    static void Click(QWidget &widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        Send(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // A text object on the report's first page.
    static TvlView &AddMemo(TvlReport &report, const std::string &name, int left, int top, int width = 100,
                            int height = 20) {
        auto memo = std::make_unique<TvlMemoView>();
        memo->Name = name;
        memo->SetBounds(left, top, width, height);
        return *report.Pages().Page(0)->Add(std::move(memo));
    }
    // A text object Memo1 at 40,40, 100 x 20, on the report's first page.
    static TvlView *AddMemo1(TvlReport &report) { return &AddMemo(report, "Memo1", 40, 40); }
    // Press, release, double click and release, as a double click arrives.
    static void DoubleClick(QWidget &widget, QPoint at) {
        Press(widget, at);
        Release(widget, at);
        Send(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(widget, at);
    }
};

TEST_F(MouseWindowTest, DraggingAnObjectByAGridStepMovesItInOneUndoStep) {
    TvlReport &report = MakeReport(1);
    TvlView *view = AddMemo1(report);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    TvlDesignerPage &canvas = *form.PageCanvas();
    const int step = form.Prefs().GridSize;

    Press(canvas, QPoint(50, 50));
    EXPECT_EQ(form.SelectedCount(), 1);
    EXPECT_EQ(form.CurrentObject(), view);
    EXPECT_TRUE(canvas.ButtonDown());
    MoveWithButton(canvas, QPoint(50 + step, 50));
    MoveWithButton(canvas, QPoint(50 + step + 1, 50));
    Release(canvas, QPoint(50 + step + 1, 50));

    EXPECT_EQ(view->Left, 40 + step);
    EXPECT_EQ(view->Top, 40);
    EXPECT_TRUE(form.Document().Selection().Contains(view));
    EXPECT_FALSE(canvas.ButtonDown());
    EXPECT_EQ(form.UndoCount(), 1);
    EXPECT_TRUE(report.Modified);

    form.UndoBClick();
    EXPECT_EQ(report.Pages().Page(0)->Object(0)->Left, 40);
}

TEST_F(MouseWindowTest, ADragEndedWithoutItsReleaseClosesItsChange) {
    TvlReport &report = MakeReport(1);
    TvlView *view = AddMemo1(report);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    TvlDesignerPage &canvas = *form.PageCanvas();
    const int step = form.Prefs().GridSize;
    std::vector<TvlChangeNotice> notices;
    form.Document().Listen([&notices](const TvlChangeNotice &notice) { notices.push_back(notice); });

    Press(canvas, QPoint(50, 50));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Parts, chSelection) << "the click selects Memo1";
    notices.clear();
    MoveWithButton(canvas, QPoint(50 + step, 50));
    EXPECT_TRUE(notices.empty()) << "the change is told when the drag ends";
    // The release goes to another window.
    form.MouseCaptureLost();
    EXPECT_FALSE(canvas.ButtonDown());
    EXPECT_FALSE(form.Document().InChange());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].Has(chObjects) && notices[0].Has(chHistory) && notices[0].HasRegion);
    EXPECT_TRUE(notices[0].Region.contains(QRect(40, 40, 100, 20)));
    EXPECT_TRUE(notices[0].Region.contains(QRect(40 + step, 40, 100, 20)));
    EXPECT_EQ(form.UndoCount(), 1);
    EXPECT_TRUE(report.Modified);

    // The next edit is a change of its own, told at once.
    form.NudgeSelection(step, 0, false);
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(form.UndoCount(), 2);
    EXPECT_EQ(view->Left, 40 + 2 * step);
}

TEST_F(MouseWindowTest, ACommandWhileTheButtonIsDownIsAStepAfterTheDragSoFar) {
    TvlReport &report = MakeReport(1);
    // Undo finds the objects by their run-time IDs.
    for (const int id : {1, 2}) AddMemo(report, "Memo" + std::to_string(id), 40, id * 80 - 40).ID = id;
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    TvlDesignerPage &canvas = *form.PageCanvas();
    const int step = form.Prefs().GridSize;
    TvlPage &page = *report.Pages().Page(0);

    Press(canvas, QPoint(50, 50));
    MoveWithButton(canvas, QPoint(50 + step, 50));
    form.DeleteSelection();
    Release(canvas, QPoint(50 + step, 50));
    EXPECT_FALSE(form.Document().InChange());
    ASSERT_EQ(page.Count(), 1);
    EXPECT_EQ(form.UndoCount(), 2);

    form.UndoBClick();
    ASSERT_EQ(page.Count(), 2);
    EXPECT_EQ(page.FindObject("Memo1")->Left, 40 + step) << "the delete put back what the drag left";
    form.UndoBClick();
    EXPECT_EQ(page.FindObject("Memo1")->Left, 40);
}

TEST_F(MouseWindowTest, DoubleClickOnAnEmptyReportPageOpensThePageOptions) {
    MakeReport(1);
    std::vector<std::string> opened;
    runModal = [&opened](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
        return mrCancel;
    };
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    DoubleClick(*form.PageCanvas(), QPoint(60, 60));
    EXPECT_EQ(opened, std::vector<std::string>{"TvlPgoptForm"});
    EXPECT_FALSE(form.PageCanvas()->ButtonDown());
}

// A rubber band designates no object, so "Align left edges" lines the objects up on the
// topmost selected one. A band that grazed the stamp box at the right used to make the stamp,
// the object with the greatest right edge, the reference, and sent the address blocks to it.
TEST_F(MouseWindowTest, ARubberBandAlignsOnTheTopmostSelectedObject) {
    TvlReport &report = MakeReport(1);
    TvlPage &page = *report.Pages().Page(0);
    const struct {
        const char *name;
        int left, top, width, height;
    } objects[] = {
        {"Stamp", 300, 20, 60, 60}, {"Address1", 40, 120, 200, 40}, {"Address2", 60, 180, 200, 40}};
    for (const auto &o : objects) AddMemo(report, o.name, o.left, o.top, o.width, o.height);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    TvlDesignerPage &canvas = *form.PageCanvas();

    Press(canvas, QPoint(30, 70));
    MoveWithButton(canvas, QPoint(310, 230));
    Release(canvas, QPoint(310, 230));
    ASSERT_EQ(form.SelectedCount(), 3);
    EXPECT_EQ(form.CurrentObject(), nullptr);

    form.AlignSelection(1);
    for (const char *name : {"Stamp", "Address1", "Address2"})
        EXPECT_EQ(page.FindObject(name)->Left, 60) << name;
}

// The position box shows the scale of a multi-selection resized with the mouse against its
// bounds at the press, and 100 % again once the objects stand where the resize left them.
TEST_F(MouseWindowTest, AProportionalResizeShowsItsScaleInThePositionBox) {
    TvlReport &report = MakeReport(1);
    TvlView *a = AddMemo1(report);
    TvlView *b = &AddMemo(report, "Memo2", 160, 40);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    TvlDesignerPage &canvas = *form.PageCanvas();
    form.Document().Select({a, b});
    EXPECT_EQ(form.PositionBox().Scale, "% 100,100");

    // The bounds run from (40, 40) to Memo2's bottom-right corner, which carries the handle.
    Send(canvas, QEvent::MouseMove, QPoint(260, 60), Qt::NoButton, Qt::NoButton);
    Press(canvas, QPoint(260, 60));
    MoveWithButton(canvas, QPoint(480, 80));
    EXPECT_EQ(form.PositionBox().Scale, "% 200,200");
    Release(canvas, QPoint(480, 80));
    EXPECT_EQ(b->Left + b->Width, 480);
    EXPECT_EQ(a->Width, 200);
    EXPECT_EQ(form.PositionBox().Scale, "% 100,100");
    EXPECT_EQ(form.UndoCount(), 1);
}

// Only a click designates the current object, the reference of the alignment; every other way of
// selecting leaves none, and "Align tops" then takes the topmost selected object. A at top 40,
// B at 100 and C at 160, in that page order.
TEST_F(MouseWindowTest, OnlyAClickMakesTheObjectAlignmentGoesBy) {
    const struct {
        const char *what;
        std::function<void(TvlDesignerForm &)> select;
        const char *current;  // empty: none
        int alignedTop;       // -1: fewer than two objects selected
    } rows[] = {
        {"a click, then a Shift-click",
         [](TvlDesignerForm &form) {
             Click(*form.PageCanvas(), QPoint(50, 50));
             Click(*form.PageCanvas(), QPoint(210, 110), Qt::ShiftModifier);
         },
         "A", 40},
        {"a Shift-click into an empty selection",
         [](TvlDesignerForm &form) { Click(*form.PageCanvas(), QPoint(210, 110), Qt::ShiftModifier); }, "B",
         -1},
        {"a click on the one object a rubber band selected",
         [](TvlDesignerForm &form) {
             Press(*form.PageCanvas(), QPoint(190, 90));
             MoveWithButton(*form.PageCanvas(), QPoint(205, 105));
             Release(*form.PageCanvas(), QPoint(205, 105));
             ASSERT_EQ(form.SelectedCount(), 1);
             Click(*form.PageCanvas(), QPoint(210, 110));
         },
         "B", -1},
        {"a rubber band",
         [](TvlDesignerForm &form) {
             Press(*form.PageCanvas(), QPoint(30, 30));
             MoveWithButton(*form.PageCanvas(), QPoint(320, 190));
             Release(*form.PageCanvas(), QPoint(320, 190));
         },
         "", 160},
        {"select all", [](TvlDesignerForm &form) { form.SelAllBClick(); }, "", 160},
        {"select all after a click keeps the clicked one",
         [](TvlDesignerForm &form) {
             Click(*form.PageCanvas(), QPoint(210, 110));
             form.SelAllBClick();
         },
         "B", 100},
        {"selected by name, then a Shift-click",
         [](TvlDesignerForm &form) {
             form.SelectByName("A");
             Click(*form.PageCanvas(), QPoint(70, 170), Qt::ShiftModifier);
         },
         "", 160},
        {"an arrow-key walk, then a Shift-click",
         [](TvlDesignerForm &form) {
             Click(*form.PageCanvas(), QPoint(50, 50));
             form.FormKeyDown(Qt::Key_Down, Qt::NoModifier);
             ASSERT_EQ(form.SelectedObjects(), std::vector<TvlView *>{form.CurPage()->FindObject("B")});
             Click(*form.PageCanvas(), QPoint(50, 50), Qt::ShiftModifier);
         },
         "", 100},
        {"a paste of one object",
         [](TvlDesignerForm &form) {
             Click(*form.PageCanvas(), QPoint(50, 50));
             form.CopyBClick();
             form.PstBClick();
         },
         "", -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        TvlReport &report = MakeReport(1);
        const struct {
            const char *name;
            int left, top;
        } objects[] = {{"A", 40, 40}, {"B", 200, 100}, {"C", 60, 160}};
        for (const auto &o : objects) AddMemo(report, o.name, o.left, o.top);
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        QApplication::processEvents();
        row.select(form);
        const TvlView *current = form.CurrentObject();
        EXPECT_EQ(current != nullptr ? current->Name : std::string(), row.current);
        if (row.alignedTop < 0) continue;
        form.AlignSelection(6);
        for (TvlView *view : form.SelectedObjects()) EXPECT_EQ(view->Top, row.alignedTop) << view->Name;
    }
}

// A new selection while the button is still down closes the drag's step first: what moved
// before it is one step, what moves after it another, and undo gives every object back.
TEST_F(MouseWindowTest, ASelectionChangeDuringADragEndsTheDragsStep) {
    TvlReport &report = MakeReport(1);
    TvlPage &page = *report.Pages().Page(0);
    for (const int id : {1, 2}) AddMemo(report, "Memo" + std::to_string(id), 40, id * 80 - 40).ID = id;
    for (const bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "an arrow key" : "select all");
        TvlDesignerForm form(vl::MasterReport, true);
        form.show();
        QApplication::processEvents();
        TvlDesignerPage &canvas = *form.PageCanvas();
        const int step = form.Prefs().GridSize;
        TvlView &memo1 = *page.FindObject("Memo1");
        TvlView &memo2 = *page.FindObject("Memo2");
        const int left1 = memo1.Left;
        const int left2 = memo2.Left;

        Press(canvas, QPoint(left1 + 10, 50));
        MoveWithButton(canvas, QPoint(left1 + 10 + step, 50));
        if (walk)
            form.FormKeyDown(Qt::Key_Down, Qt::NoModifier);  // Memo2 alone selected
        else
            form.SelAllBClick();
        EXPECT_EQ(form.UndoCount(), 1) << "the drag so far is a step of its own";
        MoveWithButton(canvas, QPoint(left1 + 10 + 2 * step, 50));
        Release(canvas, QPoint(left1 + 10 + 2 * step, 50));
        EXPECT_FALSE(form.Document().InChange());
        EXPECT_EQ(form.UndoCount(), 2);

        form.UndoBClick();
        form.UndoBClick();
        EXPECT_EQ(page.FindObject("Memo1")->Left, left1);
        EXPECT_EQ(page.FindObject("Memo2")->Left, left2);
        EXPECT_EQ(form.UndoCount(), 0);
    }
}

// A click shows the selection's state once: the inspector is refilled one time, by the
// document's notice of the new selection.
TEST_F(MouseWindowTest, AClickRefillsTheInspectorOnce) {
    TvlReport &report = MakeReport(1);
    AddMemo1(report);
    TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    ASSERT_NE(form.InspForm(), nullptr);
    const int before = form.InspForm()->ContentsShown();
    Click(*form.PageCanvas(), QPoint(50, 50));
    EXPECT_EQ(form.SelectedCount(), 1);
    EXPECT_EQ(form.InspForm()->ContentsShown() - before, 1);
}

}  // namespace
