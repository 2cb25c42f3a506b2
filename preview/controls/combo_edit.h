#pragma once

#include <QComboBox>
#include <QImage>
#include <functional>

#include "preview/controls/speed_button.h"

// An editable combo box with a small button inside its right end, which opens an editor for
// the value (the expression dialogs use it). The button takes the place of the drop-down
// arrow; the list still opens from the keyboard (Alt+Down, F4).
//
// Enter and Esc typed in the edit still reach the dialog: Qt passes them on from the combo
// box to the dialog's default button and to its rejection, and the combo box never takes
// typed text into its list.
namespace vl {

class TvlComboEdit : public QComboBox {
public:
    static constexpr int kHeightPx = 21;

    explicit TvlComboEdit(QWidget *parent = nullptr);

    QImage Glyph() const { return button_->Glyph(); }
    void SetGlyph(const QImage &glyph) { button_->SetGlyph(glyph); }
    bool ButtonEnabled() const { return buttonEnabled_; }
    void SetButtonEnabled(bool value);
    QString ButtonHint() const { return button_->toolTip(); }
    void SetButtonHint(const QString &hint) { button_->setToolTip(hint); }

    TvlSpeedButton *Button() const { return button_; }
    QWidget *ButtonPanel() const { return panel_; }

    std::function<void()> OnButtonClick;

    // Focuses the combo box, then calls OnButtonClick.
    void ButtonClick();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A square of height - 4 at the right end, 2 pixels in from the top and the right.
    void PlaceButton();
    // The edit ends where the button begins.
    void PlaceEdit();

    QWidget *panel_;
    TvlSpeedButton *button_;
    bool buttonEnabled_ = true;
};

}  // namespace vl
