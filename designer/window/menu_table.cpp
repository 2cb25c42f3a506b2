/*
 * Holds the designer window's menu table, built once on first use and kept for the rest of the
 * program, and looks items up in it by name. BuildTable lists each menu's entries in their display
 * order. Rows name their parent menu, and each submenu's own row comes before its items. Rows that
 * leave out trailing fields take the defaults set in TvlMenuEntry. FindMenuEntry reads the same
 * shared table, so the pointers it returns stay valid as long as the program runs.
 */
#include "designer/window/menu_table.h"

#include <cstring>

#include "designer/window/designer_form.h"

namespace vl {

namespace {

using F = TvlDesignerForm;
// Short aliases that keep each table row on one line.
constexpr TvlMenuKind kItem = TvlMenuKind::Item;
constexpr TvlMenuKind kSeparator = TvlMenuKind::Separator;
constexpr TvlMenuKind kSubmenu = TvlMenuKind::Submenu;

// Fields left out of a row keep their TvlMenuEntry defaults: separators get TextId 0 and no
// handler, and ordinary items get Tag -1 and no ItemHandler. The toolbars submenu's items instead
// have a null Handler and Button and share the one ItemHandler Pan2Click, which tells them apart
// by Tag 0 to 7. Those tags follow the rows' order, not their names (Pan6 is 4, Pan5 is 5). Popup
// rows reuse the TextId, handler and button of the matching menu item, so they show the same
// caption and icon and run the same command.
std::vector<TvlMenuEntry> BuildTable() {
    return {
        {"MainMenu1", "FileMenu", kSubmenu, 53154},
        {"FileMenu", "N23", kItem, 53155, "Ctrl+N", &F::N23Click, "FileBtn1"},
        {"FileMenu", "N19", kItem, 53156, "Ctrl+O", &F::FileBtn2Click, "FileBtn2"},
        {"FileMenu", "N20", kItem, 53157, "Ctrl+S", &F::FileBtn3Click, "FileBtn3"},
        {"FileMenu", "N17", kItem, 53188, "", &F::N20Click},
        {"FileMenu", "N40", kSeparator},
        {"FileMenu", "N42", kItem, 53158, "", &F::N42Click},
        {"FileMenu", "N8", kItem, 53159, "", &F::N8Click},
        {"FileMenu", "N25", kItem, 53160, "", &F::PgB3Click},
        {"FileMenu", "N21", kSeparator},
        {"FileMenu", "N39", kItem, 53161, "Ctrl+P", &F::FileBtn4Click, "FileBtn4"},
        {"FileMenu", "N24", kSeparator},
        {"FileMenu", "N10", kItem, 53162, "", &F::ExitBClick},

        {"MainMenu1", "EditMenu", kSubmenu, 53163},
        {"EditMenu", "N46", kItem, 53164, "Ctrl+Z", &F::UndoBClick, "UndoB"},
        {"EditMenu", "N48", kItem, 53165, "Ctrl+Y", &F::RedoBClick, "RedoB"},
        {"EditMenu", "N47", kSeparator},
        {"EditMenu", "N11", kItem, 53166, "Ctrl+X", &F::CutBClick, "CutB"},
        {"EditMenu", "N12", kItem, 53167, "Ctrl+C", &F::CopyBClick, "CopyB"},
        {"EditMenu", "N13", kItem, 53168, "Ctrl+V", &F::PstBClick, "PstB"},
        {"EditMenu", "N27", kItem, 53169, "", &F::DeleteSelection},
        {"EditMenu", "N28", kItem, 53170, "Ctrl+A", &F::SelAllBClick, "SelAllB"},
        {"EditMenu", "N26", kSeparator},
        {"EditMenu", "N36", kItem, 53171, "", &F::EditSelectedObject},
        {"EditMenu", "N31", kSeparator},
        {"EditMenu", "N29", kItem, 53172, "", &F::PgB1Click, "PgB1"},
        {"EditMenu", "N15", kItem, 53192, "", &F::PgB4Click, "PgB4"},
        {"EditMenu", "N30", kItem, 53173, "", &F::PgB2Click, "PgB2"},
        {"EditMenu", "N18", kSeparator},
        {"EditMenu", "N32", kItem, 53174, "", &F::ZB1Click, "ZB1"},
        {"EditMenu", "N33", kItem, 53175, "", &F::ZB2Click, "ZB2"},

        {"MainMenu1", "ToolMenu", kSubmenu, 53176},
        // The toolbars submenu sets its check marks before it opens.
        {"ToolMenu", "N37", kSubmenu, 53177, "", &F::N37Click},
        {"N37", "Pan1", kItem, 53180, "", nullptr, nullptr, 0, &F::Pan2Click},
        {"N37", "Pan2", kItem, 53181, "", nullptr, nullptr, 1, &F::Pan2Click},
        {"N37", "Pan3", kItem, 53182, "", nullptr, nullptr, 2, &F::Pan2Click},
        {"N37", "Pan4", kItem, 53183, "", nullptr, nullptr, 3, &F::Pan2Click},
        {"N37", "Pan6", kItem, 53185, "", nullptr, nullptr, 4, &F::Pan2Click},
        {"N37", "Pan5", kItem, 53184, "", nullptr, nullptr, 5, &F::Pan2Click},
        {"N37", "Pan7", kItem, 53186, "", nullptr, nullptr, 6, &F::Pan2Click},
        {"N37", "Pan8", kItem, 53450, "", nullptr, nullptr, 7, &F::Pan2Click},
        // The extra tools: its items come with the tools (AddToolItem).
        {"ToolMenu", "MastMenu", kSubmenu, 53178},
        {"ToolMenu", "N14", kItem, 53179, "", &F::N14Click},

        {"MainMenu1", "HelpMenu", kSubmenu, 0},
        {"HelpMenu", "N22", kItem, 53189, "F1", &F::N22Click},
        {"HelpMenu", "N35", kItem, 53190, "Shift+F1", &F::HelpBtnClick, "HelpBtn"},
        {"HelpMenu", "N34", kItem, 53187, "", &F::N34Click},

        // The object popup: its shortcuts are those of the Edit menu, shown here only. The
        // object's own items follow these seven (Popup1Popup).
        {"Popup1", "N2", kItem, 53148, "Ctrl+X", &F::CutBClick, "CutB"},
        {"Popup1", "N1", kItem, 53149, "Ctrl+C", &F::CopyBClick, "CopyB"},
        {"Popup1", "N3", kItem, 53150, "Ctrl+V", &F::PstBClick, "PstB"},
        {"Popup1", "N5", kItem, 53151, "Del", &F::DeleteSelection},
        {"Popup1", "N16", kItem, 53152, "Ctrl+A", &F::SelAllBClick, "SelAllB"},
        {"Popup1", "N38", kSeparator},
        {"Popup1", "N6", kItem, 53153, "", &F::EditSelectedObject},

        // The page tabs' popup: copies of the page commands of the Edit and File menus.
        {"Popup2", "N41", kItem, 53172, "", &F::PgB1Click, "PgB1"},
        {"Popup2", "N45", kItem, 53192, "", &F::PgB4Click, "PgB4"},
        {"Popup2", "N43", kItem, 53173, "", &F::PgB2Click, "PgB2"},
        {"Popup2", "N44", kItem, 53160, "", &F::PgB3Click, "PgB3"},
    };
}

}  // namespace

// A function-local static is built on the first call only, and C++ makes that first build
// thread-safe. Later calls get the same vector, which is never changed, so pointers into it never
// dangle.
const std::vector<TvlMenuEntry> &DesignerMenuTable() {
    static const std::vector<TvlMenuEntry> table = BuildTable();
    return table;
}

const TvlMenuEntry *FindMenuEntry(const char *name) {
    // A linear scan over the table that returns the first entry whose Name matches exactly. The
    // name must not be null, since strcmp reads it.
    for (const TvlMenuEntry &entry : DesignerMenuTable())
        if (std::strcmp(entry.Name, name) == 0) return &entry;
    return nullptr;
}

}  // namespace vl
