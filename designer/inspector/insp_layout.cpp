/*
 * Pixel arithmetic for the inspector's column split, current row, drop-down list and scrolling;
 * each function works only from its arguments and keeps no state.
 */
#include "designer/inspector/insp_layout.h"

#include <algorithm>

#include "designer/settings/designer_prefs.h"

namespace vl {

int SplitAfterDrag(int x, int splitX, int gridWidth) {
    if (x <= kMinSplitDragX) return splitX;
    // The result lies between kMinSplitDragX + 1 and gridWidth - kMinSplitPos, and the lower bound
    // wins when the grid is too narrow for both.
    return std::max(kMinSplitDragX + 1, std::min(x, gridWidth - kMinSplitPos));
}

int EffectiveSplit(int splitX, int gridWidth) {
    return std::max(1, std::min(splitX, gridWidth - kMinSplitPos));
}

bool OnSplit(int x, int splitX) {
    // With kSplitGrabPx 2, only the three pixels from splitX - 1 to splitX + 1 count.
    return splitX - kSplitGrabPx < x && x < splitX + kSplitGrabPx;
}

TvlInspBoxLayout LayOutRowBox(int rowCount, int rowPitch, int boxWidth, int boxHeight, int frameWidth,
                              int scrollBarWidth) {
    TvlInspBoxLayout layout;
    layout.ScrollBar = rowCount * rowPitch > boxHeight - 2 * frameWidth;
    layout.ClientWidth = std::max(0, boxWidth - 2 * frameWidth - (layout.ScrollBar ? scrollBarWidth : 0));
    return layout;
}

TvlInspRowLayout LayOutCurrentRow(int index, int rowPitch, int splitX, int gridWidth, bool editButton,
                                  bool comboButton) {
    TvlInspRowLayout layout;
    const int top = index * rowPitch + 1;
    const int height = rowPitch - 2;
    // Example: gridWidth 200, split 80 and an editor give an edit field 118 - 15 = 103 wide,
    // starting at x 82.
    int editWidth = gridWidth - splitX - 2;
    // The two buttons share the one place at the right edge; a row has one or the other.
    const QRect button(gridWidth - kInspButtonPx, top, kInspButtonPx, height);
    if (editButton) {
        layout.EditButton = button;
        editWidth -= kInspButtonPx + 1;
    }
    if (comboButton) {
        layout.ComboButton = button;
        editWidth -= kInspButtonPx + 1;
    }
    layout.Edit = QRect(splitX + 2, top, std::max(0, editWidth), height);
    return layout;
}

TvlDropDownPlacement PlaceDropDown(int widestItemPx, int itemCount, int itemHeightPx, int gridWidth,
                                   int splitX, int editBottomY, int clientOriginX) {
    TvlDropDownPlacement placement;
    if (itemCount <= 0) return placement;
    int width = widestItemPx + 8;
    // The scroll bar takes its place beside the items.
    if (itemCount > kDropDownMaxRows) width += 16;
    placement.VisibleRows = std::min(itemCount, kDropDownMaxRows);
    const int height = placement.VisibleRows * (itemHeightPx + 1) + 2;
    int left = 0;
    // A list narrower than the value column starts one pixel right of the split and is widened to
    // the column; a wider one ends two pixels past the grid's right edge. The screen x is then
    // kept at 0 or more.
    if (width < gridWidth - splitX) {
        left = splitX + 1;
        width = gridWidth - splitX + 1;
    } else {
        left = gridWidth - width + 2;
    }
    left = std::max(0, left + clientOriginX);
    placement.Frame = QRect(left, editBottomY, width, height);
    return placement;
}

int ScrollToRow(int index, int rowPitch, int position, int clientHeight) {
    const int top = index * rowPitch + 1;
    // Example: pitch 16, row 10, position 0, height 100: the row ends at 177, so the position
    // becomes 77 and the row's bottom meets the box's.
    if (top + rowPitch > position + clientHeight) return top + rowPitch - clientHeight;
    if (top < position) return index * rowPitch;
    return position;
}

}  // namespace vl
