/*
 * Builds an editable combo box of fixed height whose right end holds a speed button on its own
 * small panel; the button's click goes through ButtonClick to OnButtonClick. Resize, show, style
 * and font changes place the button again and shorten the line edit so that the two don't overlap.
 */
#include "preview/controls/combo_edit.h"

#include <QEvent>
#include <QLineEdit>

namespace vl {

TvlComboEdit::TvlComboEdit(QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFixedHeight(kHeightPx);
    resize(width(), kHeightPx);
    panel_ = new QWidget(this);
    button_ = new TvlSpeedButton(panel_);
    button_->OnClick = [this] { ButtonClick(); };
    PlaceButton();
    SetButtonEnabled(true);
}

void TvlComboEdit::SetButtonEnabled(bool value) {
    buttonEnabled_ = value;
    button_->setEnabled(value);
}

void TvlComboEdit::ButtonClick() {
    setFocus();
    if (OnButtonClick) OnButtonClick();
}

void TvlComboEdit::PlaceButton() {
    const int side = height() - 4;
    // At the fixed height of 21, side is 17 and the panel starts at width - 19. That leaves 2
    // pixels at the top and at the right.
    panel_->setGeometry(width() - height() + 2, 2, side, side);
    button_->setGeometry(0, 0, side, side);
    // Keeps the panel above the combo box's own subwidgets.
    panel_->raise();
}

void TvlComboEdit::PlaceEdit() {
    QLineEdit *edit = lineEdit();
    if (edit == nullptr) return;
    // Only the width changes: width - height - 4, which is 25 pixels short at height 21.
    edit->resize(width() - height() - 4, edit->height());
}

void TvlComboEdit::changeEvent(QEvent *event) {
    // Enabling the combo box enables its button again, whatever ButtonEnabled said before.
    if (event->type() == QEvent::EnabledChange) button_->setEnabled(isEnabled());
    QComboBox::changeEvent(event);
    // The combo box lays its edit out again on these; the button's room stays clear.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) PlaceEdit();
}

void TvlComboEdit::resizeEvent(QResizeEvent *event) {
    QComboBox::resizeEvent(event);
    PlaceButton();
    PlaceEdit();
}

void TvlComboEdit::showEvent(QShowEvent *event) {
    QComboBox::showEvent(event);
    PlaceEdit();
}

}  // namespace vl
