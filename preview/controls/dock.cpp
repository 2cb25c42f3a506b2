/*
 * A dock panel that keeps its alignment on itself and starts 1 pixel thick across its edge.
 * ArrangeRows collects the non-window child widgets with their geometry and visibility and lets
 * ArrangeDockRows restack them. It then writes back the changed rectangles and takes the returned
 * place and thickness.
 */
#include "preview/controls/dock.h"

#include <QPainter>
#include <vector>

#include "preview/controls/dock_layout.h"
#include "preview/controls/glyph.h"

namespace vl {

TvlDock::TvlDock(TAlign align, QWidget *parent) : QWidget(parent) {
    SetAlign(this, align);
    if (IsHorizontalEdge(align)) {
        setFixedHeight(1);
    } else {
        setFixedWidth(1);
    }
}

void TvlDock::ArrangeRows() {
    std::vector<QWidget *> children;
    std::vector<DockItem> items;
    for (QObject *object : this->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child == nullptr || child->isWindow()) continue;
        children.push_back(child);
        items.push_back({child->geometry(), !child->isHidden()});
    }
    const QRect rect = ArrangeDockRows(Align(), rowSizePx_, geometry(), items, !children.empty());
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Items were pushed in the same order as children, so index i maps back; unchanged
        // rectangles are not set again.
        if (children[i]->geometry() != items[i].rect) children[i]->setGeometry(items[i].rect);
    }
    if (IsHorizontal()) {
        setFixedHeight(rect.height());
    } else {
        setFixedWidth(rect.width());
    }
    setGeometry(rect);
}

void TvlDock::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(GlyphColors::FromPalette().face));
}

}  // namespace vl
