/*
 * Works out the page bounds to store after the user moves or resizes a dialog page's window,
 * comparing the shown rectangle with the current one axis by axis.
 */
#include "designer/window/dialog_page_bounds.h"

namespace vl {

TvlFormBounds FormBoundsAfterUserChange(const TvlFormBounds &stored, const QRect &shown, const QRect &now) {
    TvlFormBounds result = stored;
    const bool widthChanged = now.width() != shown.width();
    const bool heightChanged = now.height() != shown.height();
    if (widthChanged || now.x() != shown.x()) result.Left_px = now.x();
    if (heightChanged || now.y() != shown.y()) result.Top_px = now.y();
    if (widthChanged) result.Width_px = now.width();
    if (heightChanged) result.Height_px = now.height();
    return result;
}

}  // namespace vl
