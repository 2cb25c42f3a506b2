#include <QApplication>
#include <QMainWindow>

#include "engine/engine_startup.h"
#include "platform/graphics/font_metrics.h"
#include "preview/progress/install_dialogs.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    rtl::InstallFontSubstitutes();
    vl::StartEngine();
    vl::InstallWidgetDialogs();
    int result = 0;
    {
        QMainWindow window;
        window.setWindowTitle("Tessoline");
        window.resize(400, 300);
        window.show();
        result = app.exec();
    }
    vl::StopEngine();
    return result;
}
