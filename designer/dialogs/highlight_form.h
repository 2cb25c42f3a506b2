#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "designer/editing/highlight_values.h"
#include "engine/colors.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

// The conditional-highlight dialog of text objects: the condition, the font colour and style
// and the background (transparent or a colour) a text object takes while its condition holds.
// The designer fills it from the topmost selected text object and applies it to every
// selected one.
namespace vl {

class TvlDataDictionary;

class TvlComboEdit;
class TvlSpeedButton;

class TvlHilightForm : public QDialog {
public:
    // The condition's expression builder lists the names of `dictionary`.
    TvlHilightForm(const TvlHighlightValues &values, const TvlDataDictionary *dictionary,
                   QWidget *parent = nullptr);

    void Localize();
    // The dialog's values: bold, italic and underline from the boxes, strike-out clear.
    TvlHighlightValues Values() const;

    void RB1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Edit1ButtonClick();

    TvlComboEdit *Edit1() const { return edit1_; }
    QCheckBox *CB(int index) const;
    QRadioButton *RB1() const { return rb1_; }
    QRadioButton *RB2() const { return rb2_; }
    TvlSpeedButton *SpeedButton1() const { return speedButton1_; }
    TvlSpeedButton *SpeedButton2() const { return speedButton2_; }

private:
    void PaintSwatches();

    const TvlDataDictionary *dictionary_;
    TColorValue fontColor_;
    TColorValue fillColor_;
    QWidget *groupBox1_ = nullptr;
    QWidget *groupBox2_ = nullptr;
    QWidget *groupBox3_ = nullptr;
    TvlComboEdit *edit1_ = nullptr;
    TvlSpeedButton *speedButton1_ = nullptr;
    TvlSpeedButton *speedButton2_ = nullptr;
    QCheckBox *cb1_ = nullptr;
    QCheckBox *cb2_ = nullptr;
    QCheckBox *cb3_ = nullptr;
    QRadioButton *rb1_ = nullptr;
    QRadioButton *rb2_ = nullptr;
    QPushButton *button3_ = nullptr;
    QPushButton *button4_ = nullptr;
};

// Runs the dialog on the values; on OK they take its result and the answer is true. The
// caller records the change and applies it.
bool AskHighlight(TvlHighlightValues &values, const TvlDataDictionary *dictionary);

}  // namespace vl
