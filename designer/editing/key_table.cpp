/*
 * Picks the designer command for a key press by walking a fixed table of rules in order. Each rule
 * pairs a test on the key state with a function that chooses the command from that same state,
 * plus a flag for rows that edit objects. KeyAction skips the flagged rows while any text entry
 * has the focus and returns the command of the first rule that matches. Row order matters where
 * keys share rows: plain Delete and plain Insert require no modifier, so Shift+Delete, Ctrl+Insert
 * and Shift+Insert fall through to Cut, Copy and Paste further down.
 */
#include "designer/editing/key_table.h"

#include <Qt>

namespace vl {

namespace {

// Qt gives the main Return key and the keypad Enter separate codes; both count as Enter here.
bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

struct KeyRule {
    bool (*matches)(const TvlKeyState &);
    TvlKeyAction (*action)(const TvlKeyState &);
    // The row edits objects: it does not run while a text entry has the focus.
    bool objectKey;
};

// Gives rows with a single command a plain function that fits the table's function pointer, one
// instantiation per command.
template <TvlKeyAction A>
TvlKeyAction Fixed(const TvlKeyState &) {
    return A;
}

bool Selected(const TvlKeyState &s) {
    return s.SelectedCount > 0;
}

bool OneObject(const TvlKeyState &s) {
    return s.SelectedCount == 1;
}

const KeyRule kRules[] = {
    {[](const TvlKeyState &s) { return s.Key == Qt::Key_Escape && !s.MouseButtonDown; },
     Fixed<TvlKeyAction::SelectMode>, false},
    {[](const TvlKeyState &s) { return s.Key == Qt::Key_F11; }, Fixed<TvlKeyAction::ShowInspector>, false},
    {[](const TvlKeyState &s) { return IsEnter(s.Key) && s.Focus == TvlKeyFocus::FontSize; },
     Fixed<TvlKeyAction::ApplyFontSize>, false},
    {[](const TvlKeyState &s) { return IsEnter(s.Key) && s.Focus == TvlKeyFocus::FrameWidth; },
     Fixed<TvlKeyAction::ApplyFrameWidth>, false},
    {[](const TvlKeyState &s) {
         // Any modifier makes this row miss, which leaves Ctrl+Insert and Shift+Insert to the Copy
         // and Paste rows; it also needs a report page.
         return s.Key == Qt::Key_Insert && !s.Shift && !s.Ctrl && !s.Alt && s.ReportPage;
     },
     Fixed<TvlKeyAction::ShowFields>, true},
    {[](const TvlKeyState &s) { return s.Key == Qt::Key_Delete && !s.Shift && Selected(s); },
     Fixed<TvlKeyAction::Delete>, true},
    {[](const TvlKeyState &s) { return IsEnter(s.Key) && OneObject(s); },
     [](const TvlKeyState &s) { return s.Ctrl ? TvlKeyAction::EditMemo : TvlKeyAction::EditObject; }, true},
    {[](const TvlKeyState &s) { return s.Ctrl && s.Key >= Qt::Key_1 && s.Key <= Qt::Key_9 && Selected(s); },
     Fixed<TvlKeyAction::FrameWidthDigit>, true},
    {[](const TvlKeyState &s) { return s.Ctrl && s.Key == Qt::Key_F && Selected(s); },
     Fixed<TvlKeyAction::AllFrameLines>, true},
    {[](const TvlKeyState &s) { return s.Ctrl && s.Key == Qt::Key_D && Selected(s); },
     Fixed<TvlKeyAction::NoFrame>, true},
    {[](const TvlKeyState &s) { return s.Ctrl && s.Key == Qt::Key_G; }, Fixed<TvlKeyAction::ToggleGrid>,
     false},
    {[](const TvlKeyState &s) {
         // Needs exactly one selected object; with several selected, no row matches and the key
         // goes to the focused control.
         return s.Ctrl && (s.Key == Qt::Key_B || s.Key == Qt::Key_I || s.Key == Qt::Key_U) && OneObject(s);
     },
     [](const TvlKeyState &s) {
         return s.Key == Qt::Key_B   ? TvlKeyAction::ToggleBold
                : s.Key == Qt::Key_I ? TvlKeyAction::ToggleItalic
                                     : TvlKeyAction::ToggleUnderline;
     },
     true},
    {[](const TvlKeyState &s) { return s.Shift && s.Key == Qt::Key_Delete && Selected(s); },
     Fixed<TvlKeyAction::Cut>, true},
    {[](const TvlKeyState &s) { return s.Ctrl && s.Key == Qt::Key_Insert && Selected(s); },
     Fixed<TvlKeyAction::Copy>, true},
    {[](const TvlKeyState &s) { return s.Shift && s.Key == Qt::Key_Insert && s.ClipboardFilled; },
     Fixed<TvlKeyAction::Paste>, true},
    {[](const TvlKeyState &s) { return s.Key == Qt::Key_PageUp; }, Fixed<TvlKeyAction::ScrollUp>, true},
    {[](const TvlKeyState &s) { return s.Key == Qt::Key_PageDown; }, Fixed<TvlKeyAction::ScrollDown>, true},
    {[](const TvlKeyState &s) {
         // Plain and Alt arrows walk from a single object, so they need exactly one selected; Ctrl
         // and Shift arrows act on any non-empty selection.
         return IsArrow(s.Key) && Selected(s) && (s.Ctrl || s.Shift || OneObject(s));
     },
     [](const TvlKeyState &s) {
         // Ctrl is tested first, so Ctrl+Shift+arrow moves rather than resizes.
         if (s.Ctrl) return TvlKeyAction::Move;
         if (s.Shift) return TvlKeyAction::Resize;
         return s.Alt ? TvlKeyAction::WalkTo : TvlKeyAction::Walk;
     },
     true},
};

}  // namespace

// Example: Delete while the font-name combo has the focus; inEntry is true, the Delete and Cut
// rows are skipped as object rows, nothing else matches, so the result is empty and the combo gets
// the key.
std::optional<TvlKeyAction> KeyAction(const TvlKeyState &state) {
    const bool inEntry = state.Focus != TvlKeyFocus::Other;
    for (const KeyRule &rule : kRules) {
        if (rule.objectKey && inEntry) continue;
        if (rule.matches(state)) return rule.action(state);
    }
    return std::nullopt;
}

}  // namespace vl
