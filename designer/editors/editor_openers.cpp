/*
 * Attaches a double-click handler to a widget tree through a single event filter. The filter is
 * parented to the widget, so it is freed together with it.
 */
#include "designer/editors/editor_openers.h"

#include <QEvent>
#include <QWidget>

namespace vl {

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // A double click runs the handler and is consumed, so the child under the mouse does not
        // also act on it; every other event passes on.
        if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void OnDoubleClick(QWidget &widget, std::function<void()> handler) {
    auto *filter = new DoubleClickFilter(&widget, std::move(handler));
    widget.installEventFilter(filter);
    // Only the children that exist at this call get the filter.
    for (QWidget *child : widget.findChildren<QWidget *>()) child->installEventFilter(filter);
}

}  // namespace vl
