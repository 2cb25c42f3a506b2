#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/support/bench_application.h"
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

// Creating and showing the designer window: its menus, six toolbars in their docks, the font
// list of the machine and the texts, on a one-page template; then freeing it.
void BM_CreateAndShowDesignerWindow(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
    rtl::FakePrinterSystem printers;
    vl::StartEngine(&printers);
    vl::InstallDesigner();
    {
        vl::TvlDesigner component;
        vl::TvlReport report;
        vl::MasterReport = &report;
        for (auto _ : state) {
            vl::TvlDesignerForm form(vl::MasterReport, true);
            form.show();
            QApplication::processEvents();
            benchmark::DoNotOptimize(form.CurPage());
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
