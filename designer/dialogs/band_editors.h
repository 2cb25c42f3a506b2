#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/designer_interface.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The data-source dialog of a data band and the condition dialog of a group header. Both edit
// the text the band object keeps in FormatText (band_sources.h).
namespace vl {

class TvlBandView;
class TvlComboEdit;
class TvlDataDictionary;

// The source chooser's items: "[None]", "Virtual Dataset", then the dictionary's band data
// sources by alias.
std::vector<std::string> BandSourceItems(const TvlDataDictionary &dictionary);

class TvlBandEditorForm : public QDialog, public TvlObjEditorForm {
public:
    // Offers the band data sources of `dictionary` (none: only the fixed choices).
    explicit TvlBandEditorForm(TvlDataDictionary *dictionary, QWidget *parent = nullptr);

    void Localize();
    // Edits the band's data source: on OK the designer records the change and the band takes
    // the chosen source. Returns the modal result.
    int OpenEditor(TvlView &view) override;
    void LB1Click();
    // The source text the dialog stands for now.
    std::string ChosenSource() const;

    QListWidget *LB1() const { return lb1_; }
    QLineEdit *Edit1() const { return edit1_; }
    QLabel *Label2() const { return label2_; }

    // OK keeps the dialog open while the record count is refused.
    void accept() override;

private:
    void FillDataSources();
    // "" or the message that refuses the dialog's values.
    std::string Refusal() const;

    TvlDataDictionary *dictionary_;
    QListWidget *lb1_ = nullptr;
    QLabel *label2_ = nullptr;
    QLineEdit *edit1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

class TvlGroupEditorForm : public QDialog {
public:
    explicit TvlGroupEditorForm(QWidget *parent = nullptr);

    void Localize();
    // Edits the group header's condition; returns the modal result.
    int ShowForView(TvlView &view);
    // The edit's button: the designer's expression picker replaces the text unless cancelled.
    void vlSpeedButton1Click();

    TvlComboEdit *Edit1() const { return edit1_; }

private:
    QWidget *gb1_ = nullptr;
    TvlComboEdit *edit1_ = nullptr;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
};

// The entries the editor hooks call; each is true when OK changed the band.
bool EditBandSource(TvlBandView &band, TvlDataDictionary *dictionary);
bool EditGroupCondition(TvlBandView &band);

}  // namespace vl
