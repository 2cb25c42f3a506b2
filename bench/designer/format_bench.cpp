#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/support/designer_bench_report.h"
#include "designer/document/undo_history.h"
#include "designer/editing/format_commands.h"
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
        for (int i = 0; i < kObjects; ++i)
            vlbench::AddTextOrLine(session_.Page(), i % 2 == 0, i + 1, 10 + (i % 7) * 100, 10 + (i / 7) * 24);
    }
    vl::TvlPage &Page() { return session_.Page(); }

private:
    vlbench::DesignerBenchReport session_;
};

// Bold on and off on every selected object: the undo step with a copy of each, then the change.
void BM_FormatCommandOn1000SelectedObjects(benchmark::State &state) {
    FormatBench bench;
    vl::TvlPage &page = bench.Page();
    vl::TvlSelection selection;
    vl::SelectAll(page, selection);
    vl::TvlUndoHistory history;
    vl::TvlFormatCommand command;
    command.Tag = vl::kTagBold;
    for (auto _ : state) {
        command.Down = !command.Down;
        history.RecordSelection(vl::ukModified, page, selection, 0);
        benchmark::DoNotOptimize(vl::ApplyFormatCommand(page, selection, command, 0));
        // The stack keeps 100 steps of 1,000 copies each; it is emptied outside the timing.
        state.PauseTiming();
        history.ClearUndo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormatCommandOn1000SelectedObjects)->Unit(benchmark::kMillisecond);

// One text object selected after another on the shown window: the command groups, the format
// toolbars, the status bar and the inspector's rows follow.
void BM_ShowSelectionFormatAfterASelectionChange(benchmark::State &state) {
    FormatBench bench;
    vl::TvlPage &page = bench.Page();
    vl::TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    int selected = 0;
    for (auto _ : state) {
        // The document's notice of the new selection shows its format.
        selected = (selected + 2) % kObjects;
        form.Document().Select({page.Object(selected)});
    }
}
BENCHMARK(BM_ShowSelectionFormatAfterASelectionChange)->Unit(benchmark::kMicrosecond);

}  // namespace
