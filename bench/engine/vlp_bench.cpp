/*
 * Times saving and loading a prepared-pages collection of ten thousand small pages that all hold
 * the same three-object stream. FillSmallPages serializes three prepared text objects once and
 * copies those bytes into every page's Objects stream. The save case writes the whole collection
 * to a fresh memory stream on each pass and reports the final size. The load case saves once, then
 * rewinds and reloads that one stream into the same collection on each pass.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/stream_helpers.h"

namespace {

constexpr int kPages = 10000;

// A label-sized page: an address of three text objects, as an envelope run writes them.
void FillSmallPages(vl::TvlEMFPages &pages) {
    vl::TvlPage paper(27, 1100, 2200, -1, 1);
    rtl::TMemoryStream objects;
    // Each page's stream begins with the format version byte. For each object it then holds a type
    // code followed by the object's saved body.
    vl::WriteByte(objects, vl::TvlEMFPages::kPageStreamVersion);
    const char *lines[] = {"Ms Jane Doe", "12 Orchard Lane", "Littleton 4021"};
    for (int i = 0; i < 3; ++i) {
        vl::TvlMemoView memo;
        memo.Name = "Memo" + std::to_string(i + 1);
        memo.SetBounds(300, 200 + 20 * i, 300, 18);
        memo.RecordMode = vl::rmPrepared;
        memo.EvaluatedLines.Add(lines[i]);
        // The type code goes before the body so that a reader can tell which kind of object to
        // build before it reads the object.
        vl::WriteByte(objects, memo.TypeCode);
        memo.SaveToStream(objects);
    }
    for (int i = 0; i < kPages; ++i) {
        pages.Add(paper);
        rtl::TMemoryStream &stream = pages.PageRec(i).Objects;
        stream.Bytes() = objects.Bytes();
        // Leaves the position at the end of the copied bytes, as if they had just been written
        // there.
        stream.Seek(0, rtl::SeekOrigin::End);
    }
}

void BM_SaveTenThousandSmallPages(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    vl::TvlEMFPages pages(nullptr);
    FillSmallPages(pages);
    int64_t bytes = 0;
    for (auto _ : state) {
        rtl::TMemoryStream file;
        pages.SaveToStream(file);
        bytes = file.Size();
        benchmark::DoNotOptimize(file.Memory());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_SaveTenThousandSmallPages)->Unit(benchmark::kMillisecond);

void BM_LoadTenThousandSmallPages(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    vl::TvlEMFPages pages(nullptr);
    FillSmallPages(pages);
    rtl::TMemoryStream file;
    pages.SaveToStream(file);
    vl::TvlEMFPages loaded(nullptr);
    for (auto _ : state) {
        // Rewinds so that every pass reads the file from its first byte.
        file.SetPosition(0);
        loaded.LoadFromStream(file);
        benchmark::DoNotOptimize(loaded.Count());
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_LoadTenThousandSmallPages)->Unit(benchmark::kMillisecond);

}  // namespace
