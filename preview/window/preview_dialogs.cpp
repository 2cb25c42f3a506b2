/*
 * Supplies the standard implementations behind the preview's dialog seam. Each member of
 * TvlPreviewDialogs is filled with a lambda or function that opens a Qt file dialog, runs a form
 * modally, shows Qt's page-setup dialog or prepares the report again. PreviewDialogs keeps one
 * function-local static copy, built on its first call, so a test can overwrite members in place
 * and later restore them from StandardPreviewDialogs. The file-type list becomes a Qt filter
 * string, and the save dialog maps the filter the user picked back to a 1-based type index.
 */
#include "preview/window/preview_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStringList>
#include <optional>

#include "engine/printer/printer.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/printing/paper_codes.h"
#include "preview/window/find_form.h"
#include "preview/window/print_form.h"

namespace vl {

namespace {

// Builds a Qt name-filter string with one filter per type, joined by ";;". A description that
// already holds a parenthesis is used as it stands; otherwise the mask is appended, so {"Report
// file", "*.vlp"} gives "Report file (*.vlp)".
QString QtFilter(const std::vector<TvlFileType> &types) {
    QStringList filters;
    // Qt reads the mask from the parentheses of the description.
    for (const TvlFileType &type : types)
        filters << (type.Description.contains(QLatin1Char('(')) ? type.Description
                                                                 : type.Description + QStringLiteral(" (") + type.Mask +
                                                                       QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

// Qt's page-setup dialog on a printer of Qt's own for the choice's printer: paper size,
// orientation and margins, in the units of the Windows page-setup dialog the engine expects.
bool RunPageSetupDialog(QWidget *parent, TvlPageSetupChoice &choice) {
    QPrinter printer(QPrinter::HighResolution);
    if (!choice.PrinterName.empty()) printer.setPrinterName(rtl::ToQString(choice.PrinterName));
    // A paper code with a Qt standard size uses that size; any other code falls back to a custom
    // size built from the tenths of millimetres, e.g. 2100 x 2970 becomes 210 x 297 mm.
    const std::optional<QPageSize::PageSizeId> id = rtl::PageSizeForPaperCode(choice.PaperCode);
    const QPageSize size =
        id ? QPageSize(*id)
           : QPageSize(QSizeF(choice.PaperWidth_mm10 / 10.0, choice.PaperHeight_mm10 / 10.0),
                       QPageSize::Millimeter);
    const TvlPageSetupMargins_mm100 &m = choice.Margins;
    printer.setPageLayout(
        QPageLayout(size, choice.Orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(m.Left / 100.0, m.Top / 100.0, m.Right / 100.0, m.Bottom / 100.0),
                    QPageLayout::Millimeter));
    QPageSetupDialog dialog(&printer, parent);
    // On cancel nothing is written back, so the choice keeps the values it came in with.
    if (dialog.exec() != QDialog::Accepted) return false;
    const QPageLayout layout = printer.pageLayout();
    choice.PrinterName = rtl::FromQString(printer.printerName());
    choice.PaperCode = rtl::PaperCodeForPageSize(layout.pageSize());
    // The page size carries no orientation, which is kept apart below, so these are the upright
    // sheet's dimensions; 210.04 mm is stored as 2100 tenths after rounding.
    const QSizeF upright_mm = layout.pageSize().size(QPageSize::Millimeter);
    choice.PaperWidth_mm10 = qRound(upright_mm.width() * 10);
    choice.PaperHeight_mm10 = qRound(upright_mm.height() * 10);
    choice.Orientation = layout.orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
    const QMarginsF margins_mm = layout.margins(QPageLayout::Millimeter);
    // Millimetres become rounded hundredths, so a 12.7 mm margin is stored as 1270.
    choice.Margins = {qRound(margins_mm.left() * 100), qRound(margins_mm.top() * 100),
                      qRound(margins_mm.right() * 100), qRound(margins_mm.bottom() * 100)};
    return true;
}

}  // namespace

TvlPreviewDialogs StandardPreviewDialogs() {
    TvlPreviewDialogs dialogs;
    dialogs.OpenFile = [](QWidget *parent, const std::vector<TvlFileType> &types) {
        return rtl::FromQString(QFileDialog::getOpenFileName(parent, QString(), QString(), QtFilter(types)));
    };
    dialogs.SaveFile = [](QWidget *parent, const std::vector<TvlFileType> &types, int &typeIndex) {
        // A 1-based index inside the list picks that type's description as the dialog's selected
        // filter; 0 or an index past the list passes an empty string.
        QString selected = typeIndex >= 1 && typeIndex <= static_cast<int>(types.size())
                               ? types[static_cast<std::size_t>(typeIndex - 1)].Description
                               : QString();
        const QString name =
            QFileDialog::getSaveFileName(parent, QString(), QString(), QtFilter(types), &selected);
        // The index is rebuilt from the filter Qt hands back. The last type whose description
        // starts that filter wins, and 1 is the fallback when none matches.
        typeIndex = 1;
        for (std::size_t i = 0; i < types.size(); ++i)
            if (selected.startsWith(types[i].Description)) typeIndex = static_cast<int>(i) + 1;
        return rtl::FromQString(name);
    };
    dialogs.RunPrintForm = [](TvlPrintForm &form) { return form.exec() == QDialog::Accepted; };
    dialogs.RunFindForm = [](TvlPreviewSearchForm &form) { return form.exec() == QDialog::Accepted; };
    dialogs.PageSetup = RunPageSetupDialog;
    dialogs.PrepareReport = [](TvlReport &report) { return report.PrepareReport(); };
    return dialogs;
}

TvlPreviewDialogs &PreviewDialogs() {
    // Built once, on the first call. Every caller gets a reference to this same object, so a
    // replaced member changes what every later command uses.
    static TvlPreviewDialogs dialogs = StandardPreviewDialogs();
    return dialogs;
}

}  // namespace vl
