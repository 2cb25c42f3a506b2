#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"

namespace {

// Windows need an application; the benchmark main makes none. It is never deleted: at process
// exit Qt's own globals are gone before a static application would be destroyed.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "designer_bench";
    static char *argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// Creating and showing the designer window: its menus, six toolbars in their docks, the font
// list of the machine and the texts, on a one-page template; then freeing it.
void BM_CreateAndShowDesignerWindow(benchmark::State &state) {
    EnsureApplication();
    rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
    rtl::FakePrinterSystem printers;
    vl::StartEngine(&printers);
    vl::InstallDesigner();
    {
        vl::TvlDesigner component;
        vl::TvlReport report;
        vl::MasterReport = &report;
        for (auto _ : state) {
            vl::TvlDesignerForm form(true);
            form.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(form.Page);
        }
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
    }
    vl::UninstallDesigner();
    vl::StopEngine();
    rtl::SetSettingsOpener({});
}
BENCHMARK(BM_CreateAndShowDesignerWindow)->Unit(benchmark::kMillisecond);

}  // namespace
