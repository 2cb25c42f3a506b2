/*
 * Tests the preference functions directly on in-memory settings, with no window: defaults from an
 * empty store, fallbacks for unusable stored values, the inspector split clamp, and
 * write-then-read round trips. It also covers the load and save path through the settings opener,
 * the two switches held by the engine, and unit conversion. Each test builds its own
 * TMemorySettings. The tests that change process-wide state restore it before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designer/settings/designer_prefs.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "platform/settings.h"
#include "preview/controls/placement.h"
#include "tests/designer/support/designer_fixture.h"

using namespace vl;

namespace {

// Section under which the designer preferences are stored.
const std::string kSection = "Form\\TvlDesignerForm";

// Every field of both preference structs, read from a store with nothing in it.
TEST(DesignerPrefsTest, AFreshStoreGivesTheDefaults) {
    rtl::TMemorySettings settings;
    const TvlDesignerPrefs prefs = ReadDesignerPrefs(settings);
    EXPECT_TRUE(prefs.GridShow);
    EXPECT_TRUE(prefs.GridAlign);
    EXPECT_EQ(prefs.GridSize, 4);
    EXPECT_EQ(prefs.Units, duPixels);
    EXPECT_FALSE(prefs.GrayButtons);
    EXPECT_TRUE(prefs.EditAfterInsert);
    EXPECT_EQ(prefs.Selection, 1);
    EXPECT_EQ(prefs.PagePosition, ppCentre);
    EXPECT_TRUE(prefs.BandTitles);
    EXPECT_FALSE(prefs.LocalizedPropNames);
    EXPECT_FALSE(prefs.UnlimitedHeight);
    EXPECT_FALSE(prefs.DisableUndo);
    EXPECT_TRUE(prefs.SyntaxHighlight);

    const TvlToolWindowPrefs windows = ReadToolWindowPrefs(settings);
    EXPECT_TRUE(windows.InspectorVisible);
    EXPECT_EQ(windows.SplitPos, 75);
    EXPECT_TRUE(windows.FieldsWindowVisible);
}

// Each case writes one raw string, so non-numbers can be tried. GridSize "0", "5", "-8" and "abc"
// read as 4, while "8" and "18" are kept. Units "3" and "-1" read as 0, and "2" is kept.
// PagePosition "2" and "6" read as 5, and "3" is kept. Selection "2" and "-1" read as 1, and "0"
// is kept.
TEST(DesignerPrefsTest, StoredValuesTheDesignerCannotUseReadAsTheirDefaults) {
    struct Case {
        const char *ident;
        const char *stored;
        int expected;
    };
    const Case cases[] = {
        {"GridSize", "0", 4},   {"GridSize", "5", 4},     {"GridSize", "-8", 4},    {"GridSize", "8", 8},
        {"GridSize", "18", 18}, {"GridSize", "abc", 4},   {"Units", "3", 0},        {"Units", "-1", 0},
        {"Units", "2", 2},      {"PagePosition", "2", 5}, {"PagePosition", "6", 5}, {"PagePosition", "3", 3},
        {"Selection", "2", 1},  {"Selection", "-1", 1},   {"Selection", "0", 0},
    };
    for (const Case &c : cases) {
        rtl::TMemorySettings settings;
        settings.WriteString(kSection, c.ident, c.stored);
        const TvlDesignerPrefs prefs = ReadDesignerPrefs(settings);
        const std::string ident = c.ident;
        // Any ident not matched earlier is treated as PagePosition.
        const int read = ident == "GridSize"    ? prefs.GridSize
                         : ident == "Units"     ? prefs.Units
                         : ident == "Selection" ? prefs.Selection
                                                : prefs.PagePosition;
        EXPECT_EQ(read, c.expected) << c.ident << " = " << c.stored;
    }
}

TEST(DesignerPrefsTest, TheInspectorSplitStaysWideEnoughOnBothSides) {
    struct Case {
        const char *stored;
        int expected;
    };
    // Reading raises a split below 20 to 20. With no width known, 300 is kept.
    for (const Case &c : {Case{"19", 20}, Case{"-5", 20}, Case{"20", 20}, Case{"300", 300}}) {
        rtl::TMemorySettings settings;
        settings.WriteString("Form\\TvlInspForm", "SplitPos", c.stored);
        EXPECT_EQ(ReadToolWindowPrefs(settings).SplitPos, c.expected) << c.stored;
    }
    // 300 in width 200 gives 180, leaving 20 for the value side. In width 30 the upper limit of 10
    // is below 20, so the lower bound wins and gives 20.
    EXPECT_EQ(ClampSplitPos(300, 200), 180);
    EXPECT_EQ(ClampSplitPos(75, 200), 75);
    EXPECT_EQ(ClampSplitPos(75, 30), 20);
}

TEST(DesignerPrefsTest, WrittenValuesReadBackAsTheyWere) {
    // Every field is moved off its default, so a field that is never written or never read fails
    // the round trip.
    TvlDesignerPrefs prefs;
    prefs.GridShow = false;
    prefs.GridAlign = false;
    prefs.GridSize = 18;
    prefs.Units = duInches;
    prefs.GrayButtons = true;
    prefs.EditAfterInsert = false;
    prefs.Selection = 0;
    prefs.PagePosition = ppRight;
    prefs.BandTitles = false;
    prefs.LocalizedPropNames = true;
    prefs.UnlimitedHeight = true;
    prefs.DisableUndo = true;
    prefs.SyntaxHighlight = false;
    const TvlToolWindowPrefs windows{false, 120, false};

    rtl::TMemorySettings settings;
    WriteDesignerPrefs(settings, prefs);
    WriteToolWindowPrefs(settings, windows);
    EXPECT_EQ(ReadDesignerPrefs(settings), prefs);
    EXPECT_EQ(ReadToolWindowPrefs(settings), windows);
    // Stored as text, as the settings keep every value and as the preview reads GrayButtons.
    EXPECT_EQ(settings.ReadString(kSection, "GridSize", ""), "18");
    // Booleans are stored as "1" and "0".
    EXPECT_EQ(settings.ReadString(kSection, "GrayButtons", ""), "1");
    EXPECT_EQ(settings.ReadString(kSection, "BandTitles", ""), "0");
}

TEST(DesignerPrefsTest, LoadAndSaveGoThroughTheSettingsAtTheRegistryRoot) {
    rtl::TMemorySettings store;
    std::string openedPath;
    // Swaps the process-wide opener to record the path asked for. The previous opener is put back
    // at the end.
    const rtl::SettingsOpener previous = rtl::SetSettingsOpener([&](const std::string &path) {
        openedPath = path;
        return std::make_unique<vl_test::SharedSettings>(store);
    });
    TvlDesignerPrefs prefs;
    prefs.GridSize = 8;
    SaveDesignerPrefs(prefs);
    EXPECT_EQ(openedPath, RegistryRootPath);
    EXPECT_EQ(store.ReadInteger(kSection, "GridSize", 0), 8);
    // LoadDesignerPrefs reads the store that SaveDesignerPrefs wrote.
    EXPECT_EQ(LoadDesignerPrefs().GridSize, 8);
    rtl::SetSettingsOpener(previous);
}

TEST(DesignerPrefsTest, BandTitlesAndPropertyNamesLiveInTheEngine) {
    const uint8_t savedTitles = ShowBandTitles;
    const bool savedNames = CurrentLocale().LocalizedPropNames();
    TvlDesignerPrefs prefs;
    prefs.BandTitles = false;
    prefs.LocalizedPropNames = true;
    // Apply pushes the two switches out to the engine. TakeEngineSwitches then overwrites the
    // prefs' own values with the engine's.
    ApplyEngineSwitches(prefs);
    EXPECT_EQ(ShowBandTitles, 0);
    EXPECT_TRUE(CurrentLocale().LocalizedPropNames());

    ShowBandTitles = 1;
    CurrentLocale().SetLocalizedPropNames(false);
    TakeEngineSwitches(prefs);
    EXPECT_TRUE(prefs.BandTitles);
    EXPECT_FALSE(prefs.LocalizedPropNames);

    // Restored because both values are process-wide.
    ShowBandTitles = savedTitles;
    CurrentLocale().SetLocalizedPropNames(savedNames);
}

// 90 pixels make 25 mm, so 18 pixels make 5 mm and an inch of 25.4 mm is 91.44 pixels. Each case
// is checked in both directions.
TEST(DesignerPrefsTest, EighteenLayoutPixelsAreFiveMillimetres) {
    struct Case {
        int units;
        double pixels;
        double value;
    };
    const Case cases[] = {
        {duPixels, 90.0, 90.0}, {duMillimetres, 90.0, 25.0},  {duMillimetres, 91.44, 25.4},
        {duInches, 91.44, 1.0}, {duInches, 18.0, 5.0 / 25.4},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(PixelsToUnits(c.pixels, c.units), c.value, 1e-9) << c.units << " " << c.pixels;
        EXPECT_NEAR(UnitsToPixels(c.value, c.units), c.pixels, 1e-9) << c.units << " " << c.value;
    }
}

}  // namespace
