#pragma once

#include <optional>

// The designer window's keys as a table: each row is a key, the modifiers and a condition on
// the window's state, and the command it runs. Rows are tried in order on every key press; the
// first that applies runs and uses the key up, so the focused control does not get it.
namespace vl {

// Where the keyboard focus is: one of the format toolbars' entries (font name C2, font size C3,
// frame width C4), another text entry of the window, or anything else (the page canvas).
enum class TvlKeyFocus { Other, FontName, FontSize, FrameWidth, TextEntry };

enum class TvlKeyAction {
    SelectMode,       // Esc: back to select mode, nothing selected
    ShowInspector,    // F11
    ApplyFontSize,    // Enter in C3
    ApplyFrameWidth,  // Enter in C4, and Ctrl+1..9 after writing the digit into C4
    ShowFields,       // Insert
    Delete,
    EditObject,  // Enter on one object
    EditMemo,    // Ctrl+Enter on one object
    FrameWidthDigit,
    AllFrameLines,  // Ctrl+F
    NoFrame,        // Ctrl+D
    ToggleGrid,     // Ctrl+G
    ToggleBold,
    ToggleItalic,
    ToggleUnderline,
    Cut,    // Shift+Delete
    Copy,   // Ctrl+Insert
    Paste,  // Shift+Insert
    ScrollUp,
    ScrollDown,
    Move,    // Ctrl+arrow
    Resize,  // Shift+arrow
    Walk,    // arrow on one object: select the nearest object on that side
    WalkTo,  // Alt+arrow on one object: move up to the nearest object on that side
};

struct TvlKeyState {
    int Key = 0;  // Qt::Key
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    TvlKeyFocus Focus = TvlKeyFocus::Other;
    bool ReportPage = true;
    // A mouse button is down on the page canvas.
    bool MouseButtonDown = false;
    int SelectedCount = 0;
    bool ClipboardFilled = false;
};

// The command a key runs; none when no row applies and the key goes to the focused control.
// While a text entry has the focus only the rows that do not edit objects run (Esc, F11, Enter
// in C3 or C4, Ctrl+G): the entry gets every other key, so typing in a combo never moves,
// deletes or edits the selection.
std::optional<TvlKeyAction> KeyAction(const TvlKeyState &state);

}  // namespace vl
