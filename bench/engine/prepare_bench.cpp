#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <string>

#include "bench/engine/grouped_report_engine.h"
#include "bench/support/bench_application.h"
#include "bench/support/bench_measure.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "tests/engine/support/sample_reports.h"

// A master-data report over counted records, prepared by the report's own run in direct
// mode (no progress window) and saved to a ".vlp" file: a page header and footer with page
// numbers, a group of ten records with a header and a footer summing an amount, and six
// text objects to a record. The header and footer print on every page, the first and last
// included.
//
// The peak memory of a run is the process's high-water mark, so it can only be read from a
// process that prepared one report and nothing larger: run this binary once per size with
//   taskset -c 0 engine_bench --benchmark_filter='BM_PrepareMasterReport/100000/'
// and read the "peak_MB" counter (VmHWM of /proc/self/status after the run).
namespace {

// Time to prepare, then time to save the prepared pages to a ".vlp" file, both per run.
void BM_PrepareMasterReport(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    vlbench::GroupedReportEngine master(records);
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath("bench.vlp").toStdString();
    double prepareSeconds = 0, saveSeconds = 0, prepareCpuSeconds = 0, saveCpuSeconds = 0;
    bool prepared = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = vlbench::ThreadCpuSeconds();
        prepared = master.Report().PrepareReport() && prepared;
        const auto made = std::chrono::steady_clock::now();
        const double madeCpu = vlbench::ThreadCpuSeconds();
        master.Report().SavePrepared(file);
        const auto saved = std::chrono::steady_clock::now();
        const double savedCpu = vlbench::ThreadCpuSeconds();
        prepareCpuSeconds += madeCpu - startCpu;
        saveCpuSeconds += savedCpu - madeCpu;
        prepareSeconds += std::chrono::duration<double>(made - start).count();
        saveSeconds += std::chrono::duration<double>(saved - made).count();
    }
    if (!prepared) state.SkipWithError("PrepareReport returned false");
    const double runs = static_cast<double>(state.iterations());
    state.counters["prepare_ms"] = prepareSeconds * 1000 / runs;
    state.counters["save_ms"] = saveSeconds * 1000 / runs;
    state.counters["prepare_cpu_ms"] = prepareCpuSeconds * 1000 / runs;
    state.counters["save_cpu_ms"] = saveCpuSeconds * 1000 / runs;
    state.counters["pages"] = master.Report().EMFPages().Count();
    state.counters["cpu_us_per_record"] = prepareCpuSeconds * 1e6 / runs / records;
    state.counters["file_MB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(file)).size()) / (1 << 20);
    state.counters["peak_MB"] = vlbench::PeakResidentMB();
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_PrepareMasterReport)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
