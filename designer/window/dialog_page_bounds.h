#pragma once

#include <QRect>

#include "preview/controls/placement.h"

// What the user's move or resize of a dialog page's window writes back into the page.
namespace vl {

// The stored bounds once the user has moved or resized the window shown for them from `shown`
// to `now`, both as pos() and size(). A move takes the window's new place and keeps the stored
// size, so a form larger than the screen keeps its size when it is only moved. A resize takes
// the window's size and its place on that axis: a window squeezed onto the screen stands away
// from its stored place, and shaped there, it is shown there again later rather than jumping
// back to the stored place. An axis the user left alone keeps its stored values.
TvlFormBounds FormBoundsAfterUserChange(const TvlFormBounds &stored, const QRect &shown, const QRect &now);

}  // namespace vl
