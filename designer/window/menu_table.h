#pragma once

#include <vector>

class QAction;

// The designer window's menus as one table: the main menu's four menus, the object popup
// Popup1 and the page-tab popup Popup2, item by item in the order they show. The window
// builds its menus from it, gives each item its caption, shortcut and handler from it, and
// draws the glyph of the paired toolbar button as the item's icon.
namespace vl {

class TvlDesignerForm;

enum class TvlMenuKind { Item, Separator, Submenu };

using TvlMenuHandler = void (TvlDesignerForm::*)();
// The handler of the toolbars submenu's items, told apart by the item's Tag.
using TvlMenuItemHandler = void (TvlDesignerForm::*)(QAction *item);

struct TvlMenuEntry {
    const char *Menu;  // the parent: "MainMenu1", a menu's name, "Popup1" or "Popup2"
    const char *Name;
    TvlMenuKind Kind;
    // The caption's number in the string table; 0 for separators and for the help menu,
    // whose caption "?" is the same in every language.
    int TextId = 0;
    // Portable key text ("Ctrl+N"); empty without a shortcut.
    const char *Shortcut = "";
    TvlMenuHandler Handler = nullptr;
    // The toolbar button doing the same command; its glyph is the item's icon.
    const char *Button = nullptr;
    // A checkable item of the toolbars submenu: the window part it shows or hides.
    int Tag = -1;
    TvlMenuItemHandler ItemHandler = nullptr;
};

const std::vector<TvlMenuEntry> &DesignerMenuTable();

// The entry of that item name; null when the table has none.
const TvlMenuEntry *FindMenuEntry(const char *name);

}  // namespace vl
