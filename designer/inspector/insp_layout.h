#pragma once

#include <QRect>

// The inspector's layout arithmetic in pixels: the split between the name and value columns,
// where the edit field and the buttons of the current row go, and where the drop-down list
// opens.
namespace vl {

// A drag of the split is taken where x is above this.
inline constexpr int kMinSplitDragX = 5;
// The split cursor shows this close to the split (exclusive).
inline constexpr int kSplitGrabPx = 2;
inline constexpr int kInspButtonPx = 14;
// At most this many items show in the drop-down list at once.
inline constexpr int kDropDownMaxRows = 8;

// The split after a drag to x: refused at kMinSplitDragX and left of it, and never so far
// right that the values have less than kMinSplitPos.
int SplitAfterDrag(int x, int splitX, int gridWidth);
// The split the grid is drawn with: the value column keeps kMinSplitPos of a grid that wide,
// whatever was stored.
int EffectiveSplit(int splitX, int gridWidth);
bool OnSplit(int x, int splitX);

// The rows inside the scroll box: the scroll bar shows exactly when they are taller than the
// box's inside, and the rows take the width the bar leaves.
struct TvlInspBoxLayout {
    bool ScrollBar = false;
    int ClientWidth = 0;
    friend bool operator==(const TvlInspBoxLayout &, const TvlInspBoxLayout &) = default;
};
TvlInspBoxLayout LayOutRowBox(int rowCount, int rowPitch, int boxWidth, int boxHeight, int frameWidth,
                              int scrollBarWidth);

// The current row's edit field and buttons in grid coordinates.
struct TvlInspRowLayout {
    QRect Edit;
    QRect EditButton;   // empty when the row has no editor
    QRect ComboButton;  // empty when the row has no list
};
TvlInspRowLayout LayOutCurrentRow(int index, int rowPitch, int splitX, int gridWidth, bool editButton,
                                  bool comboButton);

// The drop-down list on the screen.
struct TvlDropDownPlacement {
    int VisibleRows = 0;
    QRect Frame;  // screen coordinates
};
// widestItemPx: the widest item text; editBottomY: the screen y of the edit field's bottom;
// clientOriginX: the screen x of the inspector's client area.
TvlDropDownPlacement PlaceDropDown(int widestItemPx, int itemCount, int itemHeightPx, int gridWidth,
                                   int splitX, int editBottomY, int clientOriginX);

// The vertical scroll position that shows row `index` of a box `clientHeight` high.
int ScrollToRow(int index, int rowPitch, int position, int clientHeight);

}  // namespace vl
