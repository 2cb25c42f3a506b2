#pragma once

#include <QFont>
#include <functional>
#include <string>
#include <vector>

#include "engine/colors.h"
#include "preview/window/preview_dialogs.h"

class QDialog;
class QWidget;

// The dialogs of the designer behind one seam: the program asks a person through the real
// file, colour and font dialogs and shows its own dialogs modally; a test fills a dialog's
// fields and returns its result without showing anything.
namespace vl {

// What a file dialog starts with and what it gives back.
struct TvlFileDialogRequest {
    std::vector<TvlFileType> Types;
    std::string InitialDir;
    std::string FileName;
    // 1-based: the type shown first, and on return the type chosen.
    int TypeIndex = 1;
};

struct TvlDesignerDialogs {
    // The file chosen; "" when cancelled.
    std::function<std::string(QWidget *parent, TvlFileDialogRequest &request)> OpenFile;
    std::function<std::string(QWidget *parent, TvlFileDialogRequest &request)> SaveFile;
    // Starts at `color` and, on OK, leaves the choice there; false when cancelled.
    std::function<bool(QWidget *parent, TColorValue &color)> ChooseColor;
    std::function<bool(QWidget *parent, QFont &font)> ChooseFont;
    // Every modal designer dialog is shown through this; returns the modal result.
    std::function<int(QDialog &form)> RunModal;
};

// The dialogs the designer uses; starts with the real ones.
TvlDesignerDialogs &DesignerDialogs();
// The real dialogs, for a test that replaced some of them to put back.
TvlDesignerDialogs StandardDesignerDialogs();

// Runs a designer dialog through the seam.
int RunDesignerModal(QDialog &form);

}  // namespace vl
