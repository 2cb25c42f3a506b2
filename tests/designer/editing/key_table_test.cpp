/*
 * Tests that KeyAction maps a TvlKeyState to an optional TvlKeyAction. The state holds the key,
 * three modifier flags, the focused control, the selection count and some conditions outside the
 * key. The table test builds each state from a compact KeyCase row through State, which always
 * marks the clipboard as filled. The second test starts from a default state and changes one
 * outside condition for each check.
 */
#include <gtest/gtest.h>

#include <Qt>
#include <optional>

#include "designer/editing/key_table.h"

using namespace vl;

namespace {

using F = TvlKeyFocus;
using A = TvlKeyAction;

// Bit flags that rows combine with |: kCtrl | kShift is 3, and State reads each bit into its own
// bool.
constexpr int kNone = 0;
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

// One row of the table. An empty expected means the key must produce no action at all.
struct KeyCase {
    int key;
    int modifiers;
    F focus;
    // Copied into SelectedCount. Some rows differ only here: Ctrl+D gives NoFrame with 2 selected
    // and nothing with 0.
    int selected;
    std::optional<A> expected;
};

// MouseButtonDown and ReportPage keep TvlKeyState's defaults. The rows that expect ShowFields or
// Paste depend on those defaults and on the clipboard set below.
TvlKeyState State(const KeyCase &c) {
    TvlKeyState state;
    state.Key = c.key;
    state.Shift = (c.modifiers & kShift) != 0;
    state.Ctrl = (c.modifiers & kCtrl) != 0;
    state.Alt = (c.modifiers & kAlt) != 0;
    state.Focus = c.focus;
    state.SelectedCount = c.selected;
    state.ClipboardFilled = true;
    return state;
}

}  // namespace

// The same key recurs with one field changed, so each row pins down which input decides. Ctrl+5
// gives FrameWidthDigit on the canvas, but nothing with Ctrl+0 or with focus in the frame width
// box.
TEST(KeyTable, KeyByModifiersByFocusBySelection) {
    const KeyCase cases[] = {
        {Qt::Key_Escape, kNone, F::Other, 2, A::SelectMode},
        {Qt::Key_Escape, kNone, F::FontSize, 0, A::SelectMode},
        {Qt::Key_F11, kNone, F::TextEntry, 0, A::ShowInspector},
        // Enter applies the combo's value, edits one object, and does nothing for several.
        {Qt::Key_Return, kNone, F::FontSize, 1, A::ApplyFontSize},
        {Qt::Key_Enter, kNone, F::FrameWidth, 1, A::ApplyFrameWidth},
        {Qt::Key_Return, kNone, F::FontName, 1, std::nullopt},
        {Qt::Key_Return, kNone, F::Other, 1, A::EditObject},
        {Qt::Key_Return, kCtrl, F::Other, 1, A::EditMemo},
        {Qt::Key_Return, kNone, F::Other, 2, std::nullopt},
        // Delete: the selection from the canvas, the entry's text from any text entry.
        {Qt::Key_Delete, kNone, F::Other, 1, A::Delete},
        {Qt::Key_Delete, kNone, F::Other, 0, std::nullopt},
        {Qt::Key_Delete, kNone, F::FontSize, 1, std::nullopt},
        {Qt::Key_Delete, kNone, F::FrameWidth, 1, std::nullopt},
        {Qt::Key_Delete, kNone, F::TextEntry, 1, std::nullopt},
        {Qt::Key_Delete, kShift, F::Other, 1, A::Cut},
        {Qt::Key_Insert, kNone, F::Other, 0, A::ShowFields},
        {Qt::Key_Insert, kCtrl, F::Other, 1, A::Copy},
        {Qt::Key_Insert, kCtrl, F::Other, 0, std::nullopt},
        {Qt::Key_Insert, kShift, F::Other, 0, A::Paste},
        {Qt::Key_Insert, kShift, F::FontName, 0, std::nullopt},
        {Qt::Key_5, kCtrl, F::Other, 3, A::FrameWidthDigit},
        {Qt::Key_0, kCtrl, F::Other, 3, std::nullopt},
        {Qt::Key_5, kCtrl, F::FrameWidth, 3, std::nullopt},
        {Qt::Key_F, kCtrl, F::Other, 2, A::AllFrameLines},
        {Qt::Key_D, kCtrl, F::Other, 2, A::NoFrame},
        {Qt::Key_D, kCtrl, F::Other, 0, std::nullopt},
        {Qt::Key_G, kCtrl, F::Other, 0, A::ToggleGrid},
        {Qt::Key_G, kCtrl, F::FontSize, 0, A::ToggleGrid},
        {Qt::Key_B, kCtrl, F::Other, 1, A::ToggleBold},
        {Qt::Key_I, kCtrl, F::Other, 1, A::ToggleItalic},
        {Qt::Key_U, kCtrl, F::Other, 1, A::ToggleUnderline},
        {Qt::Key_B, kCtrl, F::Other, 2, std::nullopt},
        {Qt::Key_PageUp, kNone, F::Other, 0, A::ScrollUp},
        {Qt::Key_PageDown, kNone, F::Other, 0, A::ScrollDown},
        // Arrows: Ctrl moves, Shift resizes, alone they walk from one object, Alt moves to it.
        {Qt::Key_Left, kCtrl, F::Other, 2, A::Move},
        {Qt::Key_Left, kCtrl | kShift, F::Other, 2, A::Move},
        {Qt::Key_Up, kShift, F::Other, 2, A::Resize},
        {Qt::Key_Down, kNone, F::Other, 1, A::Walk},
        {Qt::Key_Right, kAlt, F::Other, 1, A::WalkTo},
        {Qt::Key_Right, kNone, F::Other, 2, std::nullopt},
        {Qt::Key_Right, kCtrl, F::Other, 0, std::nullopt},
        {Qt::Key_Right, kCtrl, F::FontName, 1, std::nullopt},
        {Qt::Key_Right, kNone, F::FontSize, 1, std::nullopt},
        {Qt::Key_Right, kShift, F::FrameWidth, 1, std::nullopt},
        {Qt::Key_A, kNone, F::Other, 1, std::nullopt},
    };
    for (const KeyCase &c : cases) {
        // Every row is checked, even after a failure. The key is printed in hex so the failing row
        // can be told apart from rows that share focus and count.
        EXPECT_EQ(KeyAction(State(c)), c.expected)
            << "key " << std::hex << c.key << std::dec << " modifiers " << c.modifiers << " focus "
            << static_cast<int>(c.focus) << " selected " << c.selected;
    }
}

// Each check changes one field of a default state, so only that field can explain the empty
// result.
TEST(KeyTable, ConditionsOutsideTheKey) {
    TvlKeyState state;
    state.Key = Qt::Key_Escape;
    state.MouseButtonDown = true;
    EXPECT_EQ(KeyAction(state), std::nullopt) << "Esc while a button is down ends the drag instead";
    // Without this reset, MouseButtonDown would still be set and would block the Insert check for
    // the wrong reason.
    state = {};
    state.Key = Qt::Key_Insert;
    state.ReportPage = false;
    EXPECT_EQ(KeyAction(state), std::nullopt) << "a dialog page has no DB fields window";
    state = {};
    state.Key = Qt::Key_Insert;
    // This is the Shift+Insert paste row from the table, now with an empty clipboard.
    state.Shift = true;
    state.ClipboardFilled = false;
    EXPECT_EQ(KeyAction(state), std::nullopt) << "nothing to paste";
}
