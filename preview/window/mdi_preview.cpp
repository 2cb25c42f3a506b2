#include "preview/window/mdi_preview.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "preview/window/preview_form.h"

namespace vl {

QMdiArea *ProgramMdiArea() {
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *main = qobject_cast<QMainWindow *>(window);
        if (main == nullptr) continue;
        if (auto *area = qobject_cast<QMdiArea *>(main->centralWidget())) return area;
    }
    return nullptr;
}

void AddPreviewToMdiArea(TvlPreviewForm &form, QMdiArea &area) {
    QMdiSubWindow *child = area.addSubWindow(&form);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // The window closes itself as a dialog (hidden with a result); its frame in the area goes
    // with it, and takes the window along.
    QObject::connect(&form, &QDialog::finished, child, &QWidget::close);
}

}  // namespace vl
