#include "designer/window/tool_window_stack.h"

#include <algorithm>

namespace vl {

namespace {

constexpr int kCollapsedClientHeight_px = 20;

// The least of the page area, in each direction, that the tool windows are placed beside.
constexpr int kMinPageRoomPx = 100;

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
    // A designer moved almost off the screen leaves no room beside its page: the windows then go
    // to the top left of the screen, where the user can reach them.
    QRect onScreen = pageArea.intersected(available);
    if (onScreen.width() < kMinPageRoomPx || onScreen.height() < kMinPageRoomPx) onScreen = available;
    const QRect area =
        onScreen.adjusted(kToolWindowGapPx, kToolWindowGapPx, -kToolWindowGapPx, -kToolWindowGapPx);
    const int room = std::max(0, area.height() - kToolWindowGapPx);
    int fieldsHeight = fields.height();
    int inspectorHeight = inspector.height();
    if (inspectorHeight + fieldsHeight > room) {
        fieldsHeight = std::min(fieldsHeight, std::max(room / 3, room - inspectorHeight));
        inspectorHeight = std::min(inspectorHeight, room - fieldsHeight);
    }
    // A window is given the room there is, but never less than a pixel a side: one of no size
    // could neither be seen nor grabbed.
    const auto fit = [](int wanted_px, int room_px) {
        return wanted_px > 0 ? std::clamp(room_px, 1, wanted_px) : 0;
    };
    TvlToolWindowPlaces places;
    places.Inspector = QRect(area.left(), area.top(), fit(inspector.width(), area.width()),
                             fit(inspector.height(), inspectorHeight));
    places.Fields = QRect(area.left(), places.Inspector.bottom() + 1 + kToolWindowGapPx,
                          fit(fields.width(), area.width()), fit(fields.height(), fieldsHeight));
    return places;
}

}  // namespace vl
