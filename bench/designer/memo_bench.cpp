#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QStringList>

#include "bench/support/bench_application.h"
#include "bench/support/pascal_script.h"
#include "designer/memo/memo_model.h"
#include "designer/memo/syntax_memo.h"

namespace {

constexpr int kScriptLines = 10'000;

// The script the benches edit: 10,000 lines.
QStringList PascalScript() {
    return vlbench::PascalScript(kScriptLines, false);
}

// A shown memo with the script, the cursor in the middle of line 5,000.
struct MemoFixture {
    MemoFixture() : image(640, 480, QImage::Format_ARGB32_Premultiplied) {
        vlbench::EnsureApplication<QApplication>();
        memo.resize(image.size());
        memo.SetLines(PascalScript());
        memo.SetCursor(20, kScriptLines / 2);
    }
    void Key(int key, const QString &text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&memo, &event);
    }
    // Painting of the visible rows, as the screen would ask for it.
    void Paint() { memo.render(&image); }

    vl::TvlSyntaxMemo memo;
    QImage image;
};

void BM_AssignLines(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    const QStringList script = PascalScript();
    vl::TvlSyntaxMemo memo;
    memo.resize(640, 480);
    for (auto _ : state) {
        memo.SetLines(script);
        benchmark::DoNotOptimize(memo.Model().LineCount());
    }
}
BENCHMARK(BM_AssignLines)->Unit(benchmark::kMillisecond);

void BM_FullHighlightRebuild(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    vl::TvlMemoModel model;
    model.SetLines(PascalScript());
    for (auto _ : state) model.RebuildAttributes();
}
BENCHMARK(BM_FullHighlightRebuild)->Unit(benchmark::kMillisecond);

// One typed character: insert, snapshot, highlighting and painting of the visible rows.
void BM_TypeCharacterInTheMiddle(benchmark::State &state) {
    MemoFixture f;
    for (auto _ : state) {
        f.Key(Qt::Key_X, QStringLiteral("x"));
        f.Paint();
    }
}
BENCHMARK(BM_TypeCharacterInTheMiddle)->Unit(benchmark::kMillisecond);

// Typing "(*" opens a comment that runs down to the next closing pair, 50 lines further.
void BM_TypeCommentOpenerInTheMiddle(benchmark::State &state) {
    MemoFixture f;
    for (auto _ : state) {
        f.Key(Qt::Key_ParenLeft, QStringLiteral("("));
        f.Key(Qt::Key_Asterisk, QStringLiteral("*"));
        f.Paint();
        state.PauseTiming();
        f.Key(Qt::Key_Backspace);
        f.Key(Qt::Key_Backspace);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeCommentOpenerInTheMiddle)->Unit(benchmark::kMillisecond);

void BM_EnterInTheMiddle(benchmark::State &state) {
    MemoFixture f;
    for (auto _ : state) {
        f.Key(Qt::Key_Return, QStringLiteral("\r"));
        f.Paint();
    }
}
BENCHMARK(BM_EnterInTheMiddle)->Unit(benchmark::kMillisecond);

void BM_BackspaceInTheMiddle(benchmark::State &state) {
    MemoFixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Key(Qt::Key_X, QStringLiteral("x"));
        state.ResumeTiming();
        f.Key(Qt::Key_Backspace);
        f.Paint();
    }
}
BENCHMARK(BM_BackspaceInTheMiddle)->Unit(benchmark::kMillisecond);

// F3 from the first line through the whole text to the only match on the last line.
void BM_F3ThroughTheWholeText(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    vl::TvlMemoModel model;
    QStringList script = PascalScript();
    script.back() = QStringLiteral("  Needle := 1;");
    model.SetLines(script);
    model.SetLastSearchText(QStringLiteral("NEEDLE"));
    for (auto _ : state) {
        model.SetCursor(1, 1);
        if (!model.FindNext()) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_F3ThroughTheWholeText)->Unit(benchmark::kMillisecond);

}  // namespace
