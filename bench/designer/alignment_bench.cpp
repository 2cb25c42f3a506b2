/*
 * Times each of the ten alignment commands, one benchmark run per command, on a page of 1,000
 * objects with 20 bands, all of them selected. Each timed round records an undo step of the
 * selection, builds the list of alignment objects from the page, asks PlanAlignment for the moves
 * and writes each move's Left and Top back to its object.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/designer_bench_report.h"
#include "designer/document/selection.h"
#include "designer/document/undo_history.h"
#include "designer/editing/alignment.h"

// The alignment palette's commands on 1,000 selected objects, 20 bands among them: the undo
// step of the selection, the plan and the moves, as the window runs them before it repaints.
namespace {

constexpr int kObjects = 1000;
constexpr int kBands = 20;

void BM_AlignmentCommandOn1000SelectedObjects(benchmark::State &state) {
    // DenseRange(1, 10) makes this the command number, so each command gets its own run.
    const int command = static_cast<int>(state.range(0));
    vlbench::DesignerBenchReport session;
    vl::TvlPage &page = session.Page();
    vlbench::FillBandedGrid(page, kObjects, kBands);
    vl::TvlSelection selection;
    vl::SelectAll(page, selection);
    vl::TvlAlignFrame frame;
    // The frame is fixed for every round, so the plans differ only by command.
    frame.CanvasWidth = 794;
    frame.CanvasHeight = 4000;
    frame.PrintLeft = 38;
    frame.PrintRight = 756;
    std::vector<vl::TvlAlignObject> objects;
    vl::TvlUndoHistory history;
    for (auto _ : state) {
        history.RecordSelection(vl::ukModified, page, selection, 0);
        objects.clear();
        for (int i = 0; i < page.Count(); ++i) {
            const vl::TvlView &view = *page.Object(i);
            // Object i goes in at position i of the list, which is why move.Index can be passed
            // straight back to page.Object.
            objects.push_back({view.Left, view.Top, view.Width, view.Height, selection.Contains(&view),
                               view.TypeCode == vl::otBand, false});
        }
        const vl::TvlAlignPlan plan = vl::PlanAlignment(command, objects, frame);
        for (const vl::TvlAlignMove &move : plan.Moves) {
            vl::TvlView &view = *page.Object(move.Index);
            view.Left = move.Left;
            view.Top = move.Top;
        }
        state.PauseTiming();
        // Every run starts from the same places.
        if (history.StepUndo(false, page, 0) != vl::TvlStepResult::Applied)
            state.SkipWithError("undo failed");
        // Clearing redo after the untimed undo stops undone steps from piling up over the rounds.
        history.ClearRedo();
        state.ResumeTiming();
    }
    // Reports the page size, 1,000.
    state.counters["objects"] = page.Count();
}
BENCHMARK(BM_AlignmentCommandOn1000SelectedObjects)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

}  // namespace
