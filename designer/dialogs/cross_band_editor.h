#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/designer_interface.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The data-source dialog of a cross data band: one source for each horizontal band of the
// page (master, detail, subdetail, column, group and child bands), kept in the cross band's
// text as "NAME=source;" entries (band_sources.h).
namespace vl {

class TvlBandView;
class TvlDataDictionary;
class TvlPage;

// The names of the page's bands a cross band pairs with, in page order.
std::vector<std::string> HorizontalBandNames(const TvlPage &page);

class TvlVBandEditorForm : public QDialog, public TvlObjEditorForm {
public:
    // Offers the band data sources of `dictionary` (none: only the fixed choices).
    explicit TvlVBandEditorForm(TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    // Edits the sources of the cross band for the bands of the designer's page; Cancel
    // without showing anything when the page has none.
    int OpenEditor(TvlView &view) override;
    void LB1Click();
    void CB1Click();
    // Stores the current choice for the selected band.
    void CB1Exit();
    // The cross band's text the dialog stands for now.
    std::string ComposedText() const;

    QListWidget *LB1() const { return lb1_; }
    QComboBox *CB1() const { return cb1_; }
    QLineEdit *Edit1() const { return edit1_; }

    // OK keeps the dialog open while a record count is refused.
    void accept() override;

private:
    void FillDataSources();
    // Stores the current choice, then "" or the message that refuses a record count.
    std::string Refusal();

    TvlDataDictionary *dictionary_;
    std::vector<std::string> bandNames_;
    std::vector<std::string> sources_;
    std::vector<bool> virtual_;  // the band's source was chosen as "Virtual Dataset"
    int shownBand_ = -1;
    QListWidget *lb1_ = nullptr;
    QComboBox *cb1_ = nullptr;
    QLabel *label1_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QWidget *groupBox1_ = nullptr;
    QWidget *groupBox2_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// The entry the editor hooks call; true when OK changed the band.
bool EditCrossBandSources(TvlBandView &band, TvlDataDictionary *dictionary);

}  // namespace vl
