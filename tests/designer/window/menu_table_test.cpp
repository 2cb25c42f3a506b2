/*
 * Checks the designer's static menu table and the plain rules defined alongside it. The table
 * tests look entries up with FindMenuEntry or walk DesignerMenuTable in order. They compare each
 * entry's parent menu, kind, resource caption, shortcut text, handler member pointer, paired
 * toolbar button and tag against fixed expectations. The rule tests pass numbers straight to
 * DesignerHelpNumber, NextUnits and WheelScroll_px and compare the results. PopupItemsSource is
 * tested with objects built while the engine runs, so that test alone uses the designer fixture.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "designer/settings/designer_prefs.h"
#include "designer/window/designer_form.h"
#include "designer/window/menu_rules.h"
#include "designer/window/menu_table.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/picture/picture_view.h"
#include "platform/resource_text.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

using F = TvlDesignerForm;

// Turns a null C string into an empty one, so an entry without a button and an expectation of
// nullptr compare equal.
std::string Str(const char *text) {
    return text != nullptr ? text : "";
}

// An add-in object of a named class.
class AddInView : public TvlView {
public:
    // Sets the add-in type code and keeps the class name given; the chart and bar code cases below
    // differ only in ClassName.
    explicit AddInView(std::string className) : className_(std::move(className)) { TypeCode = otAddIn; }
    std::string ClassName() const override { return className_; }
    void Draw(rtl::TCanvas &) override {}

private:
    std::string className_;
};

}  // namespace

TEST(MenuTable, ItemsCarryTheirCaptionShortcutHandlerAndButton) {
    // A null button means the item has no toolbar button. One handler can back items in several
    // menus, as CutBClick does for N11 in EditMenu and N2 in Popup1.
    const struct {
        const char *menu;
        const char *name;
        const char *caption;
        const char *shortcut;
        TvlMenuHandler handler;
        const char *button;
    } cases[] = {
        {"FileMenu", "N23", "&New...", "Ctrl+N", &F::N23Click, "FileBtn1"},
        {"FileMenu", "N19", "&Open...", "Ctrl+O", &F::FileBtn2Click, "FileBtn2"},
        {"FileMenu", "N20", "&Save", "Ctrl+S", &F::FileBtn3Click, "FileBtn3"},
        {"FileMenu", "N17", "Save &as...", "", &F::N20Click, nullptr},
        {"FileMenu", "N42", "&Data dictionary...", "", &F::N42Click, nullptr},
        {"FileMenu", "N8", "&Report options...", "", &F::N8Click, nullptr},
        {"FileMenu", "N25", "&Page options...", "", &F::PgB3Click, nullptr},
        {"FileMenu", "N39", "Pre&view", "Ctrl+P", &F::FileBtn4Click, "FileBtn4"},
        {"FileMenu", "N10", "E&xit", "", &F::ExitBClick, nullptr},
        {"EditMenu", "N46", "&Undo", "Ctrl+Z", &F::UndoBClick, "UndoB"},
        {"EditMenu", "N48", "&Redo", "Ctrl+Y", &F::RedoBClick, "RedoB"},
        {"EditMenu", "N11", "C&ut", "Ctrl+X", &F::CutBClick, "CutB"},
        {"EditMenu", "N12", "&Copy", "Ctrl+C", &F::CopyBClick, "CopyB"},
        {"EditMenu", "N13", "&Paste", "Ctrl+V", &F::PstBClick, "PstB"},
        {"EditMenu", "N27", "&Delete", "", &F::DeleteSelection, nullptr},
        {"EditMenu", "N28", "&Select all", "Ctrl+A", &F::SelAllBClick, "SelAllB"},
        {"EditMenu", "N36", "&Edit...", "", &F::EditSelectedObject, nullptr},
        {"EditMenu", "N29", "&Add page", "", &F::PgB1Click, "PgB1"},
        {"EditMenu", "N15", "Add dialog &form", "", &F::PgB4Click, "PgB4"},
        {"EditMenu", "N30", "&Remove page", "", &F::PgB2Click, "PgB2"},
        {"EditMenu", "N32", "Bring to &front", "", &F::ZB1Click, "ZB1"},
        {"EditMenu", "N33", "Send to &back", "", &F::ZB2Click, "ZB2"},
        {"ToolMenu", "N14", "&Options...", "", &F::N14Click, nullptr},
        {"HelpMenu", "N22", "&Help contents", "F1", &F::N22Click, nullptr},
        {"HelpMenu", "N35", "Help &tool", "Shift+F1", &F::HelpBtnClick, "HelpBtn"},
        {"HelpMenu", "N34", "&About...", "", &F::N34Click, nullptr},
        {"Popup1", "N2", "C&ut", "Ctrl+X", &F::CutBClick, "CutB"},
        {"Popup1", "N1", "&Copy", "Ctrl+C", &F::CopyBClick, "CopyB"},
        {"Popup1", "N3", "&Paste", "Ctrl+V", &F::PstBClick, "PstB"},
        {"Popup1", "N5", "&Delete", "Del", &F::DeleteSelection, nullptr},
        {"Popup1", "N16", "Select &all", "Ctrl+A", &F::SelAllBClick, "SelAllB"},
        {"Popup1", "N6", "&Edit...", "", &F::EditSelectedObject, nullptr},
        // The page tabs' popup copies caption and handler of the page commands.
        {"Popup2", "N41", "&Add page", "", &F::PgB1Click, "PgB1"},
        {"Popup2", "N45", "Add dialog &form", "", &F::PgB4Click, "PgB4"},
        {"Popup2", "N43", "&Remove page", "", &F::PgB2Click, "PgB2"},
        {"Popup2", "N44", "&Page options...", "", &F::PgB3Click, "PgB3"},
    };
    for (const auto &expected : cases) {
        // SCOPED_TRACE tags every failure inside the loop with the item name, including failures
        // from the EXPECTs that print no name.
        SCOPED_TRACE(expected.name);
        const TvlMenuEntry *entry = FindMenuEntry(expected.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->Menu, expected.menu);
        EXPECT_EQ(entry->Kind, TvlMenuKind::Item);
        // The caption is read through the entry's text id, so this checks the resource text as
        // well as the table.
        EXPECT_EQ(rtl::ResourceString(entry->TextId), expected.caption);
        EXPECT_STREQ(entry->Shortcut, expected.shortcut);
        // Every shortcut text is one Qt reads.
        EXPECT_EQ(QKeySequence::fromString(QString::fromLatin1(entry->Shortcut), QKeySequence::PortableText)
                      .toString(QKeySequence::PortableText),
                  QString::fromLatin1(expected.shortcut));
        // The handlers are compared as member pointers, so the item must name the very member
        // listed in the case.
        EXPECT_TRUE(entry->Handler == expected.handler);
        EXPECT_EQ(Str(entry->Button), Str(expected.button));
    }
}

TEST(MenuTable, MenusListTheirItemsInOrderWithTheSeparatorsBetweenGroups) {
    // Each value lists a menu's entries in table order, separated by spaces, with a '-' after each
    // separator. For example, N40- in FileMenu sits between Save as (N17) and Data dictionary
    // (N42).
    const std::map<std::string, std::string> expected = {
        {"MainMenu1", "FileMenu EditMenu ToolMenu HelpMenu"},
        {"FileMenu", "N23 N19 N20 N17 N40- N42 N8 N25 N21- N39 N24- N10"},
        {"EditMenu", "N46 N48 N47- N11 N12 N13 N27 N28 N26- N36 N31- N29 N15 N30 N18- N32 N33"},
        {"ToolMenu", "N37 MastMenu N14"},
        {"N37", "Pan1 Pan2 Pan3 Pan4 Pan6 Pan5 Pan7 Pan8"},
        {"HelpMenu", "N22 N35 N34"},
        {"Popup1", "N2 N1 N3 N5 N16 N38- N6"},
        {"Popup2", "N41 N45 N43 N44"},
    };
    std::map<std::string, std::string> seen;
    std::set<std::string> names;
    for (const TvlMenuEntry &entry : DesignerMenuTable()) {
        // insert().second is false on a repeat, so any name used twice in the table fails here.
        EXPECT_TRUE(names.insert(entry.Name).second) << entry.Name << " twice";
        // A parent comes before its items.
        EXPECT_TRUE(expected.count(entry.Menu) == 0 || std::string(entry.Menu) == "MainMenu1" ||
                    std::string(entry.Menu) == "Popup1" || std::string(entry.Menu) == "Popup2" ||
                    names.count(entry.Menu) == 1)
            << entry.Name;
        // operator[] creates an empty list the first time a menu is seen, so its first name goes
        // in without a leading space.
        std::string &list = seen[entry.Menu];
        if (!list.empty()) list += ' ';
        list += entry.Name;
        if (entry.Kind == TvlMenuKind::Separator) list += '-';
    }
    EXPECT_EQ(seen, expected);
}

TEST(MenuTable, TheToolbarsSubmenuItemsAreCheckableWithTheTagOfTheirPart) {
    const struct {
        const char *name;
        const char *caption;
        int tag;
    } cases[] = {
        {"Pan1", "&Rectangle", 0}, {"Pan2", "&Standard", 1},          {"Pan3", "&Text", 2},
        {"Pan4", "&Objects", 3},   {"Pan6", "&Alignment palette", 4}, {"Pan5", "Object &Inspector", 5},
        {"Pan7", "Too&ls", 6},     {"Pan8", "Insert data field", 7},
    };
    for (const auto &expected : cases) {
        const TvlMenuEntry *entry = FindMenuEntry(expected.name);
        ASSERT_NE(entry, nullptr) << expected.name;
        EXPECT_EQ(rtl::ResourceString(entry->TextId), expected.caption);
        // The eight items share Pan2Click as ItemHandler and differ by Tag 0 to 7, which follows
        // table order, Pan6 (4) coming before Pan5 (5).
        EXPECT_EQ(entry->Tag, expected.tag) << expected.name;
        EXPECT_TRUE(entry->ItemHandler == &F::Pan2Click) << expected.name;
        EXPECT_TRUE(entry->Handler == nullptr);
    }
    // The submenu N37 that holds them has a plain Handler, N37Click.
    EXPECT_TRUE(FindMenuEntry("N37")->Handler == &F::N37Click);
    EXPECT_EQ(FindMenuEntry("HelpMenu")->TextId, 0);
    // A name that is not in the table gives null.
    EXPECT_EQ(FindMenuEntry("Nope"), nullptr);
}

TEST(MenuRules, HelpNumbers) {
    const struct {
        const char *control;
        int tag;
        bool onObjectsToolbar;
        int number;
    } cases[] = {
        {"Align7", 60, false, 460}, {"OB2", 0, true, 430},        {"OB1", -1, true, 429},
        {"OB6", 4, true, 434},      {"add-in", 10, true, 435},    {"add-in 2", 13, true, 435},
        {"no Tag", 0, false, 400},  {"FileBtn1", 40, false, 440}, {"PgB4", 70, false, 470},
    };
    // The cases expect 400 plus the tag off the objects toolbar (Align7 60 → 460, no Tag 0 → 400,
    // PgB4 70 → 470). On the toolbar they expect 430 plus the tag (OB1 -1 → 429, OB6 4 → 434).
    // Tags 10 and 13 there both give 435.
    for (const auto &c : cases)
        EXPECT_EQ(DesignerHelpNumber(c.tag, c.onObjectsToolbar), c.number) << c.control;
}

TEST(MenuRules, UnitsCycleThroughPixelsMillimetresInches) {
    EXPECT_EQ(NextUnits(duPixels), duMillimetres);
    EXPECT_EQ(NextUnits(duMillimetres), duInches);
    EXPECT_EQ(NextUnits(duInches), duPixels);
    // A stored value out of range starts the cycle again.
    EXPECT_EQ(NextUnits(7), duPixels);
    int units = duMillimetres;
    // Three steps go round the whole cycle, so starting at millimetres ends there.
    for (int i = 0; i < 3; ++i) units = NextUnits(units);
    EXPECT_EQ(units, duMillimetres);
}

TEST(MenuRules, TheWheelMovesEightPixelsPerNotchAndKeepsPartsOfANotch) {
    const struct {
        int delta;
        int scroll;
        int remainder;
    } turns[] = {
        {120, -8, 0},
        {-120, 8, 0},
        {360, -24, 0},
        {-240, 16, 0},
        // A touchpad sends parts of a notch: two halves make one step.
        {60, 0, 60},
        {60, -8, 0},
        {-50, 0, -50},
        {-70, 8, 0},
    };
    // remainder carries over between calls, so the rows run in order. A positive delta scrolls
    // negatively, 8 pixels per 120. Sixty alone scrolls 0 and keeps 60; the next 60 makes 120,
    // which scrolls -8 and leaves 0. Likewise -50 is kept, and the -70 after it makes -120, which
    // scrolls 8.
    int remainder = 0;
    for (const auto &turn : turns) {
        EXPECT_EQ(WheelScroll_px(turn.delta, remainder), turn.scroll) << turn.delta;
        EXPECT_EQ(remainder, turn.remainder) << turn.delta;
    }
}

// The objects are made with the engine running, as the designer has it.
using MenuRulesObjects = vl_test::DesignerFixture;

TEST_F(MenuRulesObjects, PopupItemsComeFromObjectsOfOneKind) {
    // These views belong to no page; they are used only by address.
    TvlMemoView text1, text2;
    TvlPictureView picture1, picture2;
    TvlBandView band1, band2;
    AddInView chart1("TvlChartView"), chart2("TvlChartView"), barcode("TvlBarCodeView");
    // top is the object passed as topmost; source is the one whose items the popup takes, or null.
    // Two text objects and two pictures each give an object, but two bands give none. Two add-ins
    // count as one kind only when their class names match.
    const struct {
        const char *selection;
        std::vector<TvlView *> selected;
        TvlView *top;
        TvlView *source;
    } cases[] = {
        {"nothing", {}, nullptr, nullptr},
        {"one picture", {&picture1}, &picture1, &picture1},
        {"one band", {&band1}, &band1, &band1},
        {"two text objects", {&text1, &text2}, &text2, &text2},
        {"a text object and a picture", {&text1, &picture1}, &picture1, nullptr},
        {"two pictures", {&picture1, &picture2}, &picture1, &picture1},
        {"two bands", {&band1, &band2}, &band2, nullptr},
        {"two charts", {&chart1, &chart2}, &chart1, &chart1},
        {"a chart and a bar code", {&chart1, &barcode}, &barcode, nullptr},
    };
    for (const auto &c : cases) EXPECT_EQ(PopupItemsSource(c.selected, c.top), c.source) << c.selection;
}
