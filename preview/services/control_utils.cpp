#include "preview/services/control_utils.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "platform/graphics/colors.h"

namespace vl {

namespace {

// The colour is set in every colour group, so the disabled look is ours and not the style's.
void SetRoleColor(QWidget &widget, QPalette::ColorRole role, rtl::TColor color) {
    QPalette palette = widget.palette();
    palette.setColor(role, rtl::ColorToQColor(color));
    widget.setPalette(palette);
}

// Qt has no mark for widgets that hold controls placed by a form's author, as opposed to
// composite widgets built of inner parts (a spin box's edit, a combo's button). Plain widgets,
// frames and the standard containers hold controls; a widget may also say so through the
// property kAcceptsControlsProperty.
bool AcceptsChildControls(const QWidget &widget) {
    const QMetaObject *type = widget.metaObject();
    if (type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject) return true;
    if (qobject_cast<const QGroupBox *>(&widget) || qobject_cast<const QTabWidget *>(&widget) ||
        qobject_cast<const QStackedWidget *>(&widget) || qobject_cast<const QScrollArea *>(&widget) ||
        qobject_cast<const QSplitter *>(&widget))
        return true;
    return widget.property(kAcceptsControlsProperty).toBool();
}

bool HasChildControls(const QWidget &widget) {
    const QObjectList &children = widget.children();
    return std::any_of(children.cbegin(), children.cend(), [](const QObject *object) {
        const auto *child = qobject_cast<const QWidget *>(object);
        return child != nullptr && !child->isWindow();
    });
}

}  // namespace

void EnableControlGroup(const std::vector<QWidget *> &controls, bool enable) {
    for (QWidget *control : controls) {
        if (control == nullptr) continue;
        if (qobject_cast<QLabel *>(control) != nullptr)
            SetRoleColor(*control, QPalette::WindowText, enable ? rtl::clWindowText : rtl::clGrayText);
        else
            SetRoleColor(*control, QPalette::Base, enable ? rtl::clWindow : rtl::clBtnFace);
        control->setEnabled(enable);
    }
}

QWidget *ControlAtPoint(QWidget *container, const QPoint &point) {
    if (container == nullptr) return nullptr;
    // The children list runs from the bottom of the stacking order to the top.
    const QObjectList &children = container->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (child == nullptr || child->isWindow() || !child->isVisibleTo(container)) continue;
        if (!child->geometry().contains(point)) continue;
        if (!AcceptsChildControls(*child) || !HasChildControls(*child)) return child;
        if (QWidget *inner = ControlAtPoint(child, point - child->pos())) return inner;
    }
    return nullptr;
}

}  // namespace vl
