#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace vl_test {

// A left click as the window system delivers one: a press and a release at the same point,
// sent straight to the widget (the tests do not link QtTest). Modifiers are held through both.
inline void LeftClick(QWidget &target, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(at);
    const QPointF global(target.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(&target, &release);
}

}  // namespace vl_test
