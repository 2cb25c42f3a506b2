/*
 * Turns the flags a flat combo box's events set into its frame and button look, and computes the
 * pixel geometry of its list, arrow, edit and font sample. Look tests enabled first, so a disabled
 * box reads Disabled even while its list is open.
 */
#include "designer/controls/combo_state.h"

#include <algorithm>
#include <cmath>

namespace vl {

bool ComboState::IsActive() const {
    if (designMode_ || droppedDown_) return true;
    return editFocused_ || mouseInControl_;
}

ComboLook ComboState::Look() const {
    if (!enabled_) return {false, ComboButtonState::Disabled};
    if (!IsActive()) return {false, ComboButtonState::Flat};
    return {true, droppedDown_ ? ComboButtonState::Pressed : ComboButtonState::Hot};
}

// Example: 16 px items with a count of 8 and three items give 16 x 3 + 4 = 52; a count of 0 gives
// 16 + 4 = 20.
int ComboListHeight(int itemHeight_px, int dropDownCount, int itemCount) {
    if (dropDownCount > 0 && itemCount > 0) return itemHeight_px * std::min(dropDownCount, itemCount) + 4;
    return itemHeight_px + 4;
}

QPoint ComboArrowPosition(QSize box_px, int buttonWidth_px) {
    const int w = box_px.width();
    const int h = box_px.height();
    // Example: a 100 x 22 box with an 11 px button: 5.5 rounds to 6, so x = 6 + 100 - 11 - 4 = 91,
    // and y = 9 + 1 = 10.
    const int x = static_cast<int>(std::nearbyint(buttonWidth_px / 2.0)) + w - buttonWidth_px - 4;
    const int y = static_cast<int>(std::nearbyint((h - 4) / 2.0)) + 1;
    return {x, y};
}

QRect ComboEditRect(QSize box_px, int buttonWidth_px, int editOffset_px) {
    return {editOffset_px + 3, 3, box_px.width() - buttonWidth_px - editOffset_px - 7, box_px.height() - 6};
}

bool ComboListOpensUpward(int boxTopOnScreen_px, int fontPixels, int listHeight_px, int screenBottom_px) {
    // Example: top 700, a 16 px font and a 180 px list give 700 + 16 + 180 + 6 = 902, past a
    // bottom of 900, so the list opens upward.
    return boxTopOnScreen_px + fontPixels + listHeight_px + 6 > screenBottom_px;
}

QPoint FontPreviewPosition(const QRect &boxOnScreen, QSize preview_px, const QRect &screen,
                           bool opensUpward) {
    int x = boxOnScreen.x() + boxOnScreen.width();
    int y = boxOnScreen.y() + boxOnScreen.height();
    if (x + preview_px.width() > screen.x() + screen.width()) x = boxOnScreen.x() - preview_px.width() - 1;
    if (opensUpward) y = boxOnScreen.y() - preview_px.height();
    return {x, y};
}

}  // namespace vl
