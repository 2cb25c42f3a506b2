#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>

#include "engine/report/report.h"
#include "preview/controls/toolbar_items.h"
#include "preview/services/context_help.h"
#include "preview/services/control_utils.h"
#include "preview/window/preview_form.h"

// Context help of the preview window: the help button enters help mode, the next press finds
// the control under it and shows that control's help; the window makes its help file current
// while it is active.
namespace vl {

void TvlPreviewForm::HelpBtnClick() {
    // The button was pressed and is under the mouse: it goes back to its plain face.
    helpBtn_->SetDown(false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(helpBtn_, &leave);
    if (helpMode_) return;
    helpMode_ = true;
    QApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
    grabMouse();
}

void TvlPreviewForm::EndHelpMode() {
    if (!helpMode_) return;
    helpMode_ = false;
    releaseMouse();
    QApplication::restoreOverrideCursor();
}

void TvlPreviewForm::mousePressEvent(QMouseEvent *event) {
    if (!helpMode_) {
        QDialog::mousePressEvent(event);
        return;
    }
    event->accept();
    FormMouseDown(event->position().toPoint());
}

void TvlPreviewForm::FormMouseDown(const QPoint &point) {
    if (!helpMode_) return;
    EndHelpMode();
    helpBtn_->SetDown(false);
    QWidget *control = ControlAtPoint(this, point);
    if (control == nullptr || control == helpBtn_) return;
    if (ContextHelp()) ContextHelp()(*control, HelpContextOf(*control));
}

void TvlPreviewForm::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        // Whatever file was in force before comes back when the window loses the focus.
        if (ApplicationHelpFile != kDesignerHelpFile) savedHelpFile_ = ApplicationHelpFile;
        ApplicationHelpFile = kDesignerHelpFile;
        scrollBox_->setFocus();
    } else {
        ApplicationHelpFile = savedHelpFile_;
    }
}

}  // namespace vl
