#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "bench/support/bench_application.h"
#include "platform/imaging/metafile_drawing.h"
#include "tests/support/metafile_samples.h"

namespace {

// Making a metafile's drawing (the records framed, a WMF replayed, one play to find damaged
// records), which happens once per metafile: the 200 x 100 sample as EMF (0) and as WMF (1).
void BM_MetafileConversion(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    const bool enhanced = state.range(0) == 0;
    const std::vector<uint8_t> bytes = enhanced ? vltest::SampleEmf() : vltest::SampleWmf();
    for (auto _ : state) {
        rtl::TMetafileDrawing drawing(bytes, enhanced);
        benchmark::DoNotOptimize(drawing.Valid());
    }
}
BENCHMARK(BM_MetafileConversion)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Drawing a metafile across an A4 page at 100 % (758 x 379 pixels), as every paint of a page
// with a metafile picture does.
void BM_MetafileDraw(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    const auto drawing = rtl::TMetafileDrawing::Of(vltest::SampleEmf(), true);
    QImage image(758, 379, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing->Render(painter, QRectF(0, 0, 758, 379));
    }
}
BENCHMARK(BM_MetafileDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
