/*
 * Tests how toolbars dock into edge docks, stack in rows, turn on a side dock, float when dragged
 * past a dock's head, and dock back from their floating window. The fixture gives each test a
 * 600x400 form with a one-pixel top dock and a one-pixel left dock. Toolbars are built as children
 * of the form and are then docked, dragged or floated through their own calls. The tests check the
 * resulting sizes, positions and parents, and also check which object frees which when a toolbar
 * or its window is deleted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "preview/controls/dock.h"
#include "preview/controls/float_window.h"
#include "preview/controls/toolbar.h"
#include "preview/controls/toolbar_items.h"

using namespace vl;

namespace {

// A form with a dock on its top and left edges, laid out by hand as the tests need no
// layout manager.
class DockForm : public ::testing::Test {
protected:
    // Both docks start one pixel thick. The tests expect an empty dock to return to that
    // thickness, so an expected value of 1 means the dock has no rows.
    void SetUp() override {
        form.resize(600, 400);
        top = new TvlDock(TAlign::Top, &form);
        top->setGeometry(0, 0, 600, 1);
        left = new TvlDock(TAlign::Left, &form);
        left->setGeometry(0, 100, 1, 300);
    }

    // A toolbar with a grip, two buttons and a separator, fitted to them.
    TvlToolBar *NewToolBar(const char *name) {
        // Item positions only order the items; FitToContent then sizes the toolbar from them.
        auto *toolBar = new TvlToolBar(&form);
        toolBar->setObjectName(name);
        toolBar->SetCaption(name);
        auto *first = new TvlTBButton(toolBar);
        first->move(20, 0);
        auto *separator = new TvlTBSeparator(toolBar);
        separator->move(40, 0);
        auto *second = new TvlTBButton(toolBar);
        second->move(50, 0);
        toolBar->FitToContent();
        return toolBar;
    }

    QWidget form;
    TvlDock *top = nullptr;
    TvlDock *left = nullptr;
};

}  // namespace

TEST_F(DockForm, ToolbarsStackInRowsAndTheDockShrinksWhenOneGoes) {
    TvlToolBar *standard = NewToolBar("Standard");
    // A 22-pixel button and an 8-pixel separator match the sizes that AlignChildControls gives at
    // the end of this file. The 11 comes back when floating, where the window's client is 11
    // pixels narrower than the toolbar.
    EXPECT_EQ(standard->width(), 11 + 22 + 8 + 22 + 4);
    standard->DockTo(top, 0, 0);
    // One row makes the dock 27 high. The second row starts at y 26, so two rows give 26 + 27 =
    // 53.
    EXPECT_EQ(top->height(), 27);
    // The top dock reports side 1 here; the left dock reports 3 further down.
    EXPECT_EQ(standard->DockSide(), 1);

    TvlToolBar *text = NewToolBar("Text");
    text->DockAtEnd(top);
    EXPECT_EQ(top->height(), 53);
    EXPECT_EQ(text->pos(), QPoint(0, 26));

    delete standard;
    // The test calls ArrangeRows after each delete before it checks the dock, which then closes
    // the emptied row and moves the remaining toolbar up to y 0.
    top->ArrangeRows();
    EXPECT_EQ(top->height(), 27);
    EXPECT_EQ(text->pos(), QPoint(0, 0));

    delete text;
    top->ArrangeRows();
    EXPECT_EQ(top->height(), 1);
}

TEST_F(DockForm, DockingInASideDockTurnsTheToolbarAndItsItems) {
    TvlToolBar *toolBar = NewToolBar("Align");
    toolBar->DockTo(top, 0, 0);
    toolBar->DockAtEnd(left);
    EXPECT_EQ(toolBar->DockSide(), 3);
    // The 67-pixel width docked on top becomes the height, and 26 becomes the width, so the left
    // dock grows to 27.
    EXPECT_EQ(toolBar->size(), QSize(26, 67));
    EXPECT_EQ(left->width(), 27);
    EXPECT_EQ(top->height(), 1);  // the top dock lost its only row
    for (QObject *child : toolBar->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget != nullptr) {
            // Every child widget, the grip included, is expected to be aligned to the top, so the
            // items stack downward.
            EXPECT_EQ(GetAlign(widget), TAlign::Top);
        }
    }
    auto *late = new TvlTBButton(toolBar);  // a button added later turns with its toolbar
    EXPECT_EQ(GetAlign(late), TAlign::Top);
}

TEST_F(DockForm, DraggingPastTheHeadFloatsOnlyWhenAllowed) {
    TvlToolBar *toolBar = NewToolBar("Standard");
    toolBar->DockTo(top, 40, 0);

    toolBar->SetCanFloat(false);
    toolBar->ToolBarMouseDown({100, 10});
    // The toolbar was docked at x 40, so a move of -61 would put it at -21. Floating is off, so it
    // stops at the head, x 0.
    toolBar->ToolBarMouseMove({100 - 61, 10});  // 21 pixels before the head of the dock
    toolBar->ToolBarMouseUp();
    EXPECT_FALSE(toolBar->IsFloating());
    EXPECT_EQ(toolBar->pos(), QPoint(0, 0));

    toolBar->SetCanFloat(true);
    toolBar->ToolBarMouseDown({100, 10});
    // From x 0, a move of -21 again goes 21 pixels past the head. With floating allowed, the
    // toolbar leaves the dock.
    toolBar->ToolBarMouseMove({100 - 21, 10});
    EXPECT_TRUE(toolBar->IsFloating());
    ASSERT_NE(toolBar->FloatWindow(), nullptr);
    EXPECT_EQ(toolBar->FloatWindow()->ClientSize(), QSize(toolBar->width() - 11, toolBar->height()));
    EXPECT_EQ(top->height(), 1);
    // DragRelease ends the drag that the mouse-down started, so the window does not stay in a
    // drag.
    toolBar->FloatWindow()->DragRelease();
}

TEST_F(DockForm, FloatingWindowDocksOverADockItsOrientationAllows) {
    TvlToolBar *toolBar = NewToolBar("Standard");
    toolBar->DockTo(top, 0, 0);
    toolBar->FloatAt(300, 300);
    TvlFloatWindow *window = toolBar->FloatWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pos(), QPoint(300, 300));
    EXPECT_TRUE(toolBar->IsShown());

    toolBar->SetOrientation(TvlOrientation::toHorzOnly);
    // The point (0, 150) lies inside the left dock's geometry (0, 100, 1, 300). A horizontal-only
    // toolbar is refused there and stays floating.
    EXPECT_FALSE(toolBar->DockAtPoint(&form, QPoint(0, 150)));  // the left dock is refused
    EXPECT_TRUE(toolBar->IsFloating());

    // The point (30, 0) lies in the top dock, and its x becomes the toolbar's x.
    EXPECT_TRUE(toolBar->DockAtPoint(&form, QPoint(30, 0)));
    EXPECT_FALSE(toolBar->IsFloating());
    EXPECT_EQ(toolBar->parentWidget(), top);
    EXPECT_EQ(toolBar->FloatWindow(), nullptr);
    EXPECT_EQ(toolBar->x(), 30);
    toolBar->ToolBarMouseUp();
    // Flushing the deferred deletes lets the released window be destroyed while the test still
    // runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the released window goes
}

TEST_F(DockForm, ClosingTheFloatingWindowHidesTheToolbar) {
    TvlToolBar *toolBar = NewToolBar("Standard");
    toolBar->FloatAt(10, 10);
    ASSERT_NE(toolBar->FloatWindow(), nullptr);
    // Closing the window hides the toolbar rather than freeing it, so SetShown can bring the same
    // window back.
    toolBar->FloatWindow()->close();
    EXPECT_FALSE(toolBar->IsShown());
    toolBar->SetShown(true);
    EXPECT_TRUE(toolBar->FloatWindow()->isVisible());
    toolBar->FloatAt(50, 60);  // a second float only moves the window
    EXPECT_EQ(toolBar->FloatWindow()->pos(), QPoint(50, 60));
}

TEST_F(DockForm, DeletingAFloatingToolbarFreesItsWindow) {
    TvlToolBar *toolBar = NewToolBar("Standard");
    toolBar->FloatAt(10, 10);
    // QPointer turns null when its object is destroyed, which lets the test see the frees.
    QPointer<TvlFloatWindow> window = toolBar->FloatWindow();
    delete toolBar;
    EXPECT_TRUE(window.isNull());
    // And the other way round: the form frees the window, which frees the toolbar once.
    TvlToolBar *second = NewToolBar("Text");
    second->FloatAt(10, 10);
    QPointer<TvlToolBar> watched = second;
    // Deleting the window must free the toolbar with it, and free it only once.
    delete second->FloatWindow();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(DockForm, DraggingAcrossRowsOpensAndClosesARow) {
    TvlToolBar *standard = NewToolBar("Standard");
    standard->DockTo(top, 0, 0);
    TvlToolBar *text = NewToolBar("Text");
    text->DockTo(top, 100, 0);
    ASSERT_EQ(top->height(), 27);

    text->ToolBarMouseDown({200, 10});
    // A drag of 20 is below the 26-pixel row pitch, so the toolbar stays. A drag of 30 opens a
    // second row at y 26.
    text->ToolBarMouseMove({200, 10 + 20});  // less than a row: stays
    EXPECT_EQ(text->pos(), QPoint(100, 0));
    text->ToolBarMouseMove({200, 10 + 30});  // one row down: a new row opens
    EXPECT_EQ(text->pos(), QPoint(100, 26));
    EXPECT_EQ(top->height(), 53);
    // A move of -70 from x 100 gives x 30, which overlaps the standard toolbar in the top row. The
    // text toolbar is pushed to the standard toolbar's right edge, and the emptied second row
    // closes again.
    text->ToolBarMouseMove({130, 10});  // back up, onto the other toolbar: pushed beside it
    EXPECT_EQ(text->pos(), QPoint(standard->width(), 0));
    EXPECT_EQ(top->height(), 27);
    text->ToolBarMouseUp();
    EXPECT_FALSE(text->IsFloating());
}

TEST(AlignChildControls, LaysToolbarItemsOutOnAPlainPanel) {
    QWidget panel;
    panel.resize(200, 26);
    auto *first = new TvlTBButton(&panel);
    auto *separator = new TvlTBSeparator(&panel);
    separator->move(30, 0);
    auto *second = new TvlTBButton(&panel);
    second->move(40, 0);
    auto *hidden = new TvlTBButton(&panel);
    hidden->hide();
    // Visible items are packed left to right in x order and take the panel's full height. The gaps
    // set by move are closed: the separator moves from 30 to 22 and the second button from 40 to
    // 30.
    AlignChildControls(&panel);
    EXPECT_EQ(first->geometry(), QRect(0, 0, 22, 26));
    EXPECT_EQ(separator->geometry(), QRect(22, 0, 8, 26));
    EXPECT_EQ(second->geometry(), QRect(30, 0, 22, 26));
}
