/*
 * The band-type chooser: one radio button per type, placed in two columns by hand from the font's
 * metrics. A switch from EnabledBandTypes decides whether each button can be clicked. A click
 * stores its type in chosenBandType_. The constructor picks the first enabled type and disables OK
 * when there is none. ChooseBandType runs the form modally and returns the type only on OK.
 */
#include "designer/dialogs/band_types_form.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "designer/base/designer_dialogs.h"
#include "engine/designer_interface.h"
#include "engine/engine_texts.h"
#include "engine/locale.h"
#include "platform/codepage.h"

namespace vl {

namespace {

constexpr int kCaptionTextId = 53510;
constexpr int kGroupTextId = 53511;
constexpr int kOkTextId = 55000;
constexpr int kCancelTextId = 55001;
// Types 0 to 10 fill the left column and 11 to 21 the right one, so the box is 11 rows high.
constexpr int kFirstColumnCount = 11;
// The height of a row; each button gets 2 pixels less.
constexpr int kRowPitch_px = 20;
constexpr int kGroupLeft_px = 8;
constexpr int kGroupTop_px = 8;

}  // namespace

TvlBandTypesForm::TvlBandTypesForm(const TvlBandTypeSwitches &enabled, QWidget *parent) : QDialog(parent) {
    setObjectName("TvlBandTypesForm");
    gb1_ = new QGroupBox(this);
    gb1_->setObjectName("GB1");
    for (int type = 0; type < kChooserBandTypeCount; ++type) {
        auto *button = new QRadioButton(rtl::ToQString(BandName(type)), gb1_);
        button->setObjectName(QStringLiteral("BandType%1").arg(type));
        button->setEnabled(enabled[type]);
        // Disabled buttons cannot be clicked, so a click only ever records an enabled type.
        QObject::connect(button, &QRadioButton::clicked, this, [this, type] { chosenBandType_ = type; });
        buttons_.push_back(button);
    }
    button1_ = new QPushButton(this);
    button1_->setObjectName("Button1");
    button1_->setDefault(true);
    button2_ = new QPushButton(this);
    button2_->setObjectName("Button2");
    QObject::connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
    chosenBandType_ = FirstEnabledBandType(enabled);
    // setChecked does not emit clicked, so chosenBandType_ was set above instead of through the
    // handler.
    if (chosenBandType_ >= 0) buttons_[chosenBandType_]->setChecked(true);
    // With every type taken there is nothing to insert.
    button1_->setEnabled(chosenBandType_ >= 0);
    Localize();
    LayOut();
}

void TvlBandTypesForm::Localize() {
    setWindowTitle(rtl::ToQString(LoadResourceText(kCaptionTextId)));
    gb1_->setTitle(rtl::ToQString(LoadResourceText(kGroupTextId)));
    button1_->setText(rtl::ToQString(LoadResourceText(kOkTextId)));
    button2_->setText(rtl::ToQString(LoadResourceText(kCancelTextId)));
}

// Two columns of radio buttons, as wide as the widest name, and the buttons under them at the
// right edge.
void TvlBandTypesForm::LayOut() {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (QRadioButton *button : buttons_)
        widest = std::max(widest, metrics.horizontalAdvance(button->text()));
    // The width of one column: the widest name plus 20 pixels for the indicator.
    const int w = widest + 20;
    for (int type = 0; type < kChooserBandTypeCount; ++type) {
        QRadioButton *button = buttons_[type];
        const bool first = type < kFirstColumnCount;
        const int x = first ? 12 : w + 42;
        // For example, type 13 lands in the right column on row 2, at y = 2 * 20 + 20 = 60.
        const int y = (first ? type : type - kFirstColumnCount) * kRowPitch_px + 20;
        button->setGeometry(x, y, metrics.horizontalAdvance(button->text()) + 20, kRowPitch_px - 2);
    }
    const int groupWidth = 2 * w + 54;
    // With 11 rows the box is 11 * 20 + 28 = 248 pixels high.
    const int groupHeight = kFirstColumnCount * kRowPitch_px + 28;
    gb1_->setGeometry(kGroupLeft_px, kGroupTop_px, groupWidth, groupHeight);
    const int clientWidth = groupWidth + 2 * kGroupLeft_px;
    const QSize buttonSize(75, 25);
    button1_->resize(buttonSize);
    button2_->resize(buttonSize);
    const int buttonTop = kGroupTop_px + groupHeight + 8;
    // OK sits two button widths plus 10 from the right edge, and Cancel one width plus 5. With a
    // 400-pixel client they land at 240 and 320, 5 pixels apart.
    button1_->move(clientWidth - 2 * buttonSize.width() - 10, buttonTop);
    button2_->move(clientWidth - buttonSize.width() - 5, buttonTop);
    // The height is 8 + 248 + 8 for the top of the buttons, plus 25 + 8, which is 297; the user
    // cannot resize it.
    setFixedSize(clientWidth, buttonTop + buttonSize.height() + 8);
}

std::optional<int> ChooseBandType(QWidget *parent, const TvlPage &page, bool subreportPage) {
    TvlBandTypesForm form(EnabledBandTypes(page, subreportPage), parent);
    // The -1 test refuses an OK that somehow comes with no type checked.
    if (RunDesignerModal(form) != mrOk || form.ChosenBandType() < 0) return std::nullopt;
    return form.ChosenBandType();
}

}  // namespace vl
