#pragma once

#include <QString>

// Some window managers cut a title that does not fit beside their buttons ("Propertie...
// VellPDF" under openbox) rather than widen the window: a window with a long title is made
// wide enough for it.
namespace vl {

// The width of `title` as title bars draw it, in a bold face of the system's title font.
int TitleTextWidthPx(const QString &title);

// The width a window needs for its title, `titleText_px` wide, to show in full beside the
// window manager's buttons, and never narrower than `width`.
int WidthForTitle(int titleText_px, int width);

}  // namespace vl
