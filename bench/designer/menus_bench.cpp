#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"

namespace {

// Filling the object popup before it opens, with 200 text objects selected: the command
// states, the same-kind check over the selection and the text object's own items.
void BM_Popup1WithTwoHundredSelectedTextObjects(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
    rtl::FakePrinterSystem printers;
    vl::StartEngine(&printers);
    vl::InstallDesigner();
    {
        vl::TvlDesigner component;
        vl::TvlReport report;
        if (report.Pages().Count() == 0) report.Pages().Add();
        vl::TvlPage &page = *report.Pages().Page(0);
        for (int i = 0; i < 200; ++i) {
            auto memo = std::make_unique<vl::TvlMemoView>();
            memo->Name = "Memo" + std::to_string(i + 1);
            memo->SetBounds(10 + (i % 10) * 60, 10 + (i / 10) * 30, 50, 20);
            page.Add(std::move(memo));
        }
        vl::MasterReport = &report;
        vl::TvlDesignerForm form(true);
        form.show();
        QApplication::processEvents();
        for (int i = 0; i < page.Count(); ++i) page.Object(i)->SelectionMark = true;
        for (auto _ : state) {
            form.Popup1Popup();
            benchmark::DoNotOptimize(form.Popup1()->actions().size());
        }
        state.counters["items"] = static_cast<double>(form.Popup1()->actions().size());
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
    }
    vl::UninstallDesigner();
    vl::StopEngine();
    rtl::SetSettingsOpener({});
}
BENCHMARK(BM_Popup1WithTwoHundredSelectedTextObjects)->Unit(benchmark::kMillisecond);

}  // namespace
