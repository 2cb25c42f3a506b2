#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/component.h"
#include "platform/printing/fake_printer_system.h"

// The costs that grow with the length of a report rather than with its records: clearing the
// prepared pages of a long run, and a text of thousands of lines split over page after page.
// Both must stay linear: a report of 100,000 pages is cleared before every preparation, when
// a file is loaded and when the report is freed.
namespace {

// Time to clear the given number of prepared pages; filling them is not timed.
void BM_ClearPreparedPages(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    const int count = static_cast<int>(state.range(0));
    vl::TvlPage paper(9, 2100, 2970, -1, 0);
    vl::TvlEMFPages pages(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) pages.Insert(i, paper);
        state.ResumeTiming();
        pages.Clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClearPreparedPages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One breaked, stretched master band holding a text of state.range(0) lines, prepared in
// direct mode: the text is split over about lines / 60 pages.
void BM_SplitStretchedText(benchmark::State &state) {
    vlbench::EnsureApplication<QGuiApplication>();
    const int lines = static_cast<int>(state.range(0));
    rtl::FakePrinterSystem printers;
    vl::StartEngine(&printers);
    vl::RegisterStandardLibraries();
    {
        rtl::TComponent home;
        auto *report = new vl::TvlReport(&home);
        report->SetName("Bench");
        report->Pages().Clear();
        report->ShowProgress = false;
        vl::TvlPage &page = *report->Pages().Add();
        page.Name = "Page1";
        auto band = std::make_unique<vl::TvlBandView>();
        band->SetBandType(vl::btMasterData);
        band->Name = "MasterData1";
        band->SetBounds(0, 100, 700, 20);
        band->Flags = vl::bfStretched | vl::bfBreaked;
        band->FormatText = "1";
        page.Add(std::move(band));
        auto memo = std::make_unique<vl::TvlMemoView>();
        memo->Name = "Long";
        memo->SetBounds(20, 100, 500, 18);
        memo->Flags |= vl::flStretched;
        std::string text;
        for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i + 1) + "\r\n";
        memo->Memo.SetText(text);
        page.Add(std::move(memo));

        int pagesMade = 0;
        for (auto _ : state) {
            report->PrepareReport();
            pagesMade = report->EMFPages().Count();
        }
        state.counters["pages"] = pagesMade;
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::CurrentBand = nullptr;
        vl::CurrentView = nullptr;
    }
    vl::UnregisterStandardLibraries();
    vl::StopEngine();
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_SplitStretchedText)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
