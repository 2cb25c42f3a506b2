#pragma once

#include <QCoreApplication>
#include <QtGlobal>

namespace vlbench {

// Fonts and widgets need an application object; the benchmark main makes none. Pass
// QGuiApplication for the engine's benchmarks and QApplication for the windows'. It runs on
// the offscreen platform with the program's fonts unless the caller chose others, and is never
// deleted: at process exit Qt's own globals are gone before a static application would be
// destroyed.
template <class Application>
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without them "宋体" would fall back character by character, as the program never does.
    if (qgetenv("FONTCONFIG_FILE").isEmpty()) qputenv("FONTCONFIG_FILE", VL_FONTCONFIG_FILE);
    new Application(argc, argv);
}

}  // namespace vlbench
