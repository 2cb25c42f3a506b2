#include "designer/window/tool_window_stack.h"

#include <algorithm>

namespace vl {

namespace {

constexpr int kCollapsedClientHeight_px = 20;

bool Within(int x, const QRect &span) {
    return x >= span.left() && x <= span.right();
}

}  // namespace

std::optional<TvlToolWindowStack> StackToolWindowRects(const QRect &inspector, int inspectorClientHeight_px,
                                                       bool inspectorVisible, const QRect &fields,
                                                       const QRect &pageArea) {
    if (!inspectorVisible) return std::nullopt;
    if (!Within(inspector.left(), fields) && !Within(inspector.right(), fields)) return std::nullopt;
    const int top = pageArea.top();
    const int height = pageArea.height() - 2;
    const int fieldsHeight = fields.height();
    const bool collapsed = inspectorClientHeight_px < kCollapsedClientHeight_px;
    const int inspectorHeight = collapsed ? inspector.height() : height - fieldsHeight;

    TvlToolWindowStack stack;
    stack.InspectorCollapsed = collapsed;
    if (inspector.top() < fields.top()) {
        stack.Fields = QRect(fields.left(), top + height - fieldsHeight, fields.width(), fieldsHeight);
        stack.Inspector = QRect(inspector.left(), top, inspector.width(), inspectorHeight);
    } else {
        stack.Fields = QRect(fields.left(), top, fields.width(), fieldsHeight);
        stack.Inspector = QRect(inspector.left(), top + fieldsHeight, inspector.width(), inspectorHeight);
    }
    return stack;
}

TvlToolWindowPlaces DefaultToolWindowPlaces(const QRect &available, const QRect &pageArea,
                                            const QSize &inspector, const QSize &fields) {
    const QRect area = pageArea.intersected(available).adjusted(kToolWindowGapPx, kToolWindowGapPx,
                                                                -kToolWindowGapPx, -kToolWindowGapPx);
    const int room = std::max(0, area.height() - kToolWindowGapPx);
    int fieldsHeight = fields.height();
    int inspectorHeight = inspector.height();
    if (inspectorHeight + fieldsHeight > room) {
        fieldsHeight = std::min(fieldsHeight, std::max(room / 3, room - inspectorHeight));
        inspectorHeight = std::min(inspectorHeight, room - fieldsHeight);
    }
    TvlToolWindowPlaces places;
    places.Inspector = QRect(area.left(), area.top(), std::min(inspector.width(), std::max(0, area.width())),
                             std::max(0, inspectorHeight));
    places.Fields = QRect(area.left(), places.Inspector.bottom() + 1 + kToolWindowGapPx,
                          std::min(fields.width(), std::max(0, area.width())), std::max(0, fieldsHeight));
    return places;
}

}  // namespace vl
