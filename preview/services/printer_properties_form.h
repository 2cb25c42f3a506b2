#pragma once

#include <QDialog>
#include <string>

#include <vector>

#include "engine/printer/paper_table.h"
#include "platform/printing/printer_types.h"

class QComboBox;
class QRadioButton;

// The printer's properties as this program offers them: the paper, the orientation and the
// tray of the current printer, from the lists the printer layer read from its driver. It
// stands in for the driver's own document-properties dialog, which Linux print systems lack.
namespace vl {

class TvlPrinter;

class TvlPrinterPropertiesForm : public QDialog {
public:
    // Shows the printer's papers and trays with the mode's choice selected. A custom paper is
    // found by its size, since every paper without a code of its own shares the custom code;
    // one the list lacks is added, named by its size.
    TvlPrinterPropertiesForm(const std::string &printerName, const TvlPrinter &printer,
                             const rtl::DeviceMode &mode, QWidget *parent = nullptr);

    // Writes the choice into the mode: paper code, orientation and tray ("Default" lets the
    // printer choose). A paper of the custom code takes its own size; one whose size the list
    // does not know keeps the size the mode gives it, or takes the size of the sheet the
    // printer has now when the mode gives none.
    void ApplyTo(rtl::DeviceMode &mode) const;

    QComboBox *PaperBox() const { return paperBox_; }
    QComboBox *BinBox() const { return binBox_; }
    QRadioButton *PortraitButton() const { return portrait_; }
    QRadioButton *LandscapeButton() const { return landscape_; }

private:
    const TvlPrinter &printer_;
    // The papers as listed: code and upright size, one per item of the paper box.
    std::vector<TPaperInfo> papers_;
    QComboBox *paperBox_;
    QComboBox *binBox_;
    QRadioButton *portrait_;
    QRadioButton *landscape_;
};

// The hook the printer layer calls for its properties command: shows the form and, on OK,
// applies the choice through GlobalPrinter (so its paper, tray and orientation follow) and
// writes it into the mode. True when confirmed.
bool RunPrinterPropertiesDialog(const std::string &printerName, rtl::DeviceMode &mode);

}  // namespace vl
