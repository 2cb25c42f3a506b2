#pragma once

#include <QString>
#include <Qt>
#include <span>

// The memo's keys as data: which command a key runs, whether the key is consumed, and
// whether the selection follows the cursor afterwards. A key the table leaves unconsumed
// goes on to the character step (typed text and the Ctrl+letter control characters).
namespace vl {

class TvlMemoModel;
class TvlMemoClipboard;

enum class TMemoKeyCommand {
    Nothing,  // taken, nothing happens
    Backspace,
    Tab,
    SplitLine,
    PageUp,
    PageDown,
    Home,
    TextHome,
    End,
    TextEnd,
    Left,
    Right,
    WordLeft,
    WordRight,
    Up,
    Down,
    Copy,
    Paste,
    Cut,
    DeleteChar,
    FindNext,
    SelectAll,
    SearchDialog,
    DeleteLine,
    GoToBookmark,
    ToggleBookmark,
};

enum class TMemoModifiers {
    Any,
    None,
    Ctrl,       // Ctrl held, with or without others
    Shift,      // Shift held, with or without others
    OnlyCtrl,   // exactly Ctrl
    CtrlShift,  // exactly Ctrl and Shift
};

// Stands for the keys 0 to 9 in the table; the command takes the digit.
constexpr int kMemoDigitKey = -1;

struct TMemoKeyRow {
    int Key;
    TMemoModifiers Modifiers;
    TMemoKeyCommand Command;
    bool Consumed;
    bool SelectionFollows;
};

// The rows in the order they are tried: the first that matches a key wins.
std::span<const TMemoKeyRow> MemoKeyTable();
const TMemoKeyRow *FindMemoKey(int key, Qt::KeyboardModifiers modifiers);

// A key as the view receives it. ScanCode is the platform's code of the physical key (X
// keycodes on Linux), 0 when unknown.
struct TMemoKey {
    int Key = 0;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
    QString Text;
    quint32 ScanCode = 0;
};

// The digit 0 to 9 of a key of the digit row or the keypad, -1 for any other key. With
// Shift a layout gives a symbol instead of the digit ('#' for 3 in the US layout, while
// the French layout gives the digit only with Shift), so the physical key decides.
int MemoDigitOfKey(int key, quint32 scanCode);

// What a key types in the character step: Ctrl with a letter gives its control character
// (Ctrl+C is 3), Alt gives nothing, otherwise the key's text without control characters.
QString MemoKeyText(const TMemoKey &key);

struct TMemoKeyResult {
    bool Handled = false;   // a row or a character applied
    bool Consumed = false;  // the key goes no further
    bool OpenSearchDialog = false;
};

// Whether the memo acts on the key, so a window shortcut must not take it first.
bool MemoTakesKey(const TMemoKey &key);

// One key press: the table, then the character step.
TMemoKeyResult HandleMemoKey(TvlMemoModel &memo, const TMemoKey &key, TvlMemoClipboard &clipboard);

}  // namespace vl
