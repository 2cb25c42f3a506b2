/*
 * Drives the designer window with synthetic key presses and checks what each key does to the
 * objects, the selection, the undo count and the format controls. The fixture builds a page with
 * three text objects, opens a designer form over it and gives the page canvas the focus. Each test
 * then selects objects by name, sends keys through Key to whichever widget holds the focus, and
 * reads the objects back by name from the current page. The destructor drops the form before
 * clearing the global DesignLockFlags, so a move lock set by one test does not carry into the
 * next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/editing/object_insertion.h"
#include "designer/window/designer_form.h"
#include "designer/window/dialog_page_window.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// A designer window on a page with three text objects in a row: A (20, 20), B (100, 20) and
// Thin (20, 100), which has no width. The keys go to the focused widget as typed.
class KeyEditingTest : public vl_test::DesignerFixture {
protected:
    KeyEditingTest() {
        TvlPage *page = MakeReport().Pages().Page(0);
        Add(*page, "A", 20, 20, 40, 20);
        Add(*page, "B", 100, 20, 40, 20);
        Add(*page, "Thin", 20, 100, 0, 20);
        form_ = std::make_unique<TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        // The tool windows shown with the designer are activated as they come up: the keys
        // are typed in the designer once they are.
        QApplication::processEvents();
        QApplication::setActiveWindow(form_.get());
        // Focus processes the pending events after setFocus, so the focus has landed before the
        // first key is sent.
        Focus(form_->PageCanvas());
    }
    ~KeyEditingTest() override {
        // DesignLockFlags is a global; resetting it here undoes the dlMove a test may have set.
        form_.reset();
        DesignLockFlags = 0;
    }

    // Thin is added with w = 0 to test resizing at zero width. The view is moved into the page, so
    // the reference returned is to the object the page now holds.
    static TvlView &Add(TvlPage &page, const std::string &name, int x, int y, int w, int h) {
        auto view = NewReportObject(otText, {});
        view->Name = name;
        view->SetBounds(x, y, w, h);
        return *page.Add(std::move(view));
    }
    // The lookup runs on the current page each time, so it gives null once the object has been
    // deleted, as the Delete checks expect.
    TvlView *Object(const std::string &name) const { return form_->CurPage()->FindObject(name); }

    void Focus(QWidget *widget) {
        widget->setFocus();
        QApplication::processEvents();
    }
    // The key as typed: it goes to the focused widget (the canvas when none has the focus).
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form_->PageCanvas();
        Type(target, key, modifiers);
    }
    // sendEvent handles the press and release synchronously, so their effect is in place when the
    // next expectation runs.
    static void Type(QWidget *target, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &release);
    }

    std::unique_ptr<TvlDesignerForm> form_;
};

}  // namespace

TEST_F(KeyEditingTest, ArrowsMoveResizeAndWalkOnTheCanvas) {
    TvlDesignerForm &form = *form_;
    form.SelectByName("A");
    // With A alone selected, Ctrl+Right moves it one pixel (Left 20 to 21) and Shift+Down grows it
    // one pixel (Height 20 to 21).
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Object("A")->Left, 21);
    EXPECT_EQ(Object("A")->Height, 21);
    EXPECT_EQ(form.UndoCount(), 2) << "every key press is its own undo step";

    // A plain arrow walks to the nearest object on that side.
    Key(Qt::Key_Right);
    // From A, the nearest object to the right is B at x 100; the selection moves to B instead of
    // growing.
    EXPECT_TRUE(form_->Document().Selection().Contains(Object("B")));
    EXPECT_FALSE(form_->Document().Selection().Contains(Object("A")));
    EXPECT_EQ(form.CurrentObject(), nullptr) << "a walk designates no object";

    // Shift+arrow on an object of no width stops at 0.
    form.SelectByName("Thin");
    // Shrinking would take Width from 0 to -1; it is held at 0 and the left edge stays at 20, and
    // the second press does the same.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Object("Thin")->Width, 0);
    EXPECT_EQ(Object("Thin")->Left, 20);

    // Two objects selected: a plain arrow does nothing, Ctrl+arrow moves both.
    form.SelAllBClick();
    Key(Qt::Key_Left);
    EXPECT_EQ(Object("B")->Left, 100);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Object("B")->Left, 99);
    // A was at 21 after the first Ctrl+Right; the Ctrl+Left over the whole selection brings it
    // back to 20.
    EXPECT_EQ(Object("A")->Left, 20);
}

TEST_F(KeyEditingTest, AltArrowMovesUpToTheNeighbourInAnUndoStep) {
    TvlDesignerForm &form = *form_;
    form.SelectByName("B");
    form.SetModified(false);
    // B's left edge at 100 slides left until it meets A's right edge at 20 + 40 = 60. This is one
    // undo step that marks the report modified, and undoing it puts B back at 100.
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Object("B")->Left, 60);
    EXPECT_TRUE(form.GetModified());
    ASSERT_EQ(form.UndoCount(), 1);
    form.UndoBClick();
    EXPECT_EQ(Object("B")->Left, 100);

    // Touching already: no step.
    form.SelectByName("B");
    // Setting Left directly records no undo step, so B already touches A and the Alt+Left that
    // follows adds no step.
    Object("B")->Left = 60;
    const int steps = form.UndoCount();
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form.UndoCount(), steps);
    // A move lock keeps it where it is.
    Object("B")->Left = 100;
    // With dlMove set, Alt+Left leaves B at 100.
    DesignLockFlags = dlMove;
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Object("B")->Left, 100);
}

TEST_F(KeyEditingTest, TheFormatCombosKeepTheirKeys) {
    TvlDesignerForm &form = *form_;
    for (const char *combo : {"C3", "C4"}) {
        form.SelectByName("A");
        // The combo keeps the focus and hands the keys to its edit.
        auto *box = form.ComponentAs<QComboBox>(combo);
        QLineEdit *edit = box->lineEdit();
        edit->setText("12");
        // With the cursor before "12", Delete removes the 1 and leaves "2". The arrow keys after
        // it only move the cursor in the edit, so A keeps its place, size and selection.
        edit->setCursorPosition(0);
        Focus(box);
        ASSERT_EQ(QApplication::focusWidget(), box) << combo;
        Key(Qt::Key_Delete);
        EXPECT_EQ(edit->text(), "2") << combo;
        Key(Qt::Key_Right);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_NE(Object("A"), nullptr) << combo;
        EXPECT_EQ(Object("A")->Left, 20) << combo;
        EXPECT_EQ(Object("A")->Width, 40) << combo;
        EXPECT_TRUE(form_->Document().Selection().Contains(Object("A"))) << combo;
        EXPECT_EQ(form.UndoCount(), 0) << combo;
    }
    // On the canvas the same Delete deletes the selection without touching the clipboard, and
    // Shift+Delete cuts.
    Focus(form.PageCanvas());
    form.SelectByName("A");
    Key(Qt::Key_Delete);
    EXPECT_EQ(Object("A"), nullptr);
    EXPECT_TRUE(ObjectClipboard->empty());
    form.SelectByName("B");
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Object("B"), nullptr);
    EXPECT_EQ(ObjectClipboard->size(), 1u);
    // Shift+Insert pastes the one object that was cut, so B is found by name again.
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_NE(Object("B"), nullptr);
}

TEST_F(KeyEditingTest, EscEndsInsertModeAndClearsTheSelection) {
    TvlDesignerForm &form = *form_;
    form.SelectByName("A");
    // Pressing OB2 leaves selection mode for an insert mode, and StickyInsert is set by hand; Esc
    // must reset both and also empty the selection.
    TvlDesignerForm::PressButton(*form.Button("OB2"));
    form.StickyInsert = true;
    Key(Qt::Key_Escape);
    EXPECT_EQ(form.InsertKind(), kInsertSelect);
    EXPECT_FALSE(form.StickyInsert);
    EXPECT_EQ(form.SelectedCount(), 0);
    EXPECT_FALSE(form_->Document().Selection().Contains(Object("A")));
    EXPECT_TRUE(form.isVisible()) << "Esc never closes the window";
}

TEST_F(KeyEditingTest, TheDialogPagesClipboardKeys) {
    TvlDesignerForm &form = *form_;
    // PgB4Click adds a dialog page and makes it current; the keys below go to its window, which is
    // made the active window first.
    form.PgB4Click();
    TvlDialogPageWindow *window = form.DialogPageWindow();
    ASSERT_NE(window, nullptr);
    TvlPage *dialog = form.CurPage();
    Add(*dialog, "Label", 10, 10, 60, 20);
    form.SelectByName("Label");
    QApplication::setActiveWindow(window);
    const auto type = [&](Qt::Key key) {
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
        Type(target, key, Qt::ControlModifier);
    };

    type(Qt::Key_C);
    EXPECT_EQ(ObjectClipboard->size(), 1u);
    EXPECT_EQ(dialog->Count(), 1);
    // Copy leaves the label on the page. Cut then removes it, and the clipboard still holds one
    // object, so it is replaced and not added to.
    type(Qt::Key_X);
    EXPECT_EQ(dialog->Count(), 0);
    EXPECT_EQ(ObjectClipboard->size(), 1u);
    type(Qt::Key_V);
    ASSERT_EQ(dialog->Count(), 1);
    EXPECT_EQ(dialog->Object(0)->Name, "Label");
    form.SelectByName("Label");
    // Other is added after Label is selected, so only Ctrl+A can bring the count to 2.
    Add(*dialog, "Other", 10, 40, 60, 20);
    type(Qt::Key_A);
    EXPECT_EQ(form.SelectedCount(), 2);
}

TEST_F(KeyEditingTest, FormatKeysSetTheFormatControls) {
    TvlDesignerForm &form = *form_;
    form.SelectByName("A");
    // Ctrl+3 puts "3" into C4. Ctrl+B flips FnB1 and Ctrl+G flips the grid preference, each
    // checked against its value from before the key.
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form.ComponentAs<QComboBox>("C4")->currentText().toStdString(), "3");
    const bool bold = form.Button("FnB1")->Down();
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_NE(form.Button("FnB1")->Down(), bold);
    const bool grid = form.Prefs().GridShow;
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(form.Prefs().GridShow, grid);
    // Bold needs exactly one object.
    form.SelAllBClick();
    // The state is read after the select-all, so the check is only that Ctrl+B changes nothing.
    const bool shown = form.Button("FnB1")->Down();
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(form.Button("FnB1")->Down(), shown);
}
