#include "preview/window/preview_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QStringList>

#include "engine/report/report.h"
#include "platform/codepage.h"
#include "preview/window/find_form.h"
#include "preview/window/print_form.h"

namespace vl {

namespace {

QString QtFilter(const std::vector<TvlFileType> &types) {
    QStringList filters;
    // Qt reads the mask from the parentheses of the description.
    for (const TvlFileType &type : types)
        filters << (type.Description.contains(QLatin1Char('(')) ? type.Description
                                                                 : type.Description + QStringLiteral(" (") + type.Mask +
                                                                       QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

// The margins of every report page, in millimetres with two decimals. The platform offers no
// page-setup dialog of the printer's own, so the preview asks for the margins itself; the
// paper stays the one chosen for the printer.
bool AskMargins(QWidget *parent, TvlPageSetupMargins_mm100 &margins) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Page setup"));
    auto *form = new QFormLayout(&dialog);
    QDoubleSpinBox *boxes[4];
    int *values[4] = {&margins.Left, &margins.Top, &margins.Right, &margins.Bottom};
    const char *labels[4] = {"Left (mm)", "Top (mm)", "Right (mm)", "Bottom (mm)"};
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new QDoubleSpinBox(&dialog);
        boxes[i]->setRange(0, 500);
        boxes[i]->setDecimals(2);
        boxes[i]->setValue(*values[i] / 100.0);
        form->addRow(QString::fromLatin1(labels[i]), boxes[i]);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    for (int i = 0; i < 4; ++i) *values[i] = static_cast<int>(boxes[i]->value() * 100.0 + 0.5);
    return true;
}

}  // namespace

TvlPreviewDialogs StandardPreviewDialogs() {
    TvlPreviewDialogs dialogs;
    dialogs.OpenFile = [](QWidget *parent, const std::vector<TvlFileType> &types) {
        return rtl::FromQString(QFileDialog::getOpenFileName(parent, QString(), QString(), QtFilter(types)));
    };
    dialogs.SaveFile = [](QWidget *parent, const std::vector<TvlFileType> &types, int &typeIndex) {
        QString selected = typeIndex >= 1 && typeIndex <= static_cast<int>(types.size())
                               ? types[static_cast<std::size_t>(typeIndex - 1)].Description
                               : QString();
        const QString name =
            QFileDialog::getSaveFileName(parent, QString(), QString(), QtFilter(types), &selected);
        typeIndex = 1;
        for (std::size_t i = 0; i < types.size(); ++i)
            if (selected.startsWith(types[i].Description)) typeIndex = static_cast<int>(i) + 1;
        return rtl::FromQString(name);
    };
    dialogs.RunPrintForm = [](TvlPrintForm &form) { return form.exec() == QDialog::Accepted; };
    dialogs.RunFindForm = [](TvlPreviewSearchForm &form) { return form.exec() == QDialog::Accepted; };
    dialogs.PageSetup = AskMargins;
    dialogs.PrepareReport = [](TvlReport &report) { return report.PrepareReport(); };
    return dialogs;
}

TvlPreviewDialogs &PreviewDialogs() {
    static TvlPreviewDialogs dialogs = StandardPreviewDialogs();
    return dialogs;
}

}  // namespace vl
