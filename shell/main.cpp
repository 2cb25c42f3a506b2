#include <QApplication>

#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "platform/graphics/font_metrics.h"
#include "platform/locale_format_settings.h"
#include "platform/printing/qt_printer_system.h"
#include "platform/stream_to_file.h"
#include "preview/dialogs/message_box.h"
#include "preview/progress/install_dialogs.h"
#include "preview/services/install_services.h"
#include "preview/window/install_preview.h"
#include "shell/main_form.h"
#include "shell/program_style.h"
#include "shell/template_folder.h"

// The program takes no arguments. The engine starts before the launcher exists and stops
// after it is gone, while the application object still lives.
int main(int argc, char **argv) {
    // A save past the user's file-size limit then fails with its cause and keeps the old file.
    rtl::IgnoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    vl::ApplyProgramStyle();
    vl::PrepareUserTemplates();
    rtl::InstallFontSubstitutes();
    // Dates and numbers print as the user's locale writes them; a "C" locale keeps the defaults.
    rtl::TakeSystemFormatSettings();
    vl::StartEngine(&rtl::SystemPrinters());
    vl::InstallWidgetDialogs();
    vl::InstallPreviewWindow();
    vl::InstallPreviewServices();
    vl::InstallMessageBox();
    vl::InstallDesigner();
    int result = 0;
    {
        vl::TFormMain formMain;
        formMain.show();
        result = app.exec();
    }
    vl::UninstallDesigner();
    vl::StopEngine();
    return result;
}
