#pragma once

#include <QCoreApplication>
#include <QtGlobal>

namespace vlbench {

// Fonts and widgets need an application object; the benchmark main makes none. Pass
// QGuiApplication for the engine's benchmarks and QApplication for the windows'. It runs on
// the offscreen platform unless the caller chose one, and is never deleted: at process exit
// Qt's own globals are gone before a static application would be destroyed.
template <class Application>
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    new Application(argc, argv);
}

}  // namespace vlbench
