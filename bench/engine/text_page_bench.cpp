#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_application.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "platform/graphics/painter_canvas.h"

// Pages of many small text objects drawn as the preview draws them: onto a 96-dpi image at
// 100 %, one object after another. Objects keep their text between drawings, as the objects
// of a prepared page do while the preview repaints.
namespace {

// A4 at 96 dpi.
constexpr int kPageWidthPx = 794;
constexpr int kPageHeightPx = 1123;

using Objects = std::vector<std::unique_ptr<vl::TvlMemoView>>;

// Objects in a grid of the given columns; rows follow one another at rowStep.
Objects MakeGrid(int count, int columns, int width, int height, int rowStep,
                 const std::string &(*textOf)(int, std::string &)) {
    Objects objects;
    for (int i = 0; i < count; ++i) {
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->SetBounds(4 + (i % columns) * (width + 2), 4 + (i / columns) * rowStep, width, height);
        memo->FrameTyp = vl::vlftAll;
        std::string text;
        memo->Memo.SetText(textOf(i, text));
        objects.push_back(std::move(memo));
    }
    return objects;
}

const std::string &OneLineText(int i, std::string &text) {
    text = "No. " + std::to_string(i);
    return text;
}

const std::string &FiveLineText(int i, std::string &text) {
    text = "Parcel " + std::to_string(i) + " goes to the side door of the warehouse before noon";
    return text;
}

// 1,000 one-line objects: 13 columns of 58 x 16 pixels, 77 rows 14 apart.
Objects OneLinePage() {
    return MakeGrid(1000, 13, 58, 16, 14, OneLineText);
}

// 200 objects whose text wraps into five lines: 8 columns of 96 x 80 pixels, 25 rows 44
// apart (the rows overlap; every object is drawn whole).
Objects WrappedPage() {
    return MakeGrid(200, 8, 96, 80, 44, FiveLineText);
}

void DrawPage(benchmark::State &state, Objects objects) {
    vlbench::EnsureApplication<QGuiApplication>();
    vl::DocumentMode = vl::dmPrinting;
    QImage image(kPageWidthPx, kPageHeightPx, QImage::Format_RGB32);
    image.fill(Qt::white);
    rtl::TPainterCanvas canvas(image);
    for (auto _ : state) {
        for (auto &memo : objects) memo->Draw(canvas);
        canvas.EndPainting();
    }
    int lines = 0;
    for (auto &memo : objects) lines += memo->LinesDrawn;
    state.counters["objects"] = static_cast<double>(objects.size());
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objects.size()));
    vl::DocumentMode = vl::dmDesigning;
}

void BM_TextPageOfOneLineObjects(benchmark::State &state) {
    DrawPage(state, OneLinePage());
}
BENCHMARK(BM_TextPageOfOneLineObjects)->Unit(benchmark::kMillisecond);

void BM_TextPageOfWrappedObjects(benchmark::State &state) {
    DrawPage(state, WrappedPage());
}
BENCHMARK(BM_TextPageOfWrappedObjects)->Unit(benchmark::kMillisecond);

void BM_OneLineTextObject(benchmark::State &state) {
    Objects objects = MakeGrid(1, 1, 58, 16, 14, OneLineText);
    DrawPage(state, std::move(objects));
}
BENCHMARK(BM_OneLineTextObject)->Unit(benchmark::kMicrosecond);

}  // namespace
