#include "preview/services/control_utils.h"

#include <QLabel>
#include <QPalette>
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
        const bool hasChildControls =
            std::any_of(child->children().cbegin(), child->children().cend(), [](const QObject *object) {
                const auto *widget = qobject_cast<const QWidget *>(object);
                return widget != nullptr && !widget->isWindow();
            });
        if (!hasChildControls) return child;
        if (QWidget *inner = ControlAtPoint(child, point - child->pos())) return inner;
    }
    return nullptr;
}

}  // namespace vl
