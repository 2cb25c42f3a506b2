/*
 * Makes the single hidden form that the engine reaches through DialogForm and answers whether a
 * name belongs to one of its child objects; CreateDialogForm installs it once and removes it when
 * the application is about to quit.
 */
#include "preview/services/dialog_form.h"

#include <QCoreApplication>

#include "platform/codepage.h"

namespace vl {

TvlHiddenDialogForm::TvlHiddenDialogForm() {
    setObjectName(QStringLiteral("DialogForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_DontShowOnScreen);
    setGeometry(-100, -100, 10, 10);
}

bool TvlHiddenDialogForm::HasComponent(const std::string &name) const {
    if (name.empty()) return false;
    // findChild searches all descendants by object name.
    return findChild<QObject *>(rtl::ToQString(name)) != nullptr;
}

void CreateDialogForm() {
    if (DialogForm != nullptr) return;
    auto *form = new TvlHiddenDialogForm;
    DialogForm = form;
    // The form goes with the event loop, before the application object that its window needs.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, form, [form] {
        // Cleared only if the global still holds this form.
        if (DialogForm == form) DialogForm = nullptr;
        form->deleteLater();
    });
}

}  // namespace vl
