#include <QAction>

#include "designer/base/designer_dialogs.h"
#include "designer/dialogs/designer_options.h"
#include "designer/dialogs/report_options.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/report/report.h"

// The report options and designer options commands of the designer window.
namespace vl {

// N8 and N14 are connected from the menu table.
void TvlDesignerForm::N8Click() {
    if (Report() == nullptr) return;
    TvlDocOptForm form;
    form.FillPrinters();
    form.ReadFrom(*Report());
    if (RunDesignerModal(form) == mrOk) {
        form.ApplyTo(*Report());
        Document().Changed(0);
    }
    // Shown again either way, as after the designer options: a new printer may have changed
    // the papers of the pages. Cancel keeps the printer and the report as they were.
    ShowPage(CurPageIndex());
}

void TvlDesignerForm::N14Click() {
    TakeEngineSwitches(prefs_);
    TvlDesOptionsForm form;
    form.ReadFrom(prefs_);
    if (RunDesignerModal(form) != mrOk) return;
    // A size typed past the dialog's own check writes nothing.
    if (!form.EditorFontsValid()) return;
    SaveEditorFontSettings(form.EditorFonts());
    ApplyDesignerOptions(form.Chosen(prefs_));
}

void TvlDesignerForm::ApplyDesignerOptions(const TvlDesignerPrefs &chosen) {
    SetShowGrid(chosen.GridShow);
    SetGridAlign(chosen.GridAlign);
    prefs_.DisableUndo = chosen.DisableUndo;
    document_.SetDisableUndo(prefs_.DisableUndo);
    if (chosen.SyntaxHighlight != prefs_.SyntaxHighlight) {
        SwapEditorForm();
        prefs_.SyntaxHighlight = chosen.SyntaxHighlight;
    }
    SetGridSize(chosen.GridSize);
    prefs_.Selection = chosen.Selection;
    SetUnits(chosen.Units);
    prefs_.PagePosition = chosen.PagePosition;
    SetButtonsGrayed(chosen.GrayButtons);
    prefs_.EditAfterInsert = chosen.EditAfterInsert;
    prefs_.BandTitles = chosen.BandTitles;
    prefs_.LocalizedPropNames = chosen.LocalizedPropNames;
    ApplyEngineSwitches(prefs_);
    ShowPage(CurPageIndex());
}

}  // namespace vl
