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

// The places of tool windows the user never placed: one above the other at the top left of the
// page area (below the page tabs and the rulers, right of the toolbars on the left), a gap from
// its edges and from each other, so that neither covers the page tabs, a ruler, a toolbar or
// the other's title bar. A window keeps its size where the page area has room for it; on a
// small screen the fields window gives up height down to a third of the area, then the
// inspector. Where the page area lies (almost) off the screen, the screen's available area
// stands for it. Frame rectangles in screen coordinates: `inspector` and `fields` are the sizes
// of the windows with their frames (empty for a window not shown).
struct TvlToolWindowPlaces {
    QRect Inspector;
    QRect Fields;

    friend bool operator==(const TvlToolWindowPlaces &, const TvlToolWindowPlaces &) = default;
};

inline constexpr int kToolWindowGapPx = 8;

TvlToolWindowPlaces DefaultToolWindowPlaces(const QRect &available, const QRect &pageArea,
                                            const QSize &inspector, const QSize &fields);

}  // namespace vl
