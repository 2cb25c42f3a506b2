/*
 * Shows a printer's papers, paper sources and orientation for editing a device mode, and writes
 * the choice back. papers_ holds one entry per paperBox_ item, in the same order, so ApplyTo can
 * map the chosen index to a paper code and size. RunPrinterPropertiesDialog runs the form over
 * GlobalPrinter and, on OK, passes the new paper to the printer as well.
 */
#include "preview/services/printer_properties_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/locale.h"
#include "engine/printer/global_printer.h"
#include "platform/codepage.h"
#include "platform/rtl_number.h"
#include "preview/controls/title_width.h"

namespace vl {

namespace {

constexpr int kPropertiesText = 53042;
constexpr int kPaperText = 53391;
constexpr int kOrientationText = 53392;
constexpr int kPortraitText = 53393;
constexpr int kLandscapeText = 53394;
constexpr int kPaperSourceText = 53412;
constexpr int kOkText = 55000;
constexpr int kCancelText = 55001;

QString Text(int id) {
    return rtl::ToQString(LoadResourceText(id));
}

// In the user's decimal separator, as every number the program shows: "120,5" in Germany.
QString Millimetres(int32_t size_mm10) {
    // For example, 2100 tenths give "210" and 1205 give "120,5".
    return rtl::ToQString(rtl::FormatFloat("0.#", size_mm10 / 10.0));
}

// "Custom 120 × 230 mm": a custom sheet the printer does not list, by its upright size, after
// the paper table's name for the custom paper.
QString CustomPaperName(int32_t width_mm10, int32_t height_mm10) {
    return Text(kFirstPaperNameText + kPaperTableSize - 1) +
           QStringLiteral(" %1 × %2 mm").arg(Millimetres(width_mm10), Millimetres(height_mm10));
}

}  // namespace

TvlPrinterPropertiesForm::TvlPrinterPropertiesForm(const std::string &printerName, const TvlPrinter &printer,
                                                   const rtl::DeviceMode &mode, QWidget *parent)
    : QDialog(parent),
      printer_(printer),
      paperBox_(new QComboBox(this)),
      binBox_(new QComboBox(this)),
      portrait_(new QRadioButton(Text(kPortraitText), this)),
      landscape_(new QRadioButton(Text(kLandscapeText), this)) {
    setWindowTitle(Text(kPropertiesText) + QStringLiteral(" - ") + rtl::ToQString(printerName));
    for (int i = 0; i < printer.PaperCount(); ++i) {
        papers_.push_back(printer.PaperSize(i));
        paperBox_->addItem(rtl::ToQString(printer.PaperNames()[static_cast<std::size_t>(i)]));
    }
    // With no papers the index stays -1 and no item is selected.
    int paper = printer.PaperCount() > 0 ? printer.PaperIndex(mode.paperCode) : -1;
    if (mode.paperCode == rtl::kCustomPaperCode && mode.customSizeSet && mode.paperWidth_mm10 > 0 &&
        mode.paperLength_mm10 > 0) {
        // A custom size the printer does not list gets one extra item at the end, so the current
        // size can still be kept.
        paper = printer.CustomPaperIndex(mode.paperWidth_mm10, mode.paperLength_mm10);
        if (paper < 0) {
            papers_.push_back({rtl::kCustomPaperCode, mode.paperWidth_mm10, mode.paperLength_mm10});
            paperBox_->addItem(CustomPaperName(mode.paperWidth_mm10, mode.paperLength_mm10));
            paper = paperBox_->count() - 1;
        }
    }
    // With -1 the combo keeps Qt's own choice, the first item when it has any.
    if (paper >= 0) paperBox_->setCurrentIndex(paper);
    for (const std::string &name : printer.BinNames()) binBox_->addItem(rtl::ToQString(name));
    // A mode with no source asks for the printer's default bin.
    binBox_->setCurrentIndex(printer.BinIndex(mode.defaultSource ? *mode.defaultSource : kDefaultBin));
    (mode.orientation == rtl::kDeviceLandscape ? landscape_ : portrait_)->setChecked(true);

    auto *form = new QFormLayout;
    form->addRow(Text(kPaperText), paperBox_);
    form->addRow(Text(kPaperSourceText), binBox_);
    auto *orientation = new QGroupBox(Text(kOrientationText), this);
    auto *row = new QHBoxLayout(orientation);
    row->addWidget(portrait_);
    row->addWidget(landscape_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(kOkText));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(kCancelText));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(orientation);
    column->addWidget(buttons);
    // The title names the printer, and may be wider than the controls.
    adjustSize();
    // The width grows only as far as the title needs.
    resize(WidthForTitle(TitleTextWidthPx(windowTitle()), width()), height());
}

void TvlPrinterPropertiesForm::ApplyTo(rtl::DeviceMode &mode) const {
    const int paper = paperBox_->currentIndex();
    // An empty combo (-1) leaves the mode's paper as it was.
    if (paper >= 0 && paper < static_cast<int>(papers_.size())) {
        const TPaperInfo &chosen = papers_[static_cast<std::size_t>(paper)];
        mode.paperCode = chosen.code;
        const bool custom = mode.paperCode == rtl::kCustomPaperCode;
        if (custom && chosen.width_mm10 > 0 && chosen.height_mm10 > 0) {
            mode.paperWidth_mm10 = chosen.width_mm10;
            mode.paperLength_mm10 = chosen.height_mm10;
        } else if (custom &&
                   (!mode.customSizeSet || mode.paperWidth_mm10 <= 0 || mode.paperLength_mm10 <= 0)) {
            // A custom paper needs a size; the sheet in the printer now gives it, upright.
            const bool landscape = printer_.Orientation() == kLandscape;
            mode.paperWidth_mm10 = landscape ? printer_.PaperHeight() : printer_.PaperWidth();
            mode.paperLength_mm10 = landscape ? printer_.PaperWidth() : printer_.PaperHeight();
        }
        // The flag follows the chosen paper, so a standard paper clears an earlier custom size.
        mode.customSizeSet = custom;
    }
    mode.orientation = landscape_->isChecked() ? rtl::kDeviceLandscape : rtl::kDevicePortrait;
    const int bin = binBox_->currentIndex();
    // Both the first entry and no selection leave the source unset.
    if (bin <= 0 || bin >= printer_.BinCount())
        mode.defaultSource.reset();
    else
        mode.defaultSource = printer_.BinCodes()[static_cast<std::size_t>(bin)];
}

bool RunPrinterPropertiesDialog(const std::string &printerName, rtl::DeviceMode &mode) {
    // Without a printer, and when the user cancels, the mode is not changed.
    if (GlobalPrinter == nullptr) return false;
    TvlPrinterPropertiesForm form(printerName, *GlobalPrinter, mode);
    if (form.exec() != QDialog::Accepted) return false;
    form.ApplyTo(mode);
    // The printer layer keeps its own view of the paper: without this it would take the old
    // paper for the current one and skip setting a page's paper that looks the same.
    const bool landscape = mode.orientation == rtl::kDeviceLandscape;
    // The mode holds the upright size, while SetPaper gets it as laid out: a landscape 2100 × 2970
    // becomes 2970 wide and 2100 high.
    const int width_mm10 = landscape ? mode.paperLength_mm10 : mode.paperWidth_mm10;
    const int height_mm10 = landscape ? mode.paperWidth_mm10 : mode.paperLength_mm10;
    GlobalPrinter->SetPaper(mode.paperCode, width_mm10, height_mm10,
                            mode.defaultSource ? *mode.defaultSource : kDefaultBin,
                            landscape ? kLandscape : kPortrait, true);
    return true;
}

}  // namespace vl
