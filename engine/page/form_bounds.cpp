#include "engine/page/form_bounds.h"

#include <algorithm>
#include <limits>

namespace vl {

namespace {

// Sums of two stored values need 33 bits: they are added in 64 and brought back into int.
int ToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// `start` moved so that `length` (no longer than the span) lies within the span.
int Inside(int64_t start, int64_t length, int64_t spanStart, int64_t spanLength) {
    return ToInt(std::clamp(start, spanStart, spanStart + spanLength - length));
}

}  // namespace

QPoint FormCentre(const TvlFormBounds &stored) {
    return {ToInt(int64_t{stored.Left_px} + stored.Width_px / 2),
            ToInt(int64_t{stored.Top_px} + stored.Height_px / 2)};
}

QRect ShownFormBounds(const TvlFormBounds &stored, const QRect &area) {
    const QRect within = area.isEmpty() ? QRect(0, 0, kNoScreenWidth_px, kNoScreenHeight_px) : area;
    const int width = std::clamp(stored.Width_px, 1, within.width());
    const int height = std::clamp(stored.Height_px, 1, within.height());
    return {Inside(stored.Left_px, width, within.left(), within.width()),
            Inside(stored.Top_px, height, within.top(), within.height()), width, height};
}

TvlFormBounds FormBoundsAfterUserChange(const TvlFormBounds &stored, const QRect &shown, const QRect &now) {
    TvlFormBounds result = stored;
    if (now.x() != shown.x()) result.Left_px = now.x();
    if (now.y() != shown.y()) result.Top_px = now.y();
    if (now.width() != shown.width()) result.Width_px = now.width();
    if (now.height() != shown.height()) result.Height_px = now.height();
    return result;
}

}  // namespace vl
