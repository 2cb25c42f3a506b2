/*
 * Lays out children by edge alignment on one shrinking rectangle, rest: top, bottom, left and
 * right children each take a strip from it in that order, and client children get what remains.
 * The panel overload collects the panel's widget children and uses the panel's own rectangle.
 */
#include "preview/controls/align.h"

#include <algorithm>

namespace vl {

void AlignChildControls(const std::vector<QWidget *> &children, const QRect &client) {
    QRect rest = client;
    // Descending order puts the child nearest the bottom or right edge first, so it takes the
    // outermost strip.
    auto ofAlign = [&](TAlign align, bool byX, bool descending) {
        std::vector<QWidget *> list;
        for (QWidget *child : children)
            if (!child->isHidden() && !child->isWindow() && GetAlign(child) == align) list.push_back(child);
        std::stable_sort(list.begin(), list.end(), [&](QWidget *a, QWidget *b) {
            const int pa = byX ? a->x() : a->y();
            const int pb = byX ? b->x() : b->y();
            return descending ? pa > pb : pa < pb;
        });
        return list;
    };
    for (QWidget *child : ofAlign(TAlign::Top, false, false)) {
        child->setGeometry(rest.left(), rest.top(), rest.width(), child->height());
        rest.setTop(rest.top() + child->height());
    }
    for (QWidget *child : ofAlign(TAlign::Bottom, false, true)) {
        // QRect::bottom() is top + height - 1, hence the + 1: with rest spanning y 0..99, a
        // 20-pixel child goes to y 80 and rest then ends at 79.
        child->setGeometry(rest.left(), rest.bottom() + 1 - child->height(), rest.width(), child->height());
        rest.setBottom(rest.bottom() - child->height());
    }
    for (QWidget *child : ofAlign(TAlign::Left, true, false)) {
        child->setGeometry(rest.left(), rest.top(), child->width(), rest.height());
        rest.setLeft(rest.left() + child->width());
    }
    for (QWidget *child : ofAlign(TAlign::Right, true, true)) {
        child->setGeometry(rest.right() + 1 - child->width(), rest.top(), child->width(), rest.height());
        rest.setRight(rest.right() - child->width());
    }
    // Each client child gets the same remaining rectangle, so several of them overlap.
    for (QWidget *child : ofAlign(TAlign::Client, true, false)) child->setGeometry(rest);
}

void AlignChildControls(QWidget *panel) {
    std::vector<QWidget *> children;
    for (QObject *object : panel->children()) {
        if (auto *child = qobject_cast<QWidget *>(object)) children.push_back(child);
    }
    AlignChildControls(children, panel->rect());
}

}  // namespace vl
