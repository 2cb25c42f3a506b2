#pragma once

namespace vl {

// Gives the program the look of the desktop its templates were made on: Qt's Windows style with
// its own palette (the grey 3D face). Under a plain X session Qt's default, Fusion with the
// light default palette, draws a scroll-bar thumb barely lighter than its track (#f7f7f7 on
// #e6e6e6); the Windows style frames the thumb in a raised 3D edge over a dithered track and
// embosses the text of disabled buttons, so thumbs and disabled buttons are told apart at a glance.
void ApplyProgramStyle();

}  // namespace vl
