#pragma once

#include <functional>

#include "preview/controls/glyph.h"

// The state machine of a speed button, apart from any window: down and up, groups of
// buttons in which one stays down, the pressed look while the mouse is held, and hot
// tracking of flat buttons.
namespace vl {

class SpeedButtonModel {
public:
    // Sends "a button of this group went down" to every button of the parent, the sender
    // included. Unset while the button has no parent.
    std::function<void(SpeedButtonModel &sender)> broadcast;
    // Asked to repaint after a visible change.
    std::function<void()> repaint;

    bool Down() const { return down_; }
    // Without a group the button never stays down; a down button of a group without
    // AllowAllUp cannot be raised this way (another button of the group raises it).
    void SetDown(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool GrayedInactive() const { return grayedInactive_; }
    void SetGrayedInactive(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    ButtonState State() const { return state_; }
    bool Dragging() const { return dragging_; }
    bool Hot() const { return mouseInControl_; }

    // Another button of the parent went down.
    void ButtonPressed(int groupIndex, const SpeedButtonModel &sender);
    void UpdateExclusive();

    void MouseDown();
    void MouseMove(bool inside);
    // Returns true when the release is a click.
    bool MouseUp(bool inside);
    // Hot tracking of flat buttons; each returns true when the enter/leave event fires.
    bool MouseEnter();
    bool MouseLeave();
    void UpdateTracking(bool underCursor);

    // The state the button is painted in now.
    ButtonState DrawingState(bool designMode = false) const;
    // The 8 x 8 pattern of a down button in a group fills its face.
    bool ShowsExclusivePattern(bool designMode = false) const;
    enum class Frame { None, Raised, Sunken };
    // The 1-pixel frame of a flat button.
    Frame FlatFrame() const;

    // Releases within the bottom edge row still count: the original control tests y <= height.
    static bool IsInside(int xPx, int yPx, int widthPx, int heightPx) {
        return xPx >= 0 && xPx < widthPx && yPx >= 0 && yPx <= heightPx;
    }

private:
    void Repaint() {
        if (repaint) repaint();
    }

    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool grayedInactive_ = true;
    bool enabled_ = true;
    ButtonState state_ = ButtonState::Up;
    bool dragging_ = false;
    bool mouseInControl_ = false;
};

}  // namespace vl
