/*
 * Maps key presses to memo commands through an ordered table, with a second step for typed
 * characters and Ctrl+letter control characters. FindMemoKey masks off modifiers that do not count
 * and returns the first matching row. HandleMemoKey records the cursor, runs the row's command,
 * and lets the selection follow when the row asks for it. It stops there if the row consumes the
 * key; otherwise it passes the key's text to RunCharacters. MemoTakesKey makes the same decisions
 * without acting, so a window can tell whether to hold back its shortcuts. Digit keys are
 * identified by their physical position when Ctrl is held, so bookmark keys work whatever symbol
 * the layout gives.
 */
#include "designer/memo/memo_keys.h"

#include <array>

#include "designer/memo/memo_clipboard.h"
#include "designer/memo/memo_model.h"

namespace vl {

namespace {

using C = TMemoKeyCommand;
using M = TMemoModifiers;

// Consumed rows end the key. Passed-on rows run their command and then let the character step see
// the key.
constexpr bool kConsumed = true;
constexpr bool kPassedOn = false;
// Whether FollowSelection runs after the command, extending or dropping the selection by Shift.
constexpr bool kFollows = true;
constexpr bool kStays = false;

// Order matters because the first match wins. Return with no modifiers splits the line, while
// Return with any other modifier is swallowed. Ctrl+Home is tried before plain Home.
// Ctrl+Shift+Insert matches the Ctrl row and copies.
constexpr std::array kMemoKeys = {
    TMemoKeyRow{Qt::Key_Backspace, M::Any, C::Backspace, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Tab, M::Any, C::Tab, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Backtab, M::Any, C::Tab, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Return, M::None, C::SplitLine, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Return, M::Any, C::Nothing, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Enter, M::None, C::SplitLine, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Enter, M::Any, C::Nothing, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_PageUp, M::Any, C::PageUp, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_PageDown, M::Any, C::PageDown, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Home, M::Ctrl, C::TextHome, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Home, M::Any, C::Home, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_End, M::Ctrl, C::TextEnd, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_End, M::Any, C::End, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Left, M::Ctrl, C::WordLeft, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Left, M::Any, C::Left, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Right, M::Ctrl, C::WordRight, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Right, M::Any, C::Right, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Up, M::Any, C::Up, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Down, M::Any, C::Down, kConsumed, kFollows},
    TMemoKeyRow{Qt::Key_Insert, M::Ctrl, C::Copy, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Insert, M::Shift, C::Paste, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Insert, M::Any, C::Nothing, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Delete, M::Shift, C::Cut, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_Delete, M::Any, C::DeleteChar, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_F3, M::Any, C::FindNext, kConsumed, kStays},
    TMemoKeyRow{Qt::Key_A, M::OnlyCtrl, C::SelectAll, kPassedOn, kStays},
    TMemoKeyRow{Qt::Key_F, M::OnlyCtrl, C::SearchDialog, kPassedOn, kStays},
    TMemoKeyRow{Qt::Key_Y, M::OnlyCtrl, C::DeleteLine, kPassedOn, kStays},
    TMemoKeyRow{kMemoDigitKey, M::OnlyCtrl, C::GoToBookmark, kPassedOn, kStays},
    TMemoKeyRow{kMemoDigitKey, M::CtrlShift, C::ToggleBookmark, kPassedOn, kStays},
};

// The modifiers that count: the keypad flag and the layout group do not.
Qt::KeyboardModifiers Relevant(Qt::KeyboardModifiers modifiers) {
    // Masking makes the exact comparisons in Matches work for keypad keys: keypad Enter carries
    // the keypad flag, and after masking it matches None and splits the line.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool Matches(TMemoModifiers rule, Qt::KeyboardModifiers modifiers) {
    switch (rule) {
        case M::Any:
            return true;
        case M::None:
            // None, OnlyCtrl and CtrlShift compare the whole masked set, while Ctrl and Shift test
            // a single flag.
            return modifiers == Qt::NoModifier;
        case M::Ctrl:
            return modifiers.testFlag(Qt::ControlModifier);
        case M::Shift:
            return modifiers.testFlag(Qt::ShiftModifier);
        case M::OnlyCtrl:
            return modifiers == Qt::ControlModifier;
        case M::CtrlShift:
            return modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Reached only for a value outside the enumerators, which then matches nothing.
    return false;
}

// X keycodes of the digit row, "1" to "9" and then "0" (evdev key code + 8), as both the X
// and the Wayland platform plug-ins report them.
constexpr quint32 kFirstDigitRowScanCode = 10;
// Scan codes 10 to 19 map through (code - 10 + 1) % 10: 10 gives 1, 12 gives 3 and 19 gives 0.
constexpr quint32 kLastDigitRowScanCode = 19;

// digit is used only by the bookmark commands. result is touched only by SearchDialog, which
// leaves the dialog to the caller.
void RunCommand(TvlMemoModel &memo, C command, int digit, TvlMemoClipboard &clipboard,
                TMemoKeyResult &result) {
    switch (command) {
        case C::Nothing:
            break;
        case C::Backspace:
            memo.Backspace();
            break;
        case C::Tab:
            memo.TabKey();
            break;
        case C::SplitLine:
            memo.SplitLine();
            break;
        case C::PageUp:
            memo.PageUp();
            break;
        case C::PageDown:
            memo.PageDown();
            break;
        case C::Home:
        case C::TextHome:
            // Home and TextHome share one model call. The flag selects the start of the text
            // rather than the line, and End works the same way.
            memo.Home(command == C::TextHome);
            break;
        case C::End:
        case C::TextEnd:
            memo.End(command == C::TextEnd);
            break;
        case C::Left:
            memo.MoveLeft();
            break;
        case C::Right:
            memo.MoveRight();
            break;
        case C::WordLeft:
            memo.WordLeft();
            break;
        case C::WordRight:
            memo.WordRight();
            break;
        case C::Up:
            memo.MoveUp();
            break;
        case C::Down:
            memo.MoveDown();
            break;
        case C::Copy:
            CopyToClipboard(memo, clipboard);
            break;
        case C::Paste:
            PasteFromClipboard(memo, clipboard);
            break;
        case C::Cut:
            CutToClipboard(memo, clipboard);
            break;
        case C::DeleteChar:
            memo.DeleteChar();
            break;
        case C::FindNext:
            memo.FindNext();
            break;
        case C::SelectAll:
            memo.SelectAll();
            break;
        case C::SearchDialog:
            result.OpenSearchDialog = true;
            break;
        case C::DeleteLine:
            memo.DeleteLine();
            break;
        case C::GoToBookmark:
            memo.GoToBookmark(digit);
            break;
        case C::ToggleBookmark:
            memo.ToggleBookmark(digit);
            break;
    }
}

// The character step: control characters run their command, text is typed.
bool RunCharacters(TvlMemoModel &memo, const QString &text, TvlMemoClipboard &clipboard) {
    // A single control character comes from MemoKeyText's Ctrl+letter mapping (letter - 'A' + 1),
    // so 3 is Ctrl+C, 22 Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z.
    if (text.size() == 1 && text.at(0).unicode() < 32) {
        switch (text.at(0).unicode()) {
            case 3:
                CopyToClipboard(memo, clipboard);
                return true;
            case 9:  // Ctrl+I
                memo.IndentSelection(true);
                return true;
            case 21:  // Ctrl+U
                memo.IndentSelection(false);
                return true;
            case 22:
                PasteFromClipboard(memo, clipboard);
                return true;
            case 24:
                CutToClipboard(memo, clipboard);
                return true;
            case 26:
                memo.Undo();
                return true;
            // Any other control character, such as 1 from Ctrl+A, is not taken, so a passed-on
            // row's key stays unconsumed.
            default:
                return false;
        }
    }
    // Text from MemoKeyText has no control characters once it is longer than one, so the whole
    // string is inserted at once.
    if (text.isEmpty()) return false;
    memo.InsertText(text);
    return true;
}

}  // namespace

std::span<const TMemoKeyRow> MemoKeyTable() {
    // The same array FindMemoKey searches, in the same order.
    return kMemoKeys;
}

const TMemoKeyRow *FindMemoKey(int key, Qt::KeyboardModifiers modifiers) {
    modifiers = Relevant(modifiers);
    // Qt's key codes for 0 to 9 are consecutive, so this range test finds the digit keys that a
    // kMemoDigitKey row stands for.
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    for (const TMemoKeyRow &row : kMemoKeys) {
        const bool sameKey = row.Key == key || (row.Key == kMemoDigitKey && digit);
        if (sameKey && Matches(row.Modifiers, modifiers)) return &row;
    }
    return nullptr;
}

int MemoDigitOfKey(int key, quint32 scanCode) {
    // Shift+3 on a layout that reports '#' fails this test, but scan code 12 still gives 3.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    if (scanCode >= kFirstDigitRowScanCode && scanCode <= kLastDigitRowScanCode)
        return int(scanCode - kFirstDigitRowScanCode + 1) % 10;
    return -1;
}

QString MemoKeyText(const TMemoKey &key) {
    const Qt::KeyboardModifiers modifiers = Relevant(key.Modifiers);
    // Alt or Meta combinations type nothing, which leaves them to menus and the window.
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return {};
    if (modifiers & Qt::ControlModifier) {
        // Ctrl+Shift+C also gives 3, since only the Ctrl flag is tested. Ctrl with any non-letter
        // types nothing.
        if (key.Key >= Qt::Key_A && key.Key <= Qt::Key_Z)
            return QString(QChar(char16_t(key.Key - Qt::Key_A + 1)));
        return {};
    }
    QString text;
    for (QChar c : key.Text)
        if (c.unicode() >= 32) text += c;
    return text;
}

bool MemoTakesKey(const TMemoKey &key) {
    const int digit = MemoDigitOfKey(key.Key, key.ScanCode);
    // With Ctrl held, a digit found by scan code replaces the key, so Ctrl+Shift on the 3 key
    // becomes Key_3 and matches the CtrlShift digit row.
    const int tableKey = digit >= 0 && (key.Modifiers & Qt::ControlModifier) ? Qt::Key_0 + digit : key.Key;
    // Passed-on rows count as taken too, because their command runs.
    if (FindMemoKey(tableKey, key.Modifiers)) return true;
    const QString text = MemoKeyText(key);
    if (text.isEmpty()) return false;
    if (text.size() > 1 || text.at(0).unicode() >= 32) return true;
    // These codes must stay the same as the cases RunCharacters handles, or a shortcut could take
    // a key the memo acts on.
    switch (text.at(0).unicode()) {
        case 3:
        case 9:
        case 21:
        case 22:
        case 24:
        case 26:
            return true;
        default:
            return false;
    }
}

TMemoKeyResult HandleMemoKey(TvlMemoModel &memo, const TMemoKey &key, TvlMemoClipboard &clipboard) {
    TMemoKeyResult result;
    // The cursor is recorded before any command moves it.
    memo.RecordPreviousCursor();
    const int digit = MemoDigitOfKey(key.Key, key.ScanCode);
    // This is the same key substitution as in MemoTakesKey, so the two functions agree on which
    // row applies.
    const int tableKey = digit >= 0 && (key.Modifiers & Qt::ControlModifier) ? Qt::Key_0 + digit : key.Key;
    if (const TMemoKeyRow *row = FindMemoKey(tableKey, key.Modifiers)) {
        RunCommand(memo, row->Command, digit, clipboard, result);
        // FollowSelection runs after the move, so it sees the new cursor. With Shift it extends
        // the selection.
        if (row->SelectionFollows) memo.FollowSelection(key.Modifiers & Qt::ShiftModifier);
        result.Handled = true;
        result.Consumed = row->Consumed;
        // Passed-on rows fall through: Ctrl+F sets OpenSearchDialog and then tries the character
        // step with code 6, which nothing takes.
        if (row->Consumed) return result;
    }
    // The key is consumed when the character step acts, even after a passed-on row.
    if (RunCharacters(memo, MemoKeyText(key), clipboard)) result.Handled = result.Consumed = true;
    return result;
}

}  // namespace vl
