/*
 * Asks for a password in a small modal dialog of fixed size. Ask builds a fresh dialog for each
 * question, fills its captions through SetTexts, runs it and copies the entry text out only when
 * the dialog was accepted. Focus goes to the entry each time the dialog is shown, and typed
 * characters appear as '*' through a proxy style that the entry owns.
 */
#include "preview/progress/password_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

#include "platform/codepage.h"

namespace vl {

namespace {

constexpr int kMarginPx = 4;
constexpr int kPromptTopPx = 12;
constexpr int kEntryTopPx = 32;
constexpr int kEntryWidthPx = 241;
constexpr int kEntryHeightPx = 21;
constexpr int kButtonTopPx = 64;
constexpr int kButtonWidthPx = 75;
constexpr int kButtonHeightPx = 25;
constexpr int kButtonGapPx = 8;

// Masks typed characters with "*", whatever the desktop style would use.
class TvlStarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

TvlPasswordDialog::TvlPasswordDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      l1_(new QLabel(this)),
      e1_(new QLineEdit(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    setFixedSize(kClientWidthPx, kClientHeightPx);
    setModal(true);
    l1_->move(kMarginPx, kPromptTopPx);
    auto *style = new TvlStarMaskStyle;
    // Parented to the entry so the style is deleted with it, since setStyle does not take
    // ownership of the style.
    style->setParent(e1_);
    e1_->setStyle(style);
    e1_->setEchoMode(QLineEdit::Password);
    e1_->setGeometry(kMarginPx, kEntryTopPx, kEntryWidthPx, kEntryHeightPx);
    // Right-aligns the two buttons: for a client width W, OK starts at W − 4 − 150 − 8 = W − 162
    // and Cancel at W − 79, so Cancel ends 4 pixels from the right edge.
    const int okLeftPx = kClientWidthPx - kMarginPx - 2 * kButtonWidthPx - kButtonGapPx;
    ok_->setGeometry(okLeftPx, kButtonTopPx, kButtonWidthPx, kButtonHeightPx);
    cancel_->setGeometry(okLeftPx + kButtonWidthPx + kButtonGapPx, kButtonTopPx, kButtonWidthPx,
                         kButtonHeightPx);
    // Makes Enter accept the dialog.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TvlPasswordDialog::SetTexts(const TvlPasswordTexts &texts) {
    setWindowTitle(rtl::ToQString(texts.caption));
    l1_->setText(rtl::ToQString(texts.prompt));
    // Only the label's position was set, so it is resized to fit the new prompt.
    l1_->adjustSize();
    ok_->setText(rtl::ToQString(texts.ok));
    cancel_->setText(rtl::ToQString(texts.cancel));
}

void TvlPasswordDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Set after the base handler runs, so typing goes straight to the entry.
    e1_->setFocus();
}

bool TvlWidgetPasswordPrompt::Ask(const TvlPasswordTexts &texts, std::string &typed) {
    // Cleared first so that a cancelled prompt leaves typed empty.
    typed.clear();
    TvlPasswordDialog dialog;
    dialog.SetTexts(texts);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) typed = rtl::FromQString(dialog.Entry()->text());
    dialog.Entry()->clear();
    return confirmed;
}

}  // namespace vl
