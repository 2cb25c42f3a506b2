#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>

#include "designer/window/tool_window_raiser.h"

// The raiser puts the tool windows back over their window after a press into it, but never over
// a modal window that the press opened (a preview or an editor over the designer).
namespace {

using namespace vl;

void PressInto(QWidget &window) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

// Lets the event loop run until raised reaches count or a second has passed.
void WaitFor(const int &raised, int count) {
    for (int waited_ms = 0; raised < count && waited_ms < 1000; waited_ms += 10) QTest::qWait(10);
}

TEST(ToolWindowRaiser, RaisesAfterAPressUnlessAModalWindowOpenedOverTheWindow) {
    QDialog designer;
    designer.setWindowModality(Qt::ApplicationModal);
    designer.show();
    int raised = 0;
    new TvlToolWindowRaiser(designer, 1, [&raised] { ++raised; });

    PressInto(designer);
    WaitFor(raised, 1);
    EXPECT_EQ(raised, 1);

    QDialog preview(&designer);
    preview.setWindowModality(Qt::ApplicationModal);
    PressInto(designer);
    preview.show();
    QTest::qWait(50);
    EXPECT_EQ(raised, 1);

    preview.hide();
    PressInto(designer);
    WaitFor(raised, 2);
    EXPECT_EQ(raised, 2);
}

}  // namespace
