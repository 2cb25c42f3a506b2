#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/support/designer_bench_report.h"
#include "designer/base/designer_globals.h"
#include "designer/canvas/designer_page.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"
#include "preview/controls/toolbar_items.h"
#include "tests/designer/support/design_test_access.h"

// The keyboard nudge and the insertion of one object in the designer window, on a page of
// 1,000 objects: 20 bands with one-line text objects and lines in turn inside them.
namespace {

constexpr int kObjects = 1000;
constexpr int kBands = 20;

class InsertBench {
public:
    InsertBench() {
        vlbench::FillBandedGrid(session_.Page(), kObjects, kBands);
        form_ = std::make_unique<vl::TvlDesignerForm>(vl::MasterReport, true);
        form_->resize(1000, 700);
        form_->show();
        QApplication::processEvents();
    }
    ~InsertBench() { form_.reset(); }

    vl::TvlDesignerForm &Form() { return *form_; }
    vl::TvlPage &Page() { return session_.Page(); }

private:
    vlbench::DesignerBenchReport session_;
    std::unique_ptr<vl::TvlDesignerForm> form_;
};

// Select all, then one Ctrl+arrow press: the undo step of 1,000 objects and the move, the
// inspector and status refresh included; the canvas does not paint.
void BM_SelectAllAndNudge1000Objects(benchmark::State &state) {
    InsertBench bench;
    vl::TvlDesignerForm &form = bench.Form();
    form.PageCanvas()->PaintSuspended = true;
    for (auto _ : state) {
        form.SelAllBClick();
        form.FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
        state.PauseTiming();
        vl::TvlDesignTestAccess::History(form.Document()).ClearUndo();
        state.ResumeTiming();
    }
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_SelectAllAndNudge1000Objects)->Unit(benchmark::kMillisecond);

// The Ctrl+arrow press alone, with the 1,000 objects already selected.
void BM_Nudge1000SelectedObjects(benchmark::State &state) {
    InsertBench bench;
    vl::TvlDesignerForm &form = bench.Form();
    form.PageCanvas()->PaintSuspended = true;
    form.SelAllBClick();
    for (auto _ : state) {
        form.FormKeyDown(Qt::Key_Right, Qt::ControlModifier);
        state.PauseTiming();
        vl::TvlDesignTestAccess::History(form.Document()).ClearUndo();
        state.ResumeTiming();
    }
    state.counters["objects"] = form.SelectedCount();
}
BENCHMARK(BM_Nudge1000SelectedObjects)->Unit(benchmark::kMillisecond);

// Inserting one text object on the page of 1,000 objects, drawn with its handles.
void BM_InsertTextOn1000Objects(benchmark::State &state) {
    InsertBench bench;
    vl::TvlDesignerForm &form = bench.Form();
    vl::TvlDesignerPrefs prefs = form.Prefs();
    prefs.EditAfterInsert = false;
    form.ApplyDesignerOptions(prefs);
    form.StickyInsert = true;
    vl::TvlDesignerForm::PressButton(*form.Button("OB2"));
    for (auto _ : state) {
        if (form.InsertObjectAt({300, 100, 300, 100}) == nullptr) state.SkipWithError("nothing inserted");
        state.PauseTiming();
        form.UndoBClick();
        vl::TvlDesignTestAccess::History(form.Document()).ClearRedo();
        state.ResumeTiming();
    }
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_InsertTextOn1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
