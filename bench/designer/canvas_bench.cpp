#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "designer/canvas/page_paint.h"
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

constexpr int kColumns = 13;
constexpr int kCellWidth_px = 58;
constexpr int kCellHeight_px = 16;
constexpr int kRowStep_px = 20;
constexpr int kBands = 20;
constexpr int kBandHeight_px = 16;
constexpr int kObjects = 1000;
constexpr int kLineEvery = 5;  // every fifth object is a line
constexpr int kSelected = 10;

// A custom page 210 mm wide and 600 mm tall: 780 text objects and 200 lines in a grid
// without overlap, the 20 bands below them.
class BenchPage {
public:
    BenchPage() {
        vlbench::EnsureApplication<QApplication>();
        vl::StartEngine(&printers_);
        page_ = std::make_unique<vl::TvlPage>(vl::kCustomPaperSize, 2100, 6000, 0, 0);
        const int others = kObjects - kBands;
        for (int i = 0; i < kBands; ++i) {
            auto band = std::make_unique<vl::TvlBandView>();
            band->FrameTyp = static_cast<uint16_t>(vl::btMasterData);
            band->SetBounds(0, 40 + (others / kColumns + 1) * kRowStep_px + i * (kBandHeight_px + 4), 700,
                            kBandHeight_px);
            page_->Add(std::move(band));
        }
        for (int i = 0; i < others; ++i) {
            const int x = 20 + (i % kColumns) * (kCellWidth_px + 2);
            const int y = 20 + (i / kColumns) * kRowStep_px;
            if (i % kLineEvery == 0) {
                auto line = std::make_unique<vl::TvlLineView>();
                line->SetBounds(x, y + kCellHeight_px / 2, kCellWidth_px, 0);
                page_->Add(std::move(line));
            } else {
                auto memo = std::make_unique<vl::TvlMemoView>();
                memo->SetBounds(x, y, kCellWidth_px, kCellHeight_px);
                memo->FrameTyp = vl::vlftAll;
                memo->Memo.SetText("No. " + std::to_string(i));
                page_->Add(std::move(memo));
            }
        }
        for (int i = 0; i < kSelected; ++i) page_->Object(kBands + i)->SelectionMark = true;
        image_ = QImage(page_->Info.paperWidth_units, page_->Info.paperHeight_units, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    ~BenchPage() {
        page_.reset();
        vl::StopEngine();
    }

    vl::TvlPage &Page() { return *page_; }
    QImage &Image() { return image_; }
    QRect Area() const { return image_.rect(); }

private:
    rtl::FakePrinterSystem printers_;
    std::unique_ptr<vl::TvlPage> page_;
    QImage image_;
};

void BM_DrawPageObjectsOntoImage(benchmark::State &state) {
    BenchPage bench;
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
    look.PageHeight_px = bench.Page().Info.paperHeight_units;
    const QRegion all(bench.Area());
    for (auto _ : state) {
        QPainter painter(&bench.Image());
        rtl::TPainterCanvas canvas(painter, 96);
        vl::DrawPageObjects(canvas, bench.Page(), vl::kDrawAllObjects, all, bench.Area(), look);
        vl::DrawPageHandles(canvas, bench.Page(), bench.Page().Object(kBands));
    }
    state.counters["objects"] = bench.Page().Count();
}
BENCHMARK(BM_CanvasFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
