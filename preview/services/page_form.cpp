#include "preview/services/page_form.h"

#include <QApplication>
#include <QScreen>

#include "engine/designer_interface.h"
#include "platform/codepage.h"
#include "platform/graphics/colors.h"
#include "platform/strings.h"
#include "preview/controls/placement.h"

namespace vl {

namespace {

// Border styles that let the user resize the form (bsSizeable and bsSizeToolWin).
constexpr uint8_t bsNone = 0;
constexpr uint8_t bsSizeToolWin = 5;

bool Sizeable(uint8_t style) {
    return style == bsSizeable || style == bsSizeToolWin;
}

}  // namespace

TvlDialogPageForm::TvlDialogPageForm(QWidget *parent) : QDialog(parent) {
    setAutoFillBackground(true);
    SetColor(clBtnFace);
}

bool TvlDialogPageForm::HasComponent(const std::string &name) const {
    if (name.empty()) return false;
    for (const QWidget *child : findChildren<QWidget *>()) {
        if (!child->objectName().isEmpty() && rtl::SameText(rtl::FromQString(child->objectName()), name))
            return true;
    }
    return false;
}

void TvlDialogPageForm::SetBorderStyle(uint8_t style) {
    borderStyle_ = style;
    setWindowFlag(Qt::FramelessWindowHint, style == bsNone);
    ApplyPlacement();
}

void TvlDialogPageForm::SetCaption(const std::string &caption) {
    setWindowTitle(rtl::ToQString(caption));
}

void TvlDialogPageForm::SetColor(TColorValue color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, rtl::ColorToQColor(static_cast<rtl::TColor>(color)));
    setPalette(colors);
}

void TvlDialogPageForm::SetBoundsPx(int leftPx, int topPx, int widthPx, int heightPx) {
    bounds_ = {leftPx, topPx, widthPx, heightPx};
    ApplyPlacement();
}

void TvlDialogPageForm::SetPosition(uint8_t position) {
    position_ = position;
    ApplyPlacement();
}

void TvlDialogPageForm::ApplyPlacement() {
    // A fixed border keeps the designed size; only a sizeable one lets the user change it.
    // Centred, the form keeps to the screen it is centred on. Until the form is shown, the frame
    // of the window in front stands in for its own, which the same window manager draws.
    const QScreen *primary = QGuiApplication::primaryScreen();
    const bool centred = position_ != poDesigned && primary != nullptr;
    const QRect area = centred ? primary->availableGeometry() : AvailableScreenAreaAt(FormCentre(bounds_));
    const QMargins frame =
        borderStyle_ == bsNone ? QMargins() : frameWatch_.Frame(QApplication::activeWindow());
    const QRect shown =
        centred ? CentredFormBounds(bounds_, frame, area) : ShownFormBounds(bounds_, frame, area);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(shown.size());
    if (!Sizeable(borderStyle_)) setFixedSize(shown.size());
    move(shown.topLeft());
}

void TvlDialogPageForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && isVisible()) done(result);
}

int TvlDialogPageForm::ShowModal() {
    modalResult_ = mrNone;
    ApplyPlacement();
    exec();
    return modalResult_;
}

void TvlDialogPageForm::done(int result) {
    modalResult_ = result == QDialog::Rejected ? mrCancel : result;
    QDialog::done(result);
}

std::unique_ptr<TvlPageForm> MakeDialogPageForm() {
    return std::make_unique<TvlDialogPageForm>();
}

}  // namespace vl
