#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <memory>
#include <string>

#include "bench/support/designer_bench_report.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "engine/memo/memo_view.h"

namespace {

// Filling the object popup before it opens, with 200 text objects selected: the command
// states, the same-kind check over the selection and the text object's own items.
void BM_Popup1WithTwoHundredSelectedTextObjects(benchmark::State &state) {
    vlbench::DesignerBenchReport session;
    vl::TvlDesigner component;
    vl::TvlPage &page = session.Page();
    for (int i = 0; i < 200; ++i) {
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = "Memo" + std::to_string(i + 1);
        memo->SetBounds(10 + (i % 10) * 60, 10 + (i / 10) * 30, 50, 20);
        page.Add(std::move(memo));
    }
    vl::TvlDesignerForm form(vl::MasterReport, true);
    form.show();
    QApplication::processEvents();
    form.Document().SelectAll();
    for (auto _ : state) {
        form.Popup1Popup();
        benchmark::DoNotOptimize(form.Popup1()->actions().size());
    }
    state.counters["items"] = static_cast<double>(form.Popup1()->actions().size());
}
BENCHMARK(BM_Popup1WithTwoHundredSelectedTextObjects)->Unit(benchmark::kMillisecond);

}  // namespace
