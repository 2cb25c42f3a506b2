/*
 * Translates a key and the Ctrl state into one preview command, with no state of its own. Arrows,
 * Space and Escape ignore Ctrl; Page Up, Page Down, Home, End and F3 change meaning with it.
 * Letters count only with Ctrl. NotHandled is returned only for unmatched keys without Ctrl.
 */
#include "preview/window/preview_keys.h"

#include <Qt>

namespace vl {

TvlPreviewKeyCommand PreviewKeyCommand(int key, bool ctrl) {
    using C = TvlPreviewKeyCommand;
    switch (key) {
        case Qt::Key_Up:
            return C::LineUp;
        case Qt::Key_Down:
            return C::LineDown;
        case Qt::Key_Left:
            return C::LineLeft;
        case Qt::Key_Right:
            return C::LineRight;
        case Qt::Key_PageUp:
            // Ctrl+Page Up moves by a whole page; Page Up alone scrolls by a screen.
            return ctrl ? C::PreviousPage : C::ScreenUp;
        case Qt::Key_PageDown:
            return ctrl ? C::NextPage : C::ScreenDown;
        case Qt::Key_Home:
            return ctrl ? C::Top : C::NotHandled;
        case Qt::Key_End:
            return ctrl ? C::LastPage : C::NotHandled;
        case Qt::Key_Space:
            return C::ZoomMenu;
        case Qt::Key_Escape:
            return C::Close;
        case Qt::Key_F3:
            return ctrl ? C::Consumed : C::FindNext;
        default:
            break;
    }
    // Without Ctrl, a letter or any other unlisted key goes back to the focused control.
    if (!ctrl) return C::NotHandled;
    switch (key) {
        case Qt::Key_O:
            return C::Open;
        case Qt::Key_S:
            return C::Save;
        case Qt::Key_F:
            return C::Find;
        case Qt::Key_P:
            return C::Print;
        case Qt::Key_E:
            return C::EditPage;
        default:
            // Ctrl with any other key is taken, so it never reaches the focused control.
            return C::Consumed;
    }
}

}  // namespace vl
