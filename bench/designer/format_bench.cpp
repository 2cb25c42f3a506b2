#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/support/bench_application.h"
#include "designer/editing/format_commands.h"
#include "designer/editing/undo_history.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"

// The format commands on a large selection and the toolbar state after a selection change,
// on a page of 1,000 objects: one-line text objects and lines in turn on a grid.
namespace {

constexpr int kObjects = 1000;

class FormatBench {
public:
    FormatBench() {
        vlbench::EnsureApplication<QApplication>();
        rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartEngine(&printers_);
        vl::InstallDesigner();
        report_ = std::make_unique<vl::TvlReport>();
        vl::MasterReport = report_.get();
        page_ = report_->Pages().Add();
        for (int i = 0; i < kObjects; ++i) {
            const bool text = i % 2 == 0;
            auto view = vl::NewReportObject(text ? vl::otText : vl::otLine, "");
            view->Name = (text ? "Memo" : "Line") + std::to_string(i + 1);
            view->SetBounds(10 + (i % 7) * 100, 10 + (i / 7) * 24, 90, text ? 20 : 0);
            if (text) view->Memo.Add("[Customer.Name] text");
            page_->Add(std::move(view));
        }
    }
    ~FormatBench() {
        report_.reset();
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::UninstallDesigner();
        vl::StopEngine();
        rtl::SetSettingsOpener({});
    }

    vl::TvlPage &Page() { return *page_; }

private:
    rtl::FakePrinterSystem printers_;
    std::unique_ptr<vl::TvlReport> report_;
    vl::TvlPage *page_ = nullptr;
};

// Bold on and off on every selected object: the undo step with a copy of each, then the change.
void BM_FormatCommandOn1000SelectedObjects(benchmark::State &state) {
    FormatBench bench;
    vl::TvlPage &page = bench.Page();
    for (const auto &view : page.Objects) view->SelectionMark = true;
    vl::TvlUndoHistory history;
    vl::TvlFormatCommand command;
    command.Tag = vl::kTagBold;
    for (auto _ : state) {
        command.Down = !command.Down;
        history.RecordSelection(vl::ukModified, page, 0);
        benchmark::DoNotOptimize(vl::ApplyFormatCommand(page, command, 0));
        // The stack keeps 100 steps of 1,000 copies each; it is emptied outside the timing.
        state.PauseTiming();
        history.ClearUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormatCommandOn1000SelectedObjects)->Unit(benchmark::kMillisecond);

// One text object selected after another on the shown window: the command groups, the format
// toolbars and the status bar follow, and with argument 1 the inspector's rows as well.
void BM_ShowSelectionFormatAfterASelectionChange(benchmark::State &state) {
    FormatBench bench;
    vl::TvlPage &page = bench.Page();
    vl::TvlDesignerForm form(true);
    form.show();
    QApplication::processEvents();
    form.InspectorRefillBlocked = state.range(0) == 0;
    int selected = 0;
    for (auto _ : state) {
        page.Object(selected)->SelectionMark = false;
        selected = (selected + 2) % kObjects;
        page.Object(selected)->SelectionMark = true;
        form.ShowSelectionFormat();
    }
}
BENCHMARK(BM_ShowSelectionFormatAfterASelectionChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
