/*
 * Compares two timings on the same grid page. The first calls each view's Draw onto a painter
 * canvas over an image. The second runs DrawPageObjects over a region covering the whole image,
 * then DrawPageHandles for the selection. BenchPage holds the shared setup: an application, the
 * engine over a fake printer system, the grid page, ten selected objects and a white image of the
 * paper's size.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "bench/support/grid_page.h"
#include "designer/canvas/page_paint.h"
#include "designer/document/selection.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/objects/line_view.h"
#include "engine/page/page.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/printing/fake_printer_system.h"

// The designer's full repaint of a page of 1,000 objects against drawing the same objects onto
// an image alone: the difference is the canvas's own work (regions, clipping, background,
// margins and handles).
namespace {

constexpr int kBands = vlbench::kGridBands;
// Selection starts at index kBands, past the first kBands objects; with kSelected at 10 it holds
// objects kBands through kBands + 9.
constexpr int kSelected = 10;

// The grid page with ten of its text objects and lines selected, and an image of its size.
class BenchPage {
public:
    BenchPage() {
        vlbench::EnsureApplication<QApplication>();
        vl::StartEngine(&printers_);
        page_ = vlbench::MakeGridPage();
        for (int i = 0; i < kSelected; ++i) selection_.Add(page_->Object(kBands + i));
        image_ = QImage(page_->Info.paperWidth_units, page_->Info.paperHeight_units, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    ~BenchPage() {
        // The page is destroyed while the engine still runs, and only then is the engine stopped.
        page_.reset();
        vl::StopEngine();
    }

    vl::TvlPage &Page() { return *page_; }
    const vl::TvlSelection &Selection() const { return selection_; }
    QImage &Image() { return image_; }
    QRect Area() const { return image_.rect(); }

private:
    // Declared first, so it exists before StartEngine takes its address and is destroyed after the
    // destructor has stopped the engine.
    rtl::FakePrinterSystem printers_;
    std::unique_ptr<vl::TvlPage> page_;
    vl::TvlSelection selection_;
    QImage image_;
};

void BM_DrawPageObjectsOntoImage(benchmark::State &state) {
    BenchPage bench;
    // Sets the global document mode before drawing; nothing here sets it back.
    vl::DocumentMode = vl::dmDesigning;
    for (auto _ : state) {
        QPainter painter(&bench.Image());
        rtl::TPainterCanvas canvas(painter, 96);
        for (const std::unique_ptr<vl::TvlView> &view : bench.Page().Objects) view->Draw(canvas);
    }
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_DrawPageObjectsOntoImage)->Unit(benchmark::kMillisecond);

void BM_CanvasFullRepaint(benchmark::State &state) {
    BenchPage bench;
    vl::TvlPagePaintLook look;
    // The image is as many pixels tall as the paper is in units, so that figure is the page height
    // in pixels here.
    look.PageHeight_px = bench.Page().Info.paperHeight_units;
    const QRegion all(bench.Area());
    for (auto _ : state) {
        QPainter painter(&bench.Image());
        rtl::TPainterCanvas canvas(painter, 96);
        vl::DrawPageObjects(canvas, bench.Page(), vl::kDrawAllObjects, all, bench.Area(), look);
        // Passes the first selected object as the extra argument.
        vl::DrawPageHandles(canvas, bench.Page(), bench.Selection(), bench.Page().Object(kBands));
    }
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_CanvasFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
