/*
 * Decision rules for the designer's menus and input: which object's popup items serve a selection,
 * the help topic number for a command, the cycling of display units, and the conversion of wheel
 * turns into scroll pixels.
 */
#include "designer/window/menu_rules.h"

#include <algorithm>

#include "designer/settings/designer_prefs.h"
#include "engine/memo/memo_view.h"
#include "engine/view/view.h"

namespace vl {

namespace {

bool IsTextObject(const TvlView &view) {
    return dynamic_cast<const TvlMemoView *>(&view) != nullptr;
}

// All text objects count as one kind whatever their class. Other objects must share the type code,
// and add-ins must also share the class name.
bool SameKind(const TvlView &view, const TvlView &top) {
    if (IsTextObject(view) && IsTextObject(top)) return true;
    if (view.TypeCode != top.TypeCode) return false;
    return view.TypeCode != otAddIn || view.ClassName() == top.ClassName();
}

}  // namespace

TvlView *PopupItemsSource(const std::vector<TvlView *> &selected, TvlView *top) {
    if (top == nullptr || selected.empty()) return nullptr;
    if (selected.size() == 1) return selected.front();
    if (top->TypeCode == otBand) return nullptr;
    const bool allAlike = std::all_of(selected.begin(), selected.end(),
                                      [top](const TvlView *view) { return SameKind(*view, *top); });
    return allAlike ? top : nullptr;
}

int DesignerHelpNumber(int tag, bool onObjectsToolbar) {
    // Objects toolbar tags above 5 share one topic: tag 2 gives 432, and tag 9 gives 435.
    if (onObjectsToolbar) return 430 + std::min(tag, 5);
    return 400 + tag;
}

int NextUnits(int units) {
    switch (units) {
        case duPixels:
            return duMillimetres;
        case duMillimetres:
            return duInches;
        default:
            return duPixels;
    }
}

// The part of a turn below a full notch is carried in remainder to the next call. Integer division
// truncates toward zero, so the remainder keeps the sign of the unfinished turn.
int WheelScroll_px(int angleDelta, int &remainder) {
    const int eighths = remainder + angleDelta;
    const int notches = eighths / kWheelNotch;
    remainder = eighths - notches * kWheelNotch;
    // Turning the wheel away from the user (a positive turn) moves the page up.
    return -notches * kWheelStep_px;
}

}  // namespace vl
