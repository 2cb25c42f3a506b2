#include "designer/window/tool_window_raiser.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace vl {

TvlToolWindowRaiser::TvlToolWindowRaiser(QWidget &window, int delay_ms, std::function<void()> raise)
    : QObject(&window), window_(window), raise_(std::move(raise)) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay_ms);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        if (raise_ && window_.isVisible()) raise_();
    });
    qApp->installEventFilter(this);
}

bool TvlToolWindowRaiser::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType()) return false;
    const auto *widget = static_cast<QWidget *>(watched);
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press && widget->window() == &window_) timer_.start();
    // A menu or drop-down of the window (a submenu belongs to its menu) that closes gives the
    // keyboard back to the window, and the window manager raises it then.
    if (type == QEvent::Hide && widget->isWindow() && widget->windowType() == Qt::Popup) {
        const QWidget *owner = widget->parentWidget();
        while (owner != nullptr && owner->windowType() == Qt::Popup) owner = owner->parentWidget();
        if (owner != nullptr && owner->window() == &window_) timer_.start();
    }
    return false;
}

}  // namespace vl
