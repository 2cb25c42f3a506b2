/*
 * Times the object inspector of a shown designer window with 200 selected text objects, both for a
 * full refill of its rows and for a Left value committed to all of them. InspectorBench sets up
 * in-memory settings, the engine over a fake printer system and the designer. It also creates a
 * designer component, a one-page report that becomes MasterReport, and the form. It then adds the
 * memos to the current page, selecting each, refills the inspector and processes pending events.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/support/bench_application.h"
#include "designer/inspector/insp_form.h"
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

constexpr int kSelectedObjects = 200;

// A shown designer window on a page of 200 selected text objects.
class InspectorBench {
public:
    InspectorBench() {
        vlbench::EnsureApplication<QApplication>();
        rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartEngine(&printers_);
        vl::InstallDesigner();
        component_ = std::make_unique<vl::TvlDesigner>();
        report_ = std::make_unique<vl::TvlReport>();
        report_->Pages().Clear();
        report_->Pages().Add()->Name = "Page1";
        vl::MasterReport = report_.get();
        form_ = std::make_unique<vl::TvlDesignerForm>(vl::MasterReport, true);
        form_->show();
        for (int i = 0; i < kSelectedObjects; ++i) {
            auto memo = std::make_unique<vl::TvlMemoView>();
            memo->Name = "Memo" + std::to_string(i + 1);
            // Each memo gets its own Left and Top: memo 1 lies at (10, 10) and memo 200 at (209,
            // 408).
            memo->SetBounds(10 + i, 10 + 2 * i, 100, 20);
            // The pointer that Add returns is the one added to the selection.
            form_->Document().AddToSelection({form_->CurPage()->Add(std::move(memo))});
        }
        // One refill after all 200 are selected, rather than one per addition.
        form_->RefillInspector();
        QApplication::processEvents();
    }
    ~InspectorBench() {
        // The form goes first, before the report it was given and the globals pointing at it are
        // cleared.
        form_.reset();
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
        report_.reset();
        component_.reset();
        vl::UninstallDesigner();
        vl::StopEngine();
        rtl::SetSettingsOpener({});
    }

    vl::TvlDesignerForm &Form() { return *form_; }
    vl::TvlInspForm &Inspector() { return *form_->InspForm(); }

private:
    // Declared first, so it outlives everything the engine and form built on it.
    rtl::FakePrinterSystem printers_;
    std::unique_ptr<vl::TvlDesigner> component_;
    std::unique_ptr<vl::TvlReport> report_;
    std::unique_ptr<vl::TvlDesignerForm> form_;
};

// Rows, shared values and layout of the inspector for 200 selected text objects.
void BM_FillInspectorFor200Objects(benchmark::State &state) {
    InspectorBench bench;
    for (auto _ : state) {
        bench.Form().RefillInspector();
        // Reading the row count keeps the refill's result in use.
        benchmark::DoNotOptimize(bench.Inspector().Rows().Count());
    }
}
BENCHMARK(BM_FillInspectorFor200Objects)->Unit(benchmark::kMillisecond);

// A Left edit committed to 200 selected objects: undo step, apply, refill and repaint.
void BM_CommitLeftTo200Objects(benchmark::State &state) {
    InspectorBench bench;
    vl::TvlInspForm &inspector = bench.Inspector();
    int left = 20;
    for (auto _ : state) {
        // The Left row is looked up by name each round, since the commit refills the rows.
        inspector.SelectRow(inspector.Rows().IndexOf("Left"));
        inspector.CommitRowText(std::to_string(left));
        // Alternates 20, 30, 20 and so on, so every commit changes the value.
        left = left == 20 ? 30 : 20;
        // The repaint the commit asked for runs inside the timing.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CommitLeftTo200Objects)->Unit(benchmark::kMillisecond);

}  // namespace
