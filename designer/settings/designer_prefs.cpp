/*
 * Reads and writes the designer's preferences, and the inspector and fields window state, in
 * settings sections named after their forms. Also converts layout pixels to and from the display
 * units. Reading checks each restricted value and falls back to the struct's default when a value
 * is out of range; writing stores values as given. Load and Save open the settings under
 * RegistryRootPath themselves. Apply and Take copy the band-title and localized-name switches
 * between the prefs and the engine's globals.
 */
#include "designer/settings/designer_prefs.h"

#include <algorithm>

#include "engine/globals.h"
#include "engine/locale.h"
#include "preview/controls/placement.h"

namespace vl {

namespace {

constexpr double kMillimetresPer18Pixels = 5.0;
constexpr double k18Pixels = 18.0;  // 18 layout pixels are 5 millimetres
constexpr double kMillimetresPerInch = 25.4;

}  // namespace

std::string DesignerPrefsSection() {
    return FormSection("TvlDesignerForm");
}
std::string InspectorPrefsSection() {
    return FormSection("TvlInspForm");
}
std::string FieldsWindowPrefsSection() {
    return FormSection("TvlInsFieldsForm");
}

int ValidGridSize(int gridSize) {
    // The page background can draw only these three grids; any other step would snap objects
    // to points the grid does not show.
    return gridSize == 4 || gridSize == 8 || gridSize == 18 ? gridSize : 4;
}

// Keeps at least kMinSplitPos. With a positive inspector width it also leaves kMinSplitPos to the
// right, but the minimum wins when the width is below twice the minimum. A width of 0 or less
// checks only the minimum.
int ClampSplitPos(int splitPos, int inspectorWidth) {
    int result = std::max(splitPos, kMinSplitPos);
    if (inspectorWidth > 0) result = std::max(kMinSplitPos, std::min(result, inspectorWidth - kMinSplitPos));
    return result;
}

TvlDesignerPrefs ReadDesignerPrefs(const rtl::TSettings &settings) {
    const std::string section = DesignerPrefsSection();
    // A default-constructed struct gives every fallback, so a missing key and a rejected value end
    // at the same default.
    const TvlDesignerPrefs defaults;
    TvlDesignerPrefs prefs;
    prefs.GridShow = settings.ReadBool(section, "GridShow", defaults.GridShow);
    prefs.GridAlign = settings.ReadBool(section, "GridAlign", defaults.GridAlign);
    // Example: a stored 10 reads back as 4; a stored 18 stays 18.
    prefs.GridSize = ValidGridSize(settings.ReadInteger(section, "GridSize", defaults.GridSize));
    // Units without a conversion would show another text's name in the status bar.
    prefs.Units = settings.ReadInteger(section, "Units", defaults.Units);
    // Checked against the first and last units, so each value between them is accepted.
    if (prefs.Units < duPixels || prefs.Units > duInches) prefs.Units = defaults.Units;
    prefs.GrayButtons = settings.ReadBool(section, "GrayButtons", defaults.GrayButtons);
    prefs.EditAfterInsert = settings.ReadBool(section, "EditAfterInsert", defaults.EditAfterInsert);
    prefs.Selection = settings.ReadInteger(section, "Selection", defaults.Selection);
    // Selection has only two valid values.
    if (prefs.Selection != 0 && prefs.Selection != 1) prefs.Selection = defaults.Selection;
    prefs.PagePosition = settings.ReadInteger(section, "PagePosition", defaults.PagePosition);
    if (prefs.PagePosition < ppLeft || prefs.PagePosition > ppCentre)
        prefs.PagePosition = defaults.PagePosition;
    prefs.BandTitles = settings.ReadBool(section, "BandTitles", defaults.BandTitles);
    prefs.LocalizedPropNames = settings.ReadBool(section, "LocalizedPropNames", defaults.LocalizedPropNames);
    prefs.UnlimitedHeight = settings.ReadBool(section, "UnlimitedHeight", defaults.UnlimitedHeight);
    prefs.DisableUndo = settings.ReadBool(section, "DisableUndo", defaults.DisableUndo);
    prefs.SyntaxHighlight = settings.ReadBool(section, "SyntaxHighlight", defaults.SyntaxHighlight);
    return prefs;
}

// The same order as the reader, so a stored section reads top to bottom as the table does.
void WriteDesignerPrefs(rtl::TSettings &settings, const TvlDesignerPrefs &prefs) {
    // Nothing is validated on writing; an invalid value is corrected on the next read.
    const std::string section = DesignerPrefsSection();
    settings.WriteBool(section, "GridShow", prefs.GridShow);
    settings.WriteBool(section, "GridAlign", prefs.GridAlign);
    settings.WriteInteger(section, "GridSize", prefs.GridSize);
    settings.WriteInteger(section, "Units", prefs.Units);
    settings.WriteBool(section, "GrayButtons", prefs.GrayButtons);
    settings.WriteBool(section, "EditAfterInsert", prefs.EditAfterInsert);
    settings.WriteInteger(section, "Selection", prefs.Selection);
    settings.WriteInteger(section, "PagePosition", prefs.PagePosition);
    settings.WriteBool(section, "BandTitles", prefs.BandTitles);
    settings.WriteBool(section, "LocalizedPropNames", prefs.LocalizedPropNames);
    settings.WriteBool(section, "UnlimitedHeight", prefs.UnlimitedHeight);
    settings.WriteBool(section, "DisableUndo", prefs.DisableUndo);
    settings.WriteBool(section, "SyntaxHighlight", prefs.SyntaxHighlight);
}

TvlToolWindowPrefs ReadToolWindowPrefs(const rtl::TSettings &settings) {
    const TvlToolWindowPrefs defaults;
    TvlToolWindowPrefs prefs;
    prefs.InspectorVisible =
        settings.ReadBool(InspectorPrefsSection(), "isVisible", defaults.InspectorVisible);
    prefs.SplitPos =
        ClampSplitPos(settings.ReadInteger(InspectorPrefsSection(), "SplitPos", defaults.SplitPos));
    prefs.FieldsWindowVisible =
        settings.ReadBool(FieldsWindowPrefsSection(), "isVisible", defaults.FieldsWindowVisible);
    return prefs;
}

void WriteToolWindowPrefs(rtl::TSettings &settings, const TvlToolWindowPrefs &prefs) {
    settings.WriteBool(InspectorPrefsSection(), "isVisible", prefs.InspectorVisible);
    settings.WriteInteger(InspectorPrefsSection(), "SplitPos", prefs.SplitPos);
    settings.WriteBool(FieldsWindowPrefsSection(), "isVisible", prefs.FieldsWindowVisible);
}

TvlDesignerPrefs LoadDesignerPrefs() {
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    // When the settings cannot be opened, the defaults are returned; Save then writes nothing and
    // does not report it.
    return settings ? ReadDesignerPrefs(*settings) : TvlDesignerPrefs{};
}

void SaveDesignerPrefs(const TvlDesignerPrefs &prefs) {
    const std::unique_ptr<rtl::TSettings> settings = rtl::OpenSettings(RegistryRootPath);
    if (settings) WriteDesignerPrefs(*settings, prefs);
}

void ApplyEngineSwitches(const TvlDesignerPrefs &prefs) {
    // The engine keeps band titles as an int of 1 or 0; TakeEngineSwitches reads any non-zero
    // value as on.
    ShowBandTitles = prefs.BandTitles ? 1 : 0;
    CurrentLocale().SetLocalizedPropNames(prefs.LocalizedPropNames);
}

void TakeEngineSwitches(TvlDesignerPrefs &prefs) {
    prefs.BandTitles = ShowBandTitles != 0;
    prefs.LocalizedPropNames = CurrentLocale().LocalizedPropNames();
}

double PixelsToUnits(double pixels, int units) {
    switch (units) {
        case duMillimetres:
            // Example: 90 pixels are 90/18*5 = 25 millimetres, and 25/25.4 ≈ 0.984 inches. Pixels
            // and any unknown unit pass through unchanged.
            return pixels / k18Pixels * kMillimetresPer18Pixels;
        case duInches:
            return pixels / k18Pixels * kMillimetresPer18Pixels / kMillimetresPerInch;
        default:
            return pixels;
    }
}

double UnitsToPixels(double value, int units) {
    switch (units) {
        case duMillimetres:
            return value / kMillimetresPer18Pixels * k18Pixels;
        case duInches:
            // The inverse of the inch case above: 1 inch is 25.4/5*18 = 91.44 pixels.
            return value * kMillimetresPerInch / kMillimetresPer18Pixels * k18Pixels;
        default:
            return value;
    }
}

}  // namespace vl
