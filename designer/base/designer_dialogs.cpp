/*
 * Builds the real implementations behind the designer's dialog seam: Qt file, colour and font
 * dialogs, and a modal runner that calls exec. File requests become a Qt filter string that
 * preselects the 1-based TypeIndex entry and starts at the request's folder and name. On success
 * they write back the index of the filter chosen. DesignerDialogs keeps one process-wide table
 * that tests may overwrite.
 */
#include "designer/base/designer_dialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QStringList>

#include "engine/designer_interface.h"
#include "platform/codepage.h"
#include "platform/graphics/colors.h"
#include "platform/stream.h"

namespace vl {

namespace {

QString Filter(const std::vector<TvlFileType> &types, int index, QString *selected) {
    QStringList filters;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const QString entry = types[i].Description + " (" + types[i].Mask + ")";
        filters << entry;
        // With index 2 the second entry is preselected. An index outside 1..size leaves selected
        // empty.
        if (static_cast<int>(i) + 1 == index && selected != nullptr) *selected = entry;
    }
    return filters.join(";;");
}

int ChosenIndex(const std::vector<TvlFileType> &types, const QString &selected) {
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The first type whose description begins the chosen filter wins. No match falls back to
        // 1.
        if (selected.startsWith(types[i].Description)) return static_cast<int>(i) + 1;
    }
    return 1;
}

QString StartPath(const TvlFileDialogRequest &request) {
    const QString dir = rtl::ToQString(rtl::NativePath(request.InitialDir));
    const QString name = rtl::ToQString(rtl::NativePath(request.FileName));
    if (dir.isEmpty()) return name;
    // A slash joins the two parts only when both are present. Either part alone is used as it is.
    return name.isEmpty() ? dir : dir + "/" + name;
}

std::string RunFileDialog(QWidget *parent, TvlFileDialogRequest &request, bool save) {
    QString selected;
    const QString filter = Filter(request.Types, request.TypeIndex, &selected);
    const QString file =
        save ? QFileDialog::getSaveFileName(parent, QString(), StartPath(request), filter, &selected)
             : QFileDialog::getOpenFileName(parent, QString(), StartPath(request), filter, &selected);
    // An empty name means the dialog was cancelled, and TypeIndex then stays as it was.
    if (file.isEmpty()) return {};
    request.TypeIndex = ChosenIndex(request.Types, selected);
    return rtl::FromQString(file);
}

}  // namespace

TvlDesignerDialogs StandardDesignerDialogs() {
    TvlDesignerDialogs dialogs;
    dialogs.OpenFile = [](QWidget *parent, TvlFileDialogRequest &request) {
        return RunFileDialog(parent, request, false);
    };
    dialogs.SaveFile = [](QWidget *parent, TvlFileDialogRequest &request) {
        return RunFileDialog(parent, request, true);
    };
    dialogs.ChooseColor = [](QWidget *parent, TColorValue &color) {
        // Transparent has no QColor form, so the dialog starts at white instead.
        const QColor start = color == clTransparent ? QColor(Qt::white) : rtl::ColorToQColor(color);
        const QColor chosen = QColorDialog::getColor(start, parent);
        if (!chosen.isValid()) return false;
        color = rtl::QColorToColor(chosen);
        return true;
    };
    dialogs.ChooseFont = [](QWidget *parent, QFont &font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (ok) font = chosen;
        return ok;
    };
    dialogs.RunModal = [](QDialog &form) { return form.exec(); };
    return dialogs;
}

TvlDesignerDialogs &DesignerDialogs() {
    static TvlDesignerDialogs dialogs = StandardDesignerDialogs();
    return dialogs;
}

int RunDesignerModal(QDialog &form) {
    const auto &run = DesignerDialogs().RunModal;
    // A cleared RunModal yields mrCancel instead of calling an empty function.
    return run ? run(form) : mrCancel;
}

}  // namespace vl
