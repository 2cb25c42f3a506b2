#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QGuiApplication>
#include <memory>

#include "bench/support/designer_bench_report.h"
#include "designer/base/designer_globals.h"
#include "designer/document/selection.h"
#include "designer/document/undo_history.h"
#include "designer/editing/clipboard.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"

// Undo steps and the object clipboard on a page of 1,000 objects laid out on a grid without
// overlap: 20 bands, and one-line text objects and lines in turn inside them.
namespace {

constexpr int kObjects = 1000;
constexpr int kBands = 20;

class EditingBench {
public:
    EditingBench() { vlbench::FillBandedGrid(session_.Page(), kObjects, kBands); }
    vl::TvlPage &Page() { return session_.Page(); }

private:
    vlbench::DesignerBenchReport session_;
};

void BM_RecordUndoStepOf1000Objects(benchmark::State &state) {
    EditingBench bench;
    vl::TvlSelection selection;
    vl::SelectAll(bench.Page(), selection);
    vl::TvlUndoHistory history;
    for (auto _ : state) {
        history.RecordSelection(vl::ukModified, bench.Page(), selection, 0);
        state.PauseTiming();
        history.ClearUndo();
        state.ResumeTiming();
    }
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_RecordUndoStepOf1000Objects)->Unit(benchmark::kMillisecond);

// One undo and one redo of a step over 1,000 changed objects, without the repaint.
void BM_UndoThenRedoOf1000Objects(benchmark::State &state) {
    EditingBench bench;
    vl::TvlSelection selection;
    vl::SelectAll(bench.Page(), selection);
    vl::TvlUndoHistory history;
    history.RecordSelection(vl::ukModified, bench.Page(), selection, 0);
    for (auto _ : state) {
        if (history.StepUndo(false, bench.Page(), 0) != vl::TvlStepResult::Applied)
            state.SkipWithError("undo");
        if (history.StepUndo(true, bench.Page(), 0) != vl::TvlStepResult::Applied)
            state.SkipWithError("redo");
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoThenRedoOf1000Objects)->Unit(benchmark::kMillisecond);

// Copy and paste of 1,000 objects: every pasted name is in use and is made unique; the bands
// of repeating types are pasted too.
void BM_CopyAndPaste1000Objects(benchmark::State &state) {
    EditingBench bench;
    vl::TvlPage &page = bench.Page();
    vl::TvlSelection selection;
    for (auto _ : state) {
        state.PauseTiming();
        page.Objects.resize(kObjects);
        selection.Clear();
        vl::SelectAll(page, selection);
        state.ResumeTiming();
        vl::CopyToClipboard(page, selection, *vl::ObjectClipboard);
        const vl::TvlPasteResult result =
            vl::PasteFromClipboard(page, selection, *vl::ObjectClipboard, {{0, 0}, 4, vl::MasterReport});
        if (result.Pasted.size() != kObjects) state.SkipWithError("not every object was pasted");
    }
}
BENCHMARK(BM_CopyAndPaste1000Objects)->Unit(benchmark::kMillisecond);

// The heap that 100 undo steps of 1,000 changed objects hold, as a counter (bytes).
void BM_MemoryOf100UndoStepsOf1000Objects(benchmark::State &state) {
    EditingBench bench;
    vl::TvlSelection selection;
    vl::SelectAll(bench.Page(), selection);
    for (auto _ : state) {
        vl::TvlUndoHistory history;
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < vl::kMaxUndoSteps; ++i)
            history.RecordSelection(vl::ukModified, bench.Page(), selection, 0);
        const std::size_t after = mallinfo2().uordblks;
        state.counters["MiB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_MemoryOf100UndoStepsOf1000Objects)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
