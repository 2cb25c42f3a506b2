#pragma once

#include <QRect>

#include "preview/controls/placement.h"

// What the user's move or resize of a dialog page's window writes back into the page.
namespace vl {

// The stored bounds once the user has moved or resized the window shown for them from `shown`
// to `now`, both as pos() and size(): a side the user changed takes the window's value and the
// others keep the stored one, so a form larger than the screen keeps its size when it is only
// moved.
TvlFormBounds FormBoundsAfterUserChange(const TvlFormBounds &stored, const QRect &shown, const QRect &now);

}  // namespace vl
