#pragma once

#include <QPoint>
#include <vector>

class QWidget;

// Small routines over the widgets of dialogs that the preview and the designer share.
namespace vl {

// Enables or disables a group of dialog controls together and greys them the way the user
// expects: a label's text turns grey, an input field's background turns to the button face,
// so a disabled group reads as such even where the style draws disabled widgets faintly.
void EnableControlGroup(const std::vector<QWidget *> &controls, bool enable);

// Set to true on a widget of its own kind that holds placed controls (plain widgets, frames,
// group boxes, tab and stacked widgets, scroll areas and splitters do without it).
inline constexpr char kAcceptsControlsProperty[] = "acceptsControls";

// The control under a point given in the container's coordinates: the topmost visible child
// whose rectangle holds the point; a container with controls on it is searched through and,
// when none of them is hit, the search goes on with the siblings below it. A composite widget
// (a spin box with its edit) is one control. Null when nothing is hit. The help-pointer modes
// use it to find what the user points at.
QWidget *ControlAtPoint(QWidget *container, const QPoint &point);

}  // namespace vl
