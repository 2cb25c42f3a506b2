#pragma once

#include <QRect>
#include <optional>

// The inspector and the DB fields window stand beside the page, one above the other, when
// they share a column: the fields window keeps its height, the inspector takes the rest of the
// page area's height.
namespace vl {

struct TvlToolWindowStack {
    QRect Inspector;
    QRect Fields;
    // The inspector is collapsed to its caption: it keeps its own height and only moves.
    bool InspectorCollapsed = false;

    friend bool operator==(const TvlToolWindowStack &, const TvlToolWindowStack &) = default;
};

// Screen rectangles in, screen rectangles out; nothing when the windows do not share a
// column (neither edge of the inspector lies within the fields window's width) or the
// inspector is hidden. A client height below 20 pixels means the inspector is collapsed.
std::optional<TvlToolWindowStack> StackToolWindowRects(const QRect &inspector, int inspectorClientHeight_px,
                                                       bool inspectorVisible, const QRect &fields,
                                                       const QRect &pageArea);

}  // namespace vl
