/*
 * Times the wrapping and drawing of one long text object: the 250 paragraphs of MakeLongText drawn
 * on a recording canvas and on an image, and the same words joined into a single paragraph. Every
 * bench reports the count of lines the last draw produced, taken from the memo's LinesDrawn.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <string>

#include "bench/support/bench_application.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/graphics/recording_canvas.h"

namespace {

constexpr int kParagraphs = 250;
constexpr int kObjectWidthUnits = 270;
constexpr int kLineStepUnits = 15;  // 10 points and a line spacing of 2

// A text object of 250 paragraphs that wrap into four lines each at 270 units: 1,000 lines.
void MakeLongText(vl::TvlMemoView &memo) {
    // A global setting that stays in force after this call, for every later bench too.
    vl::DocumentMode = vl::dmPrinting;
    memo.Memo.Clear();
    for (int i = 0; i < kParagraphs; ++i)
        memo.Memo.Add("Paragraph " + std::to_string(i) +
                      " of the delivery notes, with enough words in it to fill four lines of a "
                      "narrow column when the text is wrapped by the engine at its usual size.");
    // The height is 4 × 250 × 15 + 10 = 15,010 units, room for the 1,000 wrapped lines.
    memo.SetBounds(0, 0, kObjectWidthUnits, 4 * kParagraphs * kLineStepUnits + 10);
}

void ReportLines(benchmark::State &state, const vl::TvlMemoView &memo) {
    state.counters["lines"] = memo.LinesDrawn;
    state.SetItemsProcessed(state.iterations() * memo.LinesDrawn);
}

void BM_MemoWrapAndDrawOnRecordingCanvas(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    vl::TvlMemoView memo;
    MakeLongText(memo);
    for (auto _ : state) {
        // A new canvas each time, so recorded calls don't pile up across iterations.
        rtl::TRecordingCanvas canvas;
        memo.Draw(canvas);
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
    ReportLines(state, memo);
}
BENCHMARK(BM_MemoWrapAndDrawOnRecordingCanvas)->Unit(benchmark::kMillisecond);

void BM_MemoWrapAndDrawOnImage(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    vl::TvlMemoView memo;
    MakeLongText(memo);
    // Two pixels wider and taller than the object.
    QImage image(kObjectWidthUnits + 2, memo.Height + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    rtl::TPainterCanvas canvas(image);
    for (auto _ : state) {
        memo.Draw(canvas);
        canvas.EndPainting();
    }
    ReportLines(state, memo);
}
BENCHMARK(BM_MemoWrapAndDrawOnImage)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One paragraph of 1,000 lines: the wrapper must cost per output line, not per paragraph.
void BM_MemoWrapOneLongParagraph(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    vl::TvlMemoView memo;
    MakeLongText(memo);
    std::string paragraph;
    // The paragraphs are joined with spaces; the bounds set by MakeLongText are kept.
    for (int i = 0; i < kParagraphs; ++i) paragraph += memo.Memo[i] + " ";
    memo.Memo.Clear();
    memo.Memo.Add(paragraph);
    for (auto _ : state) {
        rtl::TRecordingCanvas canvas;
        memo.Draw(canvas);
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
    ReportLines(state, memo);
}
BENCHMARK(BM_MemoWrapOneLongParagraph)->Unit(benchmark::kMillisecond);

}  // namespace
