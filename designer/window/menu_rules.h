#pragma once

#include <vector>

// The decisions behind the designer window's menus and small window handlers, apart from
// the widgets: whose own items the object popup shows, the help number of a control, the
// units a double click on the status bar switches to, and the page step of the mouse wheel.
namespace vl {

class TvlView;

// The object whose own items the object popup appends for the selected objects, top being
// the topmost of them; null for none. One object gives its own items. Several give those of
// top when all are of top's kind (text objects, or the same type code and, for add-in
// objects, the same class) and top is no band; a mixed selection gives none.
TvlView *PopupItemsSource(const std::vector<TvlView *> &selected, TvlView *top);

// The help number of a control: 430 + Tag on the objects toolbar, where every Tag above 4
// (the add-in object buttons) counts as 5; 400 + Tag elsewhere.
int DesignerHelpNumber(int tag, bool onObjectsToolbar);

// The units a double click on the status bar's units panel switches to: pixels, then
// millimetres, then inches, then pixels again.
int NextUnits(int units);

// A press left of this x on the status bar is one on the units panel.
inline constexpr int kUnitsPanelRight_px = 75;

// The page moves this far per wheel notch (120 eighths of a degree).
inline constexpr int kWheelStep_px = 8;
inline constexpr int kWheelNotch = 120;

// The pixels the page moves for a wheel turn of angleDelta, down for a negative turn; what is
// left of a notch (high-resolution wheels and touchpads send parts of one) stays in
// remainder for the next turn.
int WheelScroll_px(int angleDelta, int &remainder);

}  // namespace vl
