#pragma once

#include <functional>

class QWidget;

// Context help: the help topic of a control, shown in a small popup next to it as a context
// popup is. The topics come from the program's help file (ApplicationHelpFile, made current by
// the window that is active); a control's help-context number is its property
// kHelpContextProperty.
namespace vl {

inline constexpr char kHelpContextProperty[] = "vlHelpContext";

// The control's help-context number; 0 when it has none.
int HelpContextOf(const QWidget &control);

// What the help command does with a control and its number. Starts with ShowHelpPopup; tests
// put a recorder in its place.
using TvlContextHelp = std::function<void(QWidget &control, int helpContext)>;
TvlContextHelp &ContextHelp();

// The topic of the number (the general topic when it has none) in a popup below the control.
void ShowHelpPopup(QWidget &control, int helpContext);

}  // namespace vl
