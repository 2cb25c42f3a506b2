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
        if (raise_ && window_.isVisible() && !CoveredByModalWindow()) raise_();
    });
    qApp->installEventFilter(this);
}

// A modal window opened over the window since the press (a preview, an editor, a dialog) keeps
// the front: the tool windows stay where it put them.
bool TvlToolWindowRaiser::CoveredByModalWindow() const {
    const QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != &window_;
}

bool TvlToolWindowRaiser::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType()) return false;
    const auto *widget = static_cast<QWidget *>(watched);
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool key = type == QEvent::KeyRelease;
    const bool hidden = type == QEvent::Hide && widget->isWindow();
    if (!press && !key && !hidden) return false;
    // A menu or drop-down (a submenu belongs to its menu) counts as the window it opened from:
    // closing it gives the keyboard back to the window, and the window manager raises it then.
    const QWidget *owner = widget->window();
    while (owner != nullptr && owner->windowType() == Qt::Popup) owner = owner->parentWidget();
    if (owner != nullptr && owner->window() == &window_ && (!hidden || widget->windowType() == Qt::Popup))
        timer_.start();
    return false;
}

}  // namespace vl
