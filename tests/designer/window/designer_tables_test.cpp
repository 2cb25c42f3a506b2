/*
 * Checks the designer's rule tables and helpers with no window: the command-lock table that sets
 * each file, page and menu command's look when the window is shown, the caption and expression
 * helpers, page-name parsing, tool-window stacking and default placement, colour glyph painting
 * and the UI text table. Each test calls a helper directly with chosen inputs and compares the
 * result with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <set>
#include <string>

#include "designer/base/designer_globals.h"
#include "designer/base/designer_glyphs.h"
#include "designer/window/command_locks.h"
#include "designer/window/designer_rules.h"
#include "designer/window/tool_window_stack.h"
#include "designer/window/ui_texts.h"
#include "platform/resource_text.h"

using namespace vl;

namespace {

// What the table gives one control.
TvlControlLook LookOf(bool first, uint16_t locks, TvlLockDisplay display, const std::string &control) {
    // The search is linear; a control missing from the table records a failure and returns a
    // default look so the loops can go on.
    for (const TvlCommandAtShow &command : CommandsAtShow(first, locks, display)) {
        if (command.Control == control) return command.Look;
    }
    ADD_FAILURE() << control << " is not in the table";
    return {};
}

}  // namespace

TEST(CommandLocks, EachLockBitTurnsOffItsCommandsOnly) {
    struct Command {
        const char *button;
        const char *item;
        uint16_t lock;
        bool firstOnly;
    };
    const Command commands[] = {
        {"FileBtn1", "N23", dlNewReport, true},
        {"FileBtn4", "N39", dlPreview, true},
        {"FileBtn2", "N19", dlOpen, true},
        {"FileBtn3", "N20", dlSave, false},
        {"PgB1", "N29", dlAddPage, true},
        {"PgB2", "N30", dlDeletePage, true},
        {"PgB3", "N44", dlPageOptions, true},
        {"PgB4", "N45", dlAddPage, true},
        {"OB3", nullptr, 0, true},
        {nullptr, "N42", dlVariables, true},
        {nullptr, "N8", dlReportOptions, true},
        {nullptr, "N17", dlSave, false},
    };
    const TvlLockDisplay displays[] = {TvlLockDisplay::HideDisabled, TvlLockDisplay::DisableOnly,
                                       TvlLockDisplay::NoComponent};
    for (const bool first : {true, false}) {
        // Bit -1 stands for no lock at all; bits 0 to 14 are each tried alone.
        for (int bit = -1; bit < 15; ++bit) {
            const uint16_t locks = bit < 0 ? 0 : static_cast<uint16_t>(1u << bit);
            for (const TvlLockDisplay display : displays) {
                for (const Command &c : commands) {
                    // A command is on when the instance is the first one or the command is not
                    // first-only, and its lock bit is clear. For example, FileBtn3 on a second
                    // instance is on unless dlSave is set, and OB3, with lock 0, is off only on a
                    // second instance.
                    const bool on = (first || !c.firstOnly) && (c.lock & locks) == 0;
                    const std::string where = "first " + std::to_string(first) + " locks " +
                                              std::to_string(locks) + " display " +
                                              std::to_string(static_cast<int>(display));
                    if (c.button != nullptr) {
                        const TvlControlLook look = LookOf(first, locks, display, c.button);
                        EXPECT_EQ(look.Value, on) << c.button << " " << where;
                        // Buttons take a visibility only in HideDisabled mode; menu items never
                        // do.
                        EXPECT_EQ(look.SetsVisible, display == TvlLockDisplay::HideDisabled)
                            << c.button << " " << where;
                    }
                    if (c.item != nullptr) {
                        const TvlControlLook look = LookOf(first, locks, display, c.item);
                        EXPECT_EQ(look.Value, on) << c.item << " " << where;
                        EXPECT_FALSE(look.SetsVisible) << c.item << " " << where;
                    }
                }
            }
        }
    }
}

TEST(DesignerRules, CaptionsExpressionsAndPageNames) {
    // Only the file name after the last backslash or slash goes into the caption.
    EXPECT_EQ(DesignerCaption("Designer", "Vlf\\1.vlf"), "Designer - 1.vlf");
    EXPECT_EQ(DesignerCaption("Designer", "/home/a/Vlf/2.vlf"), "Designer - 2.vlf");
    EXPECT_EQ(DesignerCaption("Designer", "Untitled"), "Designer - Untitled");

    // Only an expression that is already a single bracketed term stays as it is; anything else is
    // wrapped, even text that starts with "[" and ends with "]". An empty string stays empty.
    const std::pair<const char *, const char *> expressions[] = {
        {"[A]", "[A]"}, {"A", "[A]"}, {"[A] + [B]", "[[A] + [B]]"}, {"[A", "[[A]"}, {"", ""}, {"A]", "[A]]"},
    };
    for (const auto &[in, out] : expressions) EXPECT_EQ(BracketExpression(in), out) << in;

    // PageN maps to N-1 for the three pages; a zero, out-of-range, negative, overflowing or
    // trailing-text number gives nullopt.
    EXPECT_EQ(PageIndexFromName("Page2", 3), 1);
    EXPECT_EQ(PageIndexFromName("Page3", 3), 2);
    for (const char *name :
         {"Page", "PageX", "Page2x", "Page0", "Page4", "Page-1", "Memo1", "Page99999999999"})
        EXPECT_EQ(PageIndexFromName(name, 3), std::nullopt) << name;
}

TEST(ToolWindowStack, StacksWindowsThatShareAColumn) {
    const QRect pageArea(0, 100, 800, 602);  // 600 usable pixels from y 100
    const QRect fields(600, 400, 200, 150);
    // Inspector above the fields window: the fields window goes to the bottom.
    auto above = StackToolWindowRects(QRect(620, 120, 180, 300), 280, true, fields, pageArea);
    ASSERT_TRUE(above);
    // With 600 usable pixels from y 100, the 150-high fields window goes to y 550 and the
    // inspector fills the 450 pixels above it.
    EXPECT_EQ(above->Fields, QRect(600, 550, 200, 150));
    EXPECT_EQ(above->Inspector, QRect(620, 100, 180, 450));
    // Inspector below: the fields window goes to the top.
    auto below = StackToolWindowRects(QRect(590, 450, 180, 100), 80, true, fields, pageArea);
    ASSERT_TRUE(below);
    // Swapped: the fields window takes y 100 to 249 and the inspector starts at 250.
    EXPECT_EQ(below->Fields, QRect(600, 100, 200, 150));
    EXPECT_EQ(below->Inspector, QRect(590, 250, 180, 450));
    // Collapsed: it moves and keeps its height.
    auto collapsed = StackToolWindowRects(QRect(620, 120, 180, 24), 0, true, fields, pageArea);
    ASSERT_TRUE(collapsed);
    EXPECT_TRUE(collapsed->InspectorCollapsed);
    EXPECT_EQ(collapsed->Inspector, QRect(620, 100, 180, 24));
    // Apart, or the inspector hidden: nothing moves.
    EXPECT_FALSE(StackToolWindowRects(QRect(100, 120, 180, 300), 280, true, fields, pageArea));
    EXPECT_FALSE(StackToolWindowRects(QRect(620, 120, 180, 300), 280, false, fields, pageArea));
}

// A new user's tool windows on screens from 1024 x 768 up, with the designer maximized: its
// title bar, menu, toolbars, page tabs and rulers above the page area, the objects toolbar on
// its left, the alignment palette on its right and the status bar below it. The windows lie in
// the page area, clear of each other, and keep their sizes where there is room.
TEST(ToolWindowStack, NewToolWindowsOpenInThePageAreaOnEveryScreenSize) {
    const QSize inspector(210, 420);  // with their frames
    const QSize fields(230, 260);
    const QSize screens[] = {{1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768}, {1920, 1080}, {3840, 2160}};
    for (const QSize &screen : screens) {
        for (const int panel_px : {0, 32}) {
            SCOPED_TRACE(std::to_string(screen.width()) + " x " + std::to_string(screen.height()) +
                         ", panel " + std::to_string(panel_px));
            // The available area excludes a top panel of panel_px pixels.
            const QRect available(0, panel_px, screen.width(), screen.height() - panel_px);
            // Title 24, menu 22, two toolbar rows 56, tabs 24, ruler 18; objects 30 left, palette
            // 30 right; status bar 22, border 4.
            const QRect pageArea = available.adjusted(4 + 30, 24 + 22 + 56 + 24 + 18, -4 - 30, -4 - 22);
            // This is the strip of screen from the available top down to the page area.
            const QRect above(available.left(), available.top(), available.width(),
                              pageArea.top() - available.top());
            const TvlToolWindowPlaces places =
                DefaultToolWindowPlaces(available, pageArea, inspector, fields);
            for (const QRect &window : {places.Inspector, places.Fields}) {
                EXPECT_TRUE(pageArea.contains(window));
                EXPECT_FALSE(window.intersects(above));
                EXPECT_GE(window.left(), pageArea.left() + kToolWindowGapPx);
                EXPECT_GE(window.height(), 100);
            }
            EXPECT_FALSE(places.Inspector.intersects(places.Fields));
            EXPECT_EQ(places.Inspector.topLeft(),
                      pageArea.topLeft() + QPoint(kToolWindowGapPx, kToolWindowGapPx));
            // QRect::bottom is inclusive, hence the extra 1 before the gap.
            EXPECT_EQ(places.Fields.top(), places.Inspector.bottom() + 1 + kToolWindowGapPx);
            EXPECT_EQ(places.Inspector.width(), inspector.width());
            EXPECT_EQ(places.Fields.width(), fields.width());
            const bool room =
                pageArea.height() >= inspector.height() + fields.height() + 3 * kToolWindowGapPx;
            // Both sizes are kept exactly when both heights and three gaps fit; otherwise at least
            // one window shrinks.
            EXPECT_EQ(places.Inspector.size() == inspector && places.Fields.size() == fields, room);
        }
    }
    // A page area partly off the screen counts only where it is on it.
    const TvlToolWindowPlaces off =
        DefaultToolWindowPlaces(QRect(0, 0, 1024, 768), QRect(-200, 100, 1000, 900), inspector, fields);
    EXPECT_EQ(off.Inspector.topLeft(), QPoint(kToolWindowGapPx, 100 + kToolWindowGapPx));
    EXPECT_LE(off.Fields.bottom(), 767 - kToolWindowGapPx);
}

TEST(ColorGlyph, RedBecomesTheColourAndTransparentCrossesTheBar) {
    const QImage strip = ColorGlyphStrip();
    // The strip is 96 by 16; each cell is 32 wide, with the disabled image in its right 16 pixels.
    ASSERT_EQ(strip.size(), QSize(96, 16));
    const QRgb face = qRgb(212, 208, 200);
    for (int index = 0; index < kColorGlyphCells; ++index) {
        EXPECT_EQ(strip.pixelColor(index * 32 + 5, 14), QColor(255, 0, 0));
        // 0xFF0000 paints as (0, 0, 255), so the value keeps red in its low byte.
        const QImage blue = PaintColorGlyph(strip, 0xFF0000, index, face);
        ASSERT_EQ(blue.size(), QSize(32, 16));
        EXPECT_EQ(blue.pixelColor(5, 14), QColor(0, 0, 255));
        EXPECT_EQ(blue.pixelColor(5, 13), QColor(0, 0, 255));
        EXPECT_EQ(blue.pixelColor(14, 15), QColor(0, 0, 255));
        EXPECT_EQ(blue.pixel(0, 15), strip.pixel(index * 32, 15));  // the transparent colour stays
        EXPECT_EQ(blue.pixel(16 + 5, 14), strip.pixel(index * 32 + 16 + 5, 14));  // the disabled image
        EXPECT_EQ(blue.pixel(0, 0), strip.pixel(index * 32, 0));
    }
    // A transparent colour fills x 1 to 14 of row 13 with the face colour, and the pixel at (5,
    // 14) turns white.
    const QImage none = PaintColorGlyph(strip, clTransparent, 1, face);
    for (int x = 1; x <= 14; ++x) EXPECT_EQ(none.pixel(x, 13), face) << x;
    EXPECT_EQ(none.pixel(0, 13), strip.pixel(32, 13));
    EXPECT_EQ(none.pixel(5, 14), qRgb(255, 255, 255));
}

TEST(UiTexts, EveryTextIsInTheStringTableAndEveryComponentHasOneOfEachKind) {
    std::set<std::pair<std::string, int>> seen;
    for (const TvlUiText &text : DesignerUiTexts()) {
        EXPECT_FALSE(rtl::ResourceString(text.TextId).empty()) << text.Component << " " << text.TextId;
        // A (component, kind) pair seen twice fails, so each component has at most one text of
        // each kind.
        EXPECT_TRUE(seen.insert({text.Component, static_cast<int>(text.Kind)}).second) << text.Component;
    }
    EXPECT_EQ(rtl::ResourceString(kBaseCaptionTextId), "Designer");
}
