#include "designer/window/dialog_page_bounds.h"

namespace vl {

TvlFormBounds FormBoundsAfterUserChange(const TvlFormBounds &stored, const QRect &shown, const QRect &now) {
    TvlFormBounds result = stored;
    if (now.x() != shown.x()) result.Left_px = now.x();
    if (now.y() != shown.y()) result.Top_px = now.y();
    if (now.width() != shown.width()) result.Width_px = now.width();
    if (now.height() != shown.height()) result.Height_px = now.height();
    return result;
}

}  // namespace vl
