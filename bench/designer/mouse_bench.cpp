#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "bench/support/grid_page.h"
#include "designer/canvas/designer_page.h"
#include "designer/canvas/mouse_editing.h"
#include "designer/settings/designer_prefs.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "platform/printing/fake_printer_system.h"

// The mouse editing on a page of 1,000 objects drawn on the real canvas: one mouse move of a
// drag of 10 selected objects (snap, move, repaint of the area they left and entered), and
// the release of a rubber band drawn over the whole page (hit test of every object, bounds,
// the handles of every selected object).
namespace {

constexpr int kBands = vlbench::kGridBands;
constexpr int kSelected = 10;
constexpr int kGrid = 8;

// The canvas as the designer window drives it, without the window.
class CanvasHost : public vl::TvlMouseEditHost {
public:
    explicit CanvasHost(vl::TvlDesignerPage &canvas) : canvas_(canvas) { canvas_.SetSelection(&selected); }
    ~CanvasHost() override { canvas_.SetSelection(nullptr); }

    vl::TvlPage *EditedPage() override { return canvas_.Page(); }
    bool IsReportPage() override { return true; }
    int GridStepX() override { return kGrid; }
    int GridStepY() override { return kGrid; }
    bool GridAlign() override { return true; }
    int SelectionFeedback() override { return 1; }
    uint16_t LockFlags() override { return 0; }
    int InsertKind() override { return -1; }
    int CanvasWidth() override { return canvas_.width(); }
    const vl::TvlSelection &Selection() override { return selected; }
    void Select(const std::vector<vl::TvlView *> &views, vl::TvlView *current) override {
        selected.Select(views, current);
    }
    void AddToSelection(const std::vector<vl::TvlView *> &views) override { selected.Add(views); }
    void ToggleSelected(vl::TvlView *view) override { selected.Toggle(view); }
    void ClearSelection() override { selected.Clear(); }
    rtl::TRect &DragRect() override { return dragRect; }
    void SetShowDragRect(bool) override {}
    void RepaintPositionBox() override {}
    void DrawXorRect(const rtl::TRect &rect) override { canvas_.DrawXorRect(rect); }
    void DrawLinePreview(const rtl::TRect &rect) override { canvas_.DrawLinePreview(rect); }
    void DrawSplitLine(const rtl::TRect &rect) override { canvas_.DrawSplitLine(rect); }
    void DrawOutlines() override { canvas_.DrawOutlines(); }
    void DrawPage(const QRegion &region) override { canvas_.DrawPage(vl::kDrawAllObjects, region); }
    void SetCanvasButtonDown(bool down) override { canvas_.SetButtonDown(down); }
    bool AutoScroll(int, int) override { return false; }
    void BeginDragChange() override {}
    void EndDragChange(const QRegion &region) override { canvas_.DrawPage(vl::kDrawAllObjects, region); }
    void LeaveFormatControls() override {}
    void ShowPopup() override {}
    void EditSelectedObject(bool) override {}
    void EditPageOptions() override {}
    void EditPageScript() override {}
    void InsertObjectAt(const rtl::TRect &, const std::string &) override {}
    void InsertLineAt(const rtl::TRect &) override {}

    vl::TvlSelection selected;
    rtl::TRect dragRect;

private:
    vl::TvlDesignerPage &canvas_;
};

// The grid page on a canvas with its backing image made.
class MouseBench {
public:
    MouseBench() {
        vlbench::EnsureApplication<QApplication>();
        vl::StartEngine(&printers_);
        page_ = vlbench::MakeGridPage();
        prefs_.GridSize = kGrid;
        canvas_ = std::make_unique<vl::TvlDesignerPage>();
        canvas_->SetPrefs(&prefs_);
        canvas_->SetPage(page_.get());
        canvas_->PlacePagePanel({QSize(800, 600)});
        canvas_->MeasureAllObjects();
        canvas_->DrawPage();
    }
    ~MouseBench() {
        canvas_.reset();
        page_.reset();
        vl::StopEngine();
    }

    vl::TvlPage &Page() { return *page_; }
    vl::TvlDesignerPage &Canvas() { return *canvas_; }

private:
    rtl::FakePrinterSystem printers_;
    std::unique_ptr<vl::TvlPage> page_;
    vl::TvlDesignerPrefs prefs_;
    // Made once the application exists.
    std::unique_ptr<vl::TvlDesignerPage> canvas_;
};

vl::TvlMouseInput At(int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
    return {button, held, Qt::NoModifier, x, y};
}

void BM_MouseMoveDraggingTenObjects(benchmark::State &state) {
    MouseBench bench;
    CanvasHost host(bench.Canvas());
    vl::TvlMouseEditing editing(host);
    // Ten text objects of one row, selected; the drag holds the first.
    vl::TvlView *first = nullptr;
    for (int i = kBands; host.SelectedCount() < kSelected; ++i) {
        vl::TvlView *view = bench.Page().Object(i);
        if (view->TypeCode == vl::otLine) continue;
        host.selected.Add(view);
        if (first == nullptr) first = view;
    }
    const int x = first->Left + 5;
    const int y = first->Top + 5;
    editing.Press(At(x, y, Qt::LeftButton, Qt::LeftButton));
    // Back and forth by one grid step, so the objects stay where the repaint is typical.
    int step = 0;
    for (auto _ : state) {
        step = step == 0 ? kGrid : 0;
        editing.Move(At(x + step, y, Qt::NoButton, Qt::LeftButton));
    }
    editing.Release(At(x + step, y, Qt::LeftButton, Qt::NoButton));
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_MouseMoveDraggingTenObjects)->Unit(benchmark::kMillisecond);

void BM_RubberBandReleaseOverThePage(benchmark::State &state) {
    MouseBench bench;
    CanvasHost host(bench.Canvas());
    vl::TvlMouseEditing editing(host);
    const int right = bench.Canvas().width() - 1;
    const int bottom = bench.Canvas().height() - 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Starts on the empty strip left of the objects; the press erases the last handles.
        editing.Press(At(2, 2, Qt::LeftButton, Qt::LeftButton));
        editing.Move(At(right, bottom, Qt::NoButton, Qt::LeftButton));
        state.ResumeTiming();
        editing.Release(At(right, bottom, Qt::LeftButton, Qt::NoButton));
    }
    state.counters["objects"] = bench.Page().Count();
    state.counters["selected"] = host.SelectedCount();
}
BENCHMARK(BM_RubberBandReleaseOverThePage)->Unit(benchmark::kMillisecond);

}  // namespace
