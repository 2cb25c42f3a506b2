/*
 * Keeps a speed button's state apart from any widget and reports changes through two callbacks:
 * repaint after a visible change, and broadcast to the peers in the group. Setters compare first
 * and do nothing on an equal value. MouseDown sets dragging_, which MouseMove and MouseUp need
 * before they act. The query methods work out the painted state, the pattern and the flat frame
 * from the same fields.
 */
#include "preview/controls/speed_button_model.h"

namespace vl {

void SpeedButtonModel::SetDown(bool value) {
    // Group 0 forces false. A down button without AllowAllUp returns before any change, so
    // SetDown(false) cannot raise it.
    if (groupIndex_ == 0) value = false;
    if (value == down_) return;
    if (down_ && !allowAllUp_) return;
    down_ = value;
    state_ = value ? ButtonState::Exclusive : ButtonState::Up;
    Repaint();
    // Only going down is broadcast, so a peer that was down gets raised.
    if (value) UpdateExclusive();
}

void SpeedButtonModel::SetGroupIndex(int value) {
    if (value == groupIndex_) return;
    groupIndex_ = value;
    // Changing the group broadcasts so the new group's peers match this button's AllowAllUp and
    // down state.
    UpdateExclusive();
}

void SpeedButtonModel::SetAllowAllUp(bool value) {
    if (value == allowAllUp_) return;
    allowAllUp_ = value;
    // Broadcasting spreads the flag, because ButtonPressed copies the sender's allowAllUp_ onto
    // every peer in the group.
    UpdateExclusive();
}

void SpeedButtonModel::SetFlat(bool value) {
    if (value == flat_) return;
    flat_ = value;
    Repaint();
}

void SpeedButtonModel::SetGrayedInactive(bool value) {
    if (value == grayedInactive_) return;
    grayedInactive_ = value;
    Repaint();
}

void SpeedButtonModel::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    // Disabling ends a press in progress, so a later MouseUp returns false.
    if (!value) dragging_ = false;
    Repaint();
}

void SpeedButtonModel::ButtonPressed(int groupIndex, const SpeedButtonModel &sender) {
    if (groupIndex != groupIndex_ || &sender == this) return;
    // Raising goes through down_ directly rather than SetDown, whose AllowAllUp rule would keep
    // this button down.
    if (sender.down_ && down_) {
        down_ = false;
        state_ = ButtonState::Up;
        Repaint();
    }
    // Copied even when neither button is down, so the whole group shares one AllowAllUp.
    allowAllUp_ = sender.allowAllUp_;
}

void SpeedButtonModel::UpdateExclusive() {
    if (groupIndex_ != 0 && broadcast) broadcast(*this);
}

void SpeedButtonModel::MouseDown() {
    if (!enabled_) return;
    // A button already down keeps its Exclusive look while pressed; only an up button shows Down.
    if (!down_) {
        state_ = ButtonState::Down;
        Repaint();
    }
    dragging_ = true;
}

void SpeedButtonModel::MouseMove(bool inside) {
    if (!dragging_) return;
    // Outside the button, the resting look returns. Inside, an up button looks Down, and a down
    // button stays Exclusive either way.
    ButtonState next = down_ ? ButtonState::Exclusive : ButtonState::Up;
    if (inside) next = down_ ? ButtonState::Exclusive : ButtonState::Down;
    if (next != state_) {
        state_ = next;
        Repaint();
    }
}

bool SpeedButtonModel::MouseUp(bool inside) {
    if (!dragging_) return false;
    dragging_ = false;
    // A button outside any group never stays down, and its hot flag is cleared until
    // UpdateTracking sets it again.
    if (groupIndex_ == 0) {
        state_ = ButtonState::Up;
        mouseInControl_ = false;
        Repaint();
    } else if (inside) {
        // A group button toggles here, but SetDown refuses to raise it when AllowAllUp is off.
        SetDown(!down_);
        // A down button of a group without AllowAllUp stays down and keeps its look.
        if (down_) state_ = ButtonState::Exclusive;
    } else {
        // Released off the button: back to how it was before the press.
        state_ = down_ ? ButtonState::Exclusive : ButtonState::Up;
        Repaint();
    }
    // The result is true whenever the release is inside, even when SetDown refused the toggle.
    return inside;
}

bool SpeedButtonModel::MouseEnter() {
    // Only an enabled flat button tracks the mouse; a repeated enter or leave returns false.
    if (!flat_ || !enabled_ || mouseInControl_) return false;
    mouseInControl_ = true;
    Repaint();
    return true;
}

bool SpeedButtonModel::MouseLeave() {
    if (!flat_ || !enabled_ || !mouseInControl_) return false;
    mouseInControl_ = false;
    Repaint();
    return true;
}

void SpeedButtonModel::UpdateTracking(bool underCursor) {
    // Non-flat buttons never become hot.
    if (flat_) mouseInControl_ = enabled_ && underCursor;
}

ButtonState SpeedButtonModel::DrawingState(bool designMode) const {
    // Grayed comes first, even for a down button. Design mode skips both grayed and disabled.
    if (grayedInactive_ && enabled_ && flat_ && !mouseInControl_ && !designMode) return ButtonState::Grayed;
    if (!enabled_ && !designMode) return ButtonState::Disabled;
    // A stored Disabled state on an enabled button, or in design mode, is painted as Exclusive for
    // a down group button, else as Up.
    if (state_ == ButtonState::Disabled) {
        return down_ && groupIndex_ != 0 ? ButtonState::Exclusive : ButtonState::Up;
    }
    return state_;
}

bool SpeedButtonModel::ShowsExclusivePattern(bool designMode) const {
    const ButtonState drawing = DrawingState(designMode);
    // A non-flat button shows the pattern exactly when it is drawn Exclusive.
    if (!flat_) return drawing == ButtonState::Exclusive;
    // A flat button shows it only while not hovered, including a down button drawn Grayed.
    return enabled_ && !mouseInControl_ &&
           (drawing == ButtonState::Exclusive ||
            (state_ == ButtonState::Exclusive && drawing == ButtonState::Grayed));
}

SpeedButtonModel::Frame SpeedButtonModel::FlatFrame() const {
    // No frame appears for a non-flat or disabled button, nor for an up flat button not under the
    // mouse. A pressed or down button gets a sunken frame; a hovered up button gets a raised one.
    if (!flat_ || !enabled_) return Frame::None;
    if (!mouseInControl_ && state_ != ButtonState::Exclusive) return Frame::None;
    return state_ == ButtonState::Down || state_ == ButtonState::Exclusive ? Frame::Sunken : Frame::Raised;
}

}  // namespace vl
