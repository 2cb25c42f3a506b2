#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringList>

#include "bench/support/bench_application.h"
#include "bench/support/bench_measure.h"
#include "bench/support/pascal_script.h"
#include "designer/memo/memo_model.h"
#include "designer/memo/syntax_memo.h"

// The script editor on a text of 2,200,040 lines: moves, paging and scrolling must cost what
// they cost on a text of 10,000 lines (each bench runs at both lengths), and the memo must
// hold the text in a few times its size.
namespace {

constexpr int kLongLines = 2'200'040;
constexpr int kShortLines = 10'000;

// The script of the long-text benches, every ordinary line numbered.
QStringList LongScript(int lineCount = kLongLines) {
    return vlbench::PascalScript(lineCount, true);
}

// The text's size as a file holds it: one byte a character and CR LF after every line.
double TextMB(const QStringList &lines) {
    double bytes = 0;
    for (const QString &line : lines) bytes += double(line.size()) + 2;
    return bytes / (1024.0 * 1024.0);
}

// Heap in use, the blocks the allocator maps on their own (large buffers) included.
double HeapInUseMB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A shown memo 640 x 480 with the text, the cursor on line 1.
struct LongMemo {
    explicit LongMemo(int lineCount = kLongLines) : image(640, 480, QImage::Format_ARGB32_Premultiplied) {
        memo.resize(image.size());
        memo.SetLines(LongScript(lineCount));
        Paint();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&memo, &event);
    }
    void Paint() { memo.render(&image); }

    vl::TvlSyntaxMemo memo;
    QImage image;
};

// One memo of each length for all benches, loaded once.
LongMemo &SharedMemo(int lineCount) {
    vlbench::EnsureApplication<QApplication>();
    static LongMemo *memos[2] = {};
    LongMemo *&memo = memos[lineCount == kLongLines ? 1 : 0];
    if (!memo) memo = new LongMemo(lineCount);
    return *memo;
}

// Ctrl+End from the first line, with the painting of the window it shows.
void BM_MemoLongCtrlEnd(benchmark::State &state) {
    const int lineCount = int(state.range(0));
    LongMemo &f = SharedMemo(lineCount);
    for (auto _ : state) {
        state.PauseTiming();
        f.Key(Qt::Key_Home, Qt::ControlModifier);
        f.Paint();
        state.ResumeTiming();
        f.Key(Qt::Key_End, Qt::ControlModifier);
        f.Paint();
    }
    if (f.memo.Model().Cursor().Line != lineCount) state.SkipWithError("Ctrl+End missed the last line");
}
BENCHMARK(BM_MemoLongCtrlEnd)->Arg(kShortLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);

// Page Down and Page Up in the middle of the text, each with its painting.
void BM_MemoLongPageDownUp(benchmark::State &state) {
    const int lineCount = int(state.range(0));
    LongMemo &f = SharedMemo(lineCount);
    f.memo.SetCursor(1, lineCount / 2);
    for (auto _ : state) {
        f.Key(Qt::Key_PageDown);
        f.Paint();
        f.Key(Qt::Key_PageUp);
        f.Paint();
    }
}
BENCHMARK(BM_MemoLongPageDownUp)->Arg(kShortLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);

// Dragging the scroll bar's thumb: the top line jumps across the text.
void BM_MemoLongScrollBarDrag(benchmark::State &state) {
    const int lineCount = int(state.range(0));
    LongMemo &f = SharedMemo(lineCount);
    QScrollBar *bar = f.memo.ScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(int((int64_t(step) * 7919 % 1000) * bar->maximum() / 1000));
        f.Paint();
        ++step;
    }
}
BENCHMARK(BM_MemoLongScrollBarDrag)->Arg(kShortLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);

// Typing one character near the end: the text changes, and undo keeps the text before it.
void BM_MemoLongTypeNearTheEnd(benchmark::State &state) {
    const int lineCount = int(state.range(0));
    LongMemo &f = SharedMemo(lineCount);
    f.memo.SetCursor(5, lineCount - 10);
    for (auto _ : state) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&f.memo, &event);
        f.Paint();
    }
}
BENCHMARK(BM_MemoLongTypeNearTheEnd)->Arg(kShortLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);

// Typing near the top: every line start below the edit moves by one character.
void BM_MemoLongTypeNearTheTop(benchmark::State &state) {
    const int lineCount = int(state.range(0));
    LongMemo &f = SharedMemo(lineCount);
    f.memo.SetCursor(5, 10);
    for (auto _ : state) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&f.memo, &event);
        f.Paint();
    }
}
BENCHMARK(BM_MemoLongTypeNearTheTop)->Arg(kShortLines)->Arg(kLongLines)->Unit(benchmark::kMillisecond);

// Loading the text through the owner's line list: one pass to store it and one to find
// the state each line starts in.
void BM_MemoLongSetLines(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    const QStringList script = LongScript();
    vl::TvlSyntaxMemo memo;
    memo.resize(640, 480);
    for (auto _ : state) memo.SetLines(script);
}
BENCHMARK(BM_MemoLongSetLines)->Unit(benchmark::kMillisecond);

// What a shown memo holds for the text once the owner's list is gone, after a Ctrl+End and
// 40 typed keys (each an undo step), against the text's size in a file.
void BM_MemoLongMemoryHeld(benchmark::State &state) {
    vlbench::EnsureApplication<QApplication>();
    for (auto _ : state) {
        const double before = HeapInUseMB();
        double textMB = 0;
        auto memo = std::make_unique<LongMemo>();
        textMB = TextMB(LongScript());
        memo->Key(Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 40; ++i) {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(&memo->memo, &event);
        }
        memo->Paint();
        const double heldMB = HeapInUseMB() - before;
        state.counters["text_MB"] = textMB;
        state.counters["held_MB"] = heldMB;
        state.counters["held_per_text"] = heldMB / textMB;
        state.counters["model_MB"] = double(memo->memo.Model().TextMemoryBytes()) / (1024.0 * 1024.0);
        state.counters["peak_MB"] = vlbench::PeakResidentMB();
    }
}
BENCHMARK(BM_MemoLongMemoryHeld)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
