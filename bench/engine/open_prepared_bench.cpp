#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/engine/grouped_report_engine.h"
#include "bench/support/bench_application.h"
#include "bench/support/bench_measure.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "tests/engine/support/sample_reports.h"

// Opening a prepared report beside preparing and saving the same report: the grouped master
// report of prepare_bench.cpp (1,000,000 records make 18,868 pages, a 655 MB file), prepared
// and saved in one child process, then opened from that file in another.
//
// Each phase runs in a child of its own, so its peak memory is its own: the kernel's high-water
// mark of the child's resident set (ru_maxrss from wait4), which no earlier phase or benchmark
// in this process can raise. The child starts from a fork of this process, so the figures
// include what the bench had resident then (a few MB, the same for both phases). The child
// also reads its high-water mark once preparing is done, before the save, which is the peak
// of preparing alone. Times are wall-clock and thread CPU time, in the child. The file goes to
// a temporary folder that is removed afterwards. Run it on its own, pinned to one core:
//   taskset -c 2 engine_bench --benchmark_filter='BM_OpenBesidePrepare/100000'
namespace {

// What a child phase measured, handed back through a pipe.
struct PhaseFigures {
    double wallSeconds[2] = {0, 0};  // prepare and save; or open
    double cpuSeconds[2] = {0, 0};
    double peakAfterFirstMB = 0;  // VmHWM once the first step is done
    int pages = 0;
    bool ok = false;
};

struct PhaseResult {
    PhaseFigures figures;
    double maxRssMB = -1;  // the child's whole life
};

// Runs `phase` in a child process and collects what it measured and its peak memory. The
// child leaves with _exit: the engine and Qt are not taken down, which would only add time.
template <class Phase>
PhaseResult RunInChild(Phase phase) {
    PhaseResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        PhaseFigures figures;
        phase(figures);
        const ssize_t written = write(fds[1], &figures, sizeof figures);
        _exit(written == static_cast<ssize_t>(sizeof figures) ? 0 : 1);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        return result;
    }
    PhaseFigures figures;
    const bool read = ::read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read)
        return result;
    result.figures = figures;
    result.maxRssMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    return result;
}

// Times one step by wall clock and thread CPU time into slot `slot` of the figures.
template <class Step>
void TimeStep(PhaseFigures &figures, int slot, Step step) {
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = vlbench::ThreadCpuSeconds();
    step();
    figures.cpuSeconds[slot] = vlbench::ThreadCpuSeconds() - startCpu;
    figures.wallSeconds[slot] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenBesidePrepare(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath("bench.vlp").toStdString();
    PhaseResult made, opened;
    for (auto _ : state) {
        made = RunInChild([&](PhaseFigures &figures) {
            vlbench::GroupedReportEngine engine(records);
            bool prepared = false;
            TimeStep(figures, 0, [&] { prepared = engine.Report().PrepareReport(); });
            figures.peakAfterFirstMB = vlbench::PeakResidentMB();
            TimeStep(figures, 1, [&] { engine.Report().SavePrepared(file); });
            figures.pages = engine.Report().EMFPages().Count();
            figures.ok = prepared;
        });
        opened = RunInChild([&](PhaseFigures &figures) {
            vlbench::GroupedReportEngine engine(0);
            TimeStep(figures, 0, [&] { engine.Report().LoadPrepared(file); });
            figures.ok = true;
            figures.peakAfterFirstMB = vlbench::PeakResidentMB();
            figures.pages = engine.Report().EMFPages().Count();
        });
    }
    const double fileMB = static_cast<double>(QFileInfo(QString::fromStdString(file)).size()) / (1 << 20);
    dir.remove();
    if (!made.figures.ok || !opened.figures.ok || made.figures.pages != opened.figures.pages) {
        state.SkipWithError("a phase failed, or the file opened with another page count");
        return;
    }
    const PhaseFigures &m = made.figures;
    const PhaseFigures &o = opened.figures;
    state.counters["pages"] = m.pages;
    state.counters["file_MB"] = fileMB;
    state.counters["prepare_ms"] = m.wallSeconds[0] * 1000;
    state.counters["save_ms"] = m.wallSeconds[1] * 1000;
    state.counters["open_ms"] = o.wallSeconds[0] * 1000;
    state.counters["prepare_cpu_ms"] = m.cpuSeconds[0] * 1000;
    state.counters["save_cpu_ms"] = m.cpuSeconds[1] * 1000;
    state.counters["open_cpu_ms"] = o.cpuSeconds[0] * 1000;
    // Below 1: opening is quicker than preparing and saving.
    state.counters["open_per_prepare_save"] = o.wallSeconds[0] / (m.wallSeconds[0] + m.wallSeconds[1]);
    state.counters["prepare_peak_MB"] = m.peakAfterFirstMB;
    state.counters["prepare_save_peak_MB"] = made.maxRssMB;
    state.counters["open_peak_MB"] = opened.maxRssMB;
    // At most 1.2 is the aim: opening's peak against the peak of preparing.
    state.counters["open_per_prepare_peak"] = opened.maxRssMB / m.peakAfterFirstMB;
}
BENCHMARK(BM_OpenBesidePrepare)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
