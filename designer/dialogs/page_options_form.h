#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "designer/dialogs/page_options.h"
#include "engine/printer/paper_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The page options dialog: paper, orientation, margins, columns and paper source of one page.
// It shows millimetres whatever units the rulers use. OK reads and checks every field first;
// a bad field is named in an error and the dialog stays open, so nothing is half applied.
namespace vl {

class TvlSpeedButton;

// The printer's papers and bins the dialog offers, index by index with their codes.
struct TvlPaperChoices {
    std::vector<std::string> PaperNames;
    std::vector<int16_t> PaperCodes;
    // Each paper's upright size in tenths of a millimetre (0 x 0 where none is known).
    std::vector<TPaperInfo> PaperSizes;
    std::vector<std::string> BinNames;
    std::vector<int16_t> BinCodes;
};

// The papers and bins of GlobalPrinter.
TvlPaperChoices PrinterPaperChoices();

// Runs the page options dialog on the page through the dialog seam; the options chosen, or none
// when it was cancelled, locked or refused (with the error shown). The page is not changed.
// unlimitedHeight is the dialog's designer preference, taken back on OK.
std::optional<TvlPageOptions> AskPageOptions(const TvlPage &page, bool &unlimitedHeight);

class TvlPgoptForm : public QDialog {
public:
    explicit TvlPgoptForm(TvlPaperChoices choices, QWidget *parent = nullptr);

    // Shows the page's values; the paper and bin select their lines by code (an unknown paper
    // the last line, an unknown bin the first).
    void Fill(const TvlPageOptions &options, bool unlimitedHeight);
    // The fields as they stand.
    TvlPageOptionsEntry Entry() const;
    // The values read on OK.
    const TvlPageOptions &Options() const { return options_; }
    bool UnlimitedHeight() const;

    // Checks every field; stays open with the error shown when one is bad.
    void accept() override;

    // The dialog's named controls.
    QWidget *Control(const char *name) const;
    QComboBox *PaperList() const { return comB1_; }
    QLineEdit *Field(int number) const { return edits_[number - 1]; }  // E1 to E7
    QLineEdit *ColumnCount() const { return edit1_; }
    QListWidget *BinList() const { return binList_; }
    QPushButton *OkButton() const { return button1_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Localize();
    void BuildPaperTab();
    void BuildSourceTab();
    void BuildMarginsTab();
    void BuildOptionsTab();
    // The custom size (code 256) alone takes a width and a height.
    void ComB1Click();
    // A named paper's width and height fields are disabled and empty: the printer layer gives
    // its size. The custom size enables them, showing, when `takeCustomSize` and the list knows
    // a size for the sheet chosen, that size as the sheet lies in the orientation chosen; sides
    // typed stay as typed.
    void ShowPaperSize(bool takeCustomSize);
    // The list row of a page's paper: a custom paper by its size where the list has it.
    int PaperRow(const TvlPageOptions &options) const;
    void ShowOrientationPicture();
    int32_t ChosenPaperCode() const;

    TvlPaperChoices choices_;
    TvlPageOptions options_;
    QTabWidget *pageControl1_ = nullptr;
    QComboBox *comB1_ = nullptr;
    QLineEdit *edits_[7] = {};
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QRadioButton *rb1_ = nullptr;
    QRadioButton *rb2_ = nullptr;
    QLabel *imgPortrait_ = nullptr;
    QLabel *imgLandScape_ = nullptr;
    QCheckBox *cb1_ = nullptr;
    QCheckBox *cb2_ = nullptr;
    QCheckBox *cb5_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    TvlSpeedButton *sb1_ = nullptr;
    TvlSpeedButton *sb2_ = nullptr;
    QListWidget *binList_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

}  // namespace vl
