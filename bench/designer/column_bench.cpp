#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "bench/support/bench_application.h"
#include "designer/canvas/page_paint.h"
#include "engine/engine_startup.h"
#include "engine/page/page.h"
#include "engine/page/page_columns.h"
#include "engine/printer/geometry_limits.h"
#include "engine/printer/printer.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/printing/fake_printer_system.h"

// A page with as many columns as the reader keeps (a hostile template), drawn as the canvas
// draws its margins: (0) over the whole page, (1) over a 64-pixel square update region. The
// columns drawn are bounded to those that fit the page and meet the region.
namespace {

void BM_DrawColumnsAtTheReadersCap(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    rtl::FakePrinterSystem printers;
    vl::StartEngine(&printers);
    {
        vl::TvlPage page(9, 2100, 2970, vl::kDefaultBin, vl::kPortrait);  // A4
        page.UseMargins = true;
        page.ColumnCount = vl::kMaxGeometry_units;
        const int height = page.Info.paperHeight_units;
        QImage image(page.Info.paperWidth_units, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRect area = state.range(0) == 0 ? image.rect() : QRect(100, 100, 64, 64);
        for (auto _ : state) {
            QPainter painter(&image);
            rtl::TPainterCanvas canvas(painter, 96);
            canvas.SetClipRegion(QRegion(area));
            vl::DrawPageMargins(canvas, page, height, area);
        }
        state.counters["columns_kept"] = vl::ColumnsThatFit(page);
    }
    vl::StopEngine();
}
BENCHMARK(BM_DrawColumnsAtTheReadersCap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
