#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// The dialogs and engine steps the preview's commands ask for, behind a seam: the program
// uses the real file dialogs, the modal print and find dialogs and the page-setup dialog;
// tests answer them without a person.
namespace vl {

class TvlPreviewSearchForm;
class TvlPrintForm;
class TvlReport;

// One entry of a file dialog's type list: "Report file (*.vlp)" and its mask "*.vlp".
struct TvlFileType {
    QString Description;
    QString Mask;
};

// Margins of the page-setup dialog in hundredths of a millimetre.
struct TvlPageSetupMargins_mm100 {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// What the page-setup dialog offers and gives back: the printer, its paper and orientation,
// and the margins.
struct TvlPageSetupChoice {
    std::string PrinterName;  // empty: the engine's virtual printer, no platform printer
    int PaperCode = 9;        // a Windows paper code; 256 a paper given by its size
    int PaperWidth_mm10 = 0;  // the sheet upright, for a paper given by its size
    int PaperHeight_mm10 = 0;
    int Orientation = 0;  // kPortrait or kLandscape
    TvlPageSetupMargins_mm100 Margins;
};

struct TvlPreviewDialogs {
    // The file to open; "" when cancelled.
    std::function<std::string(QWidget *parent, const std::vector<TvlFileType> &types)> OpenFile;
    // The file to save and the 1-based index of the type chosen; "" when cancelled.
    std::function<std::string(QWidget *parent, const std::vector<TvlFileType> &types, int &typeIndex)>
        SaveFile;
    // Runs the dialog modally; true on OK.
    std::function<bool(TvlPrintForm &form)> RunPrintForm;
    std::function<bool(TvlPreviewSearchForm &form)> RunFindForm;
    // Shows the system's page setup for the choice's printer; true on OK with the choice taken.
    std::function<bool(QWidget *parent, TvlPageSetupChoice &choice)> PageSetup;
    // Prepares the report again (after a change of printer or page setup); true when it gave
    // pages. Unset, the preview keeps the pages it has.
    std::function<bool(TvlReport &report)> PrepareReport;
};

// The dialogs the commands use; starts with the real ones.
TvlPreviewDialogs &PreviewDialogs();
// The real dialogs, for a test that replaced some of them to put back.
TvlPreviewDialogs StandardPreviewDialogs();

}  // namespace vl
