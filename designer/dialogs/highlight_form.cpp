/*
 * Edits one conditional highlight: a condition expression, bold, italic and underline, a font
 * colour and either a transparent or a coloured fill. The constructor builds the widgets, loads a
 * TvlHighlightValues into them and wires every handler through Guard. The two colours are kept in
 * fontColor_ and fillColor_ rather than in any widget, and PaintSwatches repaints both button
 * glyphs whenever either changes. Values reads everything back, taking the fill from the radio
 * buttons, and AskHighlight copies that result out only when the dialog ends with OK.
 */
#include "designer/dialogs/highlight_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_glyphs.h"
#include "designer/dialogs/dialog_support.h"
#include "designer/dialogs/expr_form.h"
#include "engine/designer_interface.h"
#include "platform/codepage.h"
#include "preview/controls/combo_edit.h"
#include "preview/controls/speed_button.h"

namespace vl {

namespace {

// Cells of the colour glyph strip.
constexpr int kFontColorCell = 0;
// Each colour button paints its swatch from its own cell of the strip: the font colour from cell
// 0, the fill from cell 1.
constexpr int kFillColorCell = 1;

}  // namespace

TvlHilightForm::TvlHilightForm(const TvlHighlightValues &values, const TvlDataDictionary *dictionary,
                               QWidget *parent)
    : QDialog(parent), dictionary_(dictionary), fontColor_(values.FontColor), fillColor_(values.FillColor) {
    auto *layout = new QVBoxLayout(this);
    auto *group3 = new QGroupBox(this);
    groupBox3_ = group3;
    auto *group3Layout = new QVBoxLayout(group3);
    edit1_ = new TvlComboEdit(group3);
    edit1_->OnButtonClick = Guard([this] { Edit1ButtonClick(); });
    group3Layout->addWidget(edit1_);
    layout->addWidget(group3);

    auto *row = new QHBoxLayout;
    auto *group1 = new QGroupBox(this);
    groupBox1_ = group1;
    auto *group1Layout = new QVBoxLayout(group1);
    speedButton1_ = new TvlSpeedButton(group1);
    speedButton1_->OnClick = Guard([this] { SpeedButton1Click(); });
    cb1_ = new QCheckBox(group1);
    cb2_ = new QCheckBox(group1);
    cb3_ = new QCheckBox(group1);
    group1Layout->addWidget(speedButton1_);
    for (QCheckBox *box : {cb1_, cb2_, cb3_}) group1Layout->addWidget(box);
    row->addWidget(group1);

    auto *group2 = new QGroupBox(this);
    groupBox2_ = group2;
    auto *group2Layout = new QVBoxLayout(group2);
    speedButton2_ = new TvlSpeedButton(group2);
    speedButton2_->OnClick = Guard([this] { SpeedButton2Click(); });
    rb1_ = new QRadioButton(group2);
    rb2_ = new QRadioButton(group2);
    group2Layout->addWidget(speedButton2_);
    group2Layout->addWidget(rb1_);
    group2Layout->addWidget(rb2_);
    row->addWidget(group2);
    layout->addLayout(row);
    for (TvlSpeedButton *button : {speedButton1_, speedButton2_}) button->setMinimumSize(90, 24);

    const TvlOkCancel buttons = AddOkCancel(*this, *layout);
    button3_ = buttons.Ok;
    button4_ = buttons.Cancel;
    // Localize must run after every widget exists, since it sets the text of each of them.
    Localize();

    edit1_->setEditText(rtl::ToQString(values.Condition));
    // Each box takes one bit of FontStyle; any other style bit in values is not shown and is
    // dropped by Values.
    cb1_->setChecked((values.FontStyle & kStyleBold) != 0);
    cb2_->setChecked((values.FontStyle & kStyleItalic) != 0);
    cb3_->setChecked((values.FontStyle & kStyleUnderline) != 0);
    (fillColor_ == clTransparent ? rb1_ : rb2_)->setChecked(true);
    PaintSwatches();
    // Called directly because the connections below are made after the radio button was checked,
    // so no handler has run yet; this enables the fill button only for a coloured fill.
    RB1Click();
    // Both buttons go to one handler, which reads the checked state itself rather than trusting
    // which button sent the signal.
    QObject::connect(rb1_, &QRadioButton::clicked, this, Guard([this] { RB1Click(); }));
    QObject::connect(rb2_, &QRadioButton::clicked, this, Guard([this] { RB1Click(); }));
}

void TvlHilightForm::Localize() {
    setWindowTitle(DialogText(53520));
    static_cast<QGroupBox *>(groupBox3_)->setTitle(DialogText(53521));
    edit1_->SetButtonHint(DialogText(53575));
    static_cast<QGroupBox *>(groupBox1_)->setTitle(DialogText(53522));
    speedButton1_->SetCaption(DialogText(53523));
    cb1_->setText(DialogText(53524));
    cb2_->setText(DialogText(53525));
    cb3_->setText(DialogText(53526));
    static_cast<QGroupBox *>(groupBox2_)->setTitle(DialogText(53527));
    speedButton2_->SetCaption(DialogText(53528));
    rb1_->setText(DialogText(53529));
    rb2_->setText(DialogText(53530));
    button3_->setText(DialogText(55000));
    button4_->setText(DialogText(55001));
}

// Index 1 and 2 give the first two boxes; every other index, 0 and 3 included, gives the third.
QCheckBox *TvlHilightForm::CB(int index) const {
    switch (index) {
        case 1:
            return cb1_;
        case 2:
            return cb2_;
        default:
            return cb3_;
    }
}

void TvlHilightForm::PaintSwatches() {
    // The strip is built once, on the first call, and shared by every later dialog.
    static const QImage strip = ColorGlyphStrip();
    // The button face colour is passed so the glyph is painted against the button's own
    // background.
    const QRgb face = palette().color(QPalette::Button).rgb();
    speedButton1_->SetGlyph(PaintColorGlyph(strip, fontColor_, kFontColorCell, face));
    speedButton2_->SetGlyph(PaintColorGlyph(strip, fillColor_, kFillColorCell, face));
    speedButton1_->SetNumGlyphs(2);
    speedButton2_->SetNumGlyphs(2);
}

void TvlHilightForm::RB1Click() {
    speedButton2_->setEnabled(rb2_->isChecked());
    // Choosing transparent overwrites fillColor_, so the earlier fill colour is not kept: picking
    // the coloured button again leaves clTransparent until a colour is chosen.
    if (rb1_->isChecked()) {
        fillColor_ = clTransparent;
        PaintSwatches();
    }
}

void TvlHilightForm::SpeedButton1Click() {
    // The chooser works on a copy, so a cancelled chooser, or no chooser set at all, leaves the
    // font colour and swatch as they were.
    TColorValue color = fontColor_;
    const auto &choose = DesignerDialogs().ChooseColor;
    if (!choose || !choose(this, color)) return;
    fontColor_ = color;
    PaintSwatches();
}

void TvlHilightForm::SpeedButton2Click() {
    TColorValue color = fillColor_;
    const auto &choose = DesignerDialogs().ChooseColor;
    if (!choose || !choose(this, color)) return;
    fillColor_ = color;
    PaintSwatches();
}

void TvlHilightForm::Edit1ButtonClick() {
    // The builder starts from the edit's whole text and replaces it only when it returns true.
    std::string expression = rtl::FromQString(edit1_->currentText());
    if (RunExpressionBuilder(this, expression, dictionary_)) edit1_->setEditText(rtl::ToQString(expression));
}

TvlHighlightValues TvlHilightForm::Values() const {
    TvlHighlightValues values;
    values.Condition = rtl::FromQString(edit1_->currentText());
    values.FontStyle = (cb1_->isChecked() ? kStyleBold : 0) | (cb2_->isChecked() ? kStyleItalic : 0) |
                       (cb3_->isChecked() ? kStyleUnderline : 0);
    values.FontColor = fontColor_;
    // The fill comes from the radio buttons, so a transparent choice always yields clTransparent
    // whatever fillColor_ holds.
    values.FillColor = rb1_->isChecked() ? clTransparent : fillColor_;
    return values;
}

bool AskHighlight(TvlHighlightValues &values, const TvlDataDictionary *dictionary) {
    TvlHilightForm form(values, dictionary);
    // On any result but OK, values is left untouched.
    if (RunDesignerModal(form) != mrOk) return false;
    values = form.Values();
    return true;
}

}  // namespace vl
