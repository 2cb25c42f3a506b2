#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The look of the designer's flat combo boxes, kept apart from the widget: which frame and
// which drop button a box shows follows from a few flags, the list height from the item
// counts, and where the font sample goes from the box and the screen.
namespace vl {

// The drop button: flat while the box is idle, hot while it is active, pressed while the
// list is open; a disabled box draws its own face.
enum class ComboButtonState { Flat = 0, Hot = 1, Pressed = 2, Disabled = 3 };

struct ComboLook {
    bool frameActive = false;
    ComboButtonState button = ComboButtonState::Flat;

    friend bool operator==(const ComboLook &, const ComboLook &) = default;
};

// The state of one box: what its events have told it so far.
class ComboState {
public:
    void SetEnabled(bool value) { enabled_ = value; }
    void SetDesignMode(bool value) { designMode_ = value; }
    void FocusIn() { editFocused_ = true; }
    void FocusOut() { editFocused_ = false; }
    void MouseEnter() { mouseInControl_ = true; }
    void MouseLeave() { mouseInControl_ = false; }
    void DropDown() { droppedDown_ = true; }
    void CloseUp() { droppedDown_ = false; }

    bool Enabled() const { return enabled_; }
    bool DroppedDown() const { return droppedDown_; }
    bool MouseInControl() const { return mouseInControl_; }
    bool EditFocused() const { return editFocused_; }

    // Active in design mode and while the list is open; otherwise while the edit has the
    // focus or the mouse is over the box.
    bool IsActive() const;
    ComboLook Look() const;

private:
    bool enabled_ = true;
    bool designMode_ = false;
    bool editFocused_ = false;
    bool mouseInControl_ = false;
    bool droppedDown_ = false;
};

// Height of the open list: item height x min(DropDownCount, item count) + 4, or one item's
// height + 4 when there are no items or no drop-down count.
int ComboListHeight(int itemHeight_px, int dropDownCount, int itemCount);

// Where the arrow of the drop button starts, for a box of that size with a button of width
// buttonWidth_px (halves round to the even neighbour).
QPoint ComboArrowPosition(QSize box_px, int buttonWidth_px);

// The inner edit: right of the mark space, left of the button, 3 pixels inside the frame.
QRect ComboEditRect(QSize box_px, int buttonWidth_px, int editOffset_px);

// The list opens upward when the bottom of a list placed below the box would pass the
// screen's bottom edge.
bool ComboListOpensUpward(int boxTopOnScreen_px, int fontPixels, int listHeight_px, int screenBottom_px);

// The font sample beside an open list: its top-left at the box's bottom-right corner, to the
// left of the box when it would pass the screen's right edge, above the box when the list
// opened upward.
QPoint FontPreviewPosition(const QRect &boxOnScreen, QSize preview_px, const QRect &screen, bool opensUpward);

}  // namespace vl
