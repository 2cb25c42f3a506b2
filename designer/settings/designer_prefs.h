#pragma once

#include <string>

#include "platform/settings.h"

// The designer's preferences: what the user chose in the designer options dialog and with the
// grid buttons, kept in the settings below RegistryRootPath between runs. The window holds one
// of these while it runs; only leaving the window writes it back, so a run that ends abnormally
// stores nothing.
namespace vl {

// Display units of positions and sizes in the inspector and the status bar.
enum TvlDisplayUnits : int { duPixels = 0, duMillimetres = 1, duInches = 2 };

// Horizontal place of the page in the page area.
enum TvlPagePosition : int { ppLeft = 3, ppRight = 4, ppCentre = 5 };

struct TvlDesignerPrefs {
    bool GridShow = true;
    bool GridAlign = true;
    // Grid step in layout pixels for x and y: 4, 8 or 18.
    int GridSize = 4;
    int Units = duPixels;
    // Toolbar buttons drawn gray until the mouse is over them (the preview reads it too).
    bool GrayButtons = false;
    bool EditAfterInsert = true;
    // 1: objects are redrawn live while moved or resized; 0: only their outlines move.
    int Selection = 1;
    int PagePosition = ppCentre;
    // The engine's ShowBandTitles.
    bool BandTitles = true;
    // The locale's switch for translated property names in the inspector.
    bool LocalizedPropNames = false;
    // The page canvas is three page heights tall.
    bool UnlimitedHeight = false;
    bool DisableUndo = false;
    // The text editor uses the syntax memo.
    bool SyntaxHighlight = true;

    bool operator==(const TvlDesignerPrefs &) const = default;
};

// The object inspector's and the DB fields window's own values.
struct TvlToolWindowPrefs {
    bool InspectorVisible = true;
    // The inspector's column split in pixels.
    int SplitPos = 75;
    bool FieldsWindowVisible = true;

    bool operator==(const TvlToolWindowPrefs &) const = default;
};

inline constexpr int kMinSplitPos = 20;

// "Form\TvlDesignerForm", "Form\TvlInspForm" and "Form\TvlInsFieldsForm".
std::string DesignerPrefsSection();
std::string InspectorPrefsSection();
std::string FieldsWindowPrefsSection();

// Readers never fail: a missing value takes its default, and a stored value the designer cannot
// use reads as the default it would otherwise have (see the .cpp for each rule).
TvlDesignerPrefs ReadDesignerPrefs(const rtl::TSettings &settings);
void WriteDesignerPrefs(rtl::TSettings &settings, const TvlDesignerPrefs &prefs);
TvlToolWindowPrefs ReadToolWindowPrefs(const rtl::TSettings &settings);
void WriteToolWindowPrefs(rtl::TSettings &settings, const TvlToolWindowPrefs &prefs);

// The same through the settings at RegistryRootPath.
TvlDesignerPrefs LoadDesignerPrefs();
void SaveDesignerPrefs(const TvlDesignerPrefs &prefs);

// The two values that live in the engine rather than in the window: ShowBandTitles and the
// locale's LocalizedPropNames. Apply sets them from prefs; Take reads them back into prefs.
void ApplyEngineSwitches(const TvlDesignerPrefs &prefs);
void TakeEngineSwitches(TvlDesignerPrefs &prefs);

// The grid step the designer can use: 4, 8 or 18, anything else 4.
int ValidGridSize(int gridSize);
// The inspector's split: at least kMinSplitPos and, for an inspector of that width (> 0),
// short of its right edge by kMinSplitPos, so both columns stay reachable.
int ClampSplitPos(int splitPos, int inspectorWidth = 0);

// Layout pixels to display units and back: 18 layout pixels are 5 millimetres. Pixels, and
// units outside the three, are returned unchanged.
double PixelsToUnits(double pixels, int units);
double UnitsToPixels(double value, int units);

}  // namespace vl
