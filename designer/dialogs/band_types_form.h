#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "designer/dialogs/band_types.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

// The chooser shown when a band is inserted: one radio button per band type in two columns,
// the types the page may not take disabled, the first enabled one checked.
namespace vl {

class TvlBandTypesForm : public QDialog {
public:
    // `enabled`: which types the page may take (EnabledBandTypes).
    explicit TvlBandTypesForm(const TvlBandTypeSwitches &enabled, QWidget *parent = nullptr);

    // The type checked; -1 when every type is disabled.
    int ChosenBandType() const { return chosenBandType_; }
    QRadioButton *TypeButton(int bandType) const { return buttons_.at(bandType); }
    QGroupBox *Group() const { return gb1_; }
    QPushButton *OkButton() const { return button1_; }

private:
    void Localize();
    void LayOut();

    QGroupBox *gb1_ = nullptr;
    std::vector<QRadioButton *> buttons_;
    QPushButton *button1_ = nullptr;
    QPushButton *button2_ = nullptr;
    int chosenBandType_ = -1;
};

// Asks for the type of a band to insert on `page`; nothing unless OK.
std::optional<int> ChooseBandType(QWidget *parent, const TvlPage &page, bool subreportPage);

}  // namespace vl
