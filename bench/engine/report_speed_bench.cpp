#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "bench/support/bench_application.h"
#include "bench/support/bench_measure.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printing/print_job.h"
#include "engine/report/report.h"
#include "platform/graphics/painter_canvas.h"
#include "tests/engine/support/pdf_printer_system.h"
#include "tests/engine/support/sample_reports.h"

// The costs of a report's life on one core: prepare, save the ".vlp", print into a PDF (the
// report's own print job onto a printer whose spool file is a PDF) and draw every page onto
// a 96-dpi image. Reports: the two-pass A4 list (six texts a record on [LINE#], about 25
// glyphs), the same list with about 60 glyphs a record and the DL envelope over a SQLite table.
//
// Times are the thread's CPU time (the machine is shared), per record. Peak memory is the
// process's high-water mark, so run one size per process, pinned to one core:
//   taskset -c 2 engine_bench --benchmark_filter='BM_ListPrepareSave/100000'
namespace {

// The engine started over the PDF printer, with one report and the files of a run.
class SpeedRun {
public:
    SpeedRun() : printers_(QDir(dir_.path()).filePath("job.pdf").toStdString(), 600) {
        vlbench::EnsureApplication<QGuiApplication>();
        vl::StartEngine(&printers_);
        vl::RegisterStandardLibraries();
        report_ = new vl::TvlReport(&home_);
        report_->SetName("Bench");
    }
    ~SpeedRun() {
        report_->Clear();
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::CurrentBand = nullptr;
        vl::CurrentView = nullptr;
        vl::UnregisterStandardLibraries();
        vl::StopEngine();
        if (!connection_.empty()) QSqlDatabase::removeDatabase(QString::fromStdString(connection_));
    }

    vl::TvlReport &Report() { return *report_; }
    std::string File(const char *name) const { return QDir(dir_.path()).filePath(name).toStdString(); }

    void MakeList(int records) { vl_samples::FillListReport(*report_, records); }
    void MakeWideList(int records) { vl_samples::FillWideListReport(*report_, records); }
    bool MakeEnvelopes(int records) {
        connection_ = "speed_bench";
        if (!vl_samples::WriteAddressTable(connection_, File("addresses.db"), records)) return false;
        vl_samples::FillEnvelopeReport(*report_, home_, connection_);
        return true;
    }

    bool Prepare() {
        report_->ShowProgress = false;
        return report_->PrepareReport();
    }

    bool Print() {
        report_->ShowProgress = false;
        return vl::PrintPreparedPages(*report_, {});
    }

    // Every page onto a white image at 96 dpi. Each page gives its objects back after it is
    // drawn, as the print job does, so the step measures drawing rather than keeping every
    // page's objects of the run built at once.
    void DrawAll() {
        vl::TvlEMFPages &pages = report_->EMFPages();
        for (int i = 0; i < pages.Count(); ++i) {
            vl::PreparedPageRec &page = pages.PageRec(i);
            page.Visible = true;
            const int width = page.Info.paperWidth_units;
            const int height = page.Info.paperHeight_units;
            if (image_.width() != width || image_.height() != height)
                image_ = QImage(width, height, QImage::Format_RGB32);
            image_.fill(Qt::white);
            rtl::TPainterCanvas canvas(image_);
            pages.Draw(i, canvas, {0, 0, width, height});
            page.Visible = false;
            pages.Draw(i, canvas, rtl::TRect{});
        }
    }

private:
    QTemporaryDir dir_;
    vl_test::PdfPrinterSystem printers_;
    rtl::TComponent home_;
    vl::TvlReport *report_;  // owned by home_
    std::string connection_;
    QImage image_;
};

// Runs `step` once an iteration, timed by the thread's CPU time, and reports it per record.
void TimeSteps(benchmark::State &state, int records, const std::function<bool()> &step) {
    double seconds = 0;
    bool ok = true;
    for (auto _ : state) {
        const double start = vlbench::ThreadCpuSeconds();
        ok = step() && ok;
        const double spent = vlbench::ThreadCpuSeconds() - start;
        seconds += spent;
        state.SetIterationTime(spent);
    }
    if (!ok) state.SkipWithError("the step failed");
    state.counters["us_per_record"] = seconds * 1e6 / static_cast<double>(state.iterations()) / records;
    state.counters["peak_MB"] = vlbench::PeakResidentMB();
}

// Prepare and save together, as a run that keeps its result: each timed on its own.
void PrepareAndSave(benchmark::State &state, SpeedRun &run, int records) {
    const std::string file = run.File("bench.vlp");
    double prepareSeconds = 0, saveSeconds = 0;
    bool ok = true;
    for (auto _ : state) {
        const double start = vlbench::ThreadCpuSeconds();
        ok = run.Prepare() && ok;
        const double prepared = vlbench::ThreadCpuSeconds();
        run.Report().SavePrepared(file);
        const double saved = vlbench::ThreadCpuSeconds();
        prepareSeconds += prepared - start;
        saveSeconds += saved - prepared;
        state.SetIterationTime(saved - start);
    }
    if (!ok) state.SkipWithError("PrepareReport returned false");
    const double runs = static_cast<double>(state.iterations());
    state.counters["prepare_us_per_record"] = prepareSeconds * 1e6 / runs / records;
    state.counters["save_us_per_record"] = saveSeconds * 1e6 / runs / records;
    state.counters["pages"] = run.Report().EMFPages().Count();
    state.counters["file_MB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(file)).size()) / (1 << 20);
    state.counters["peak_MB"] = vlbench::PeakResidentMB();
}

void BM_ListPrepareSave(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    run.MakeList(records);
    PrepareAndSave(state, run, records);
}
BENCHMARK(BM_ListPrepareSave)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ListPrintPdf(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    run.MakeList(records);
    if (!run.Prepare()) state.SkipWithError("PrepareReport returned false");
    TimeSteps(state, records, [&run] { return run.Print(); });
    state.counters["pdf_MB"] =
        static_cast<double>(QFileInfo(QString::fromStdString(run.File("job.pdf"))).size()) / (1 << 20);
}
BENCHMARK(BM_ListPrintPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_WideListPrintPdf(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    run.MakeWideList(records);
    if (!run.Prepare()) state.SkipWithError("PrepareReport returned false");
    TimeSteps(state, records, [&run] { return run.Print(); });
}
BENCHMARK(BM_WideListPrintPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ListDrawImage(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    run.MakeList(records);
    if (!run.Prepare()) state.SkipWithError("PrepareReport returned false");
    TimeSteps(state, records, [&run] {
        run.DrawAll();
        return true;
    });
}
BENCHMARK(BM_ListDrawImage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EnvelopePrepareSave(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    if (!run.MakeEnvelopes(records)) state.SkipWithError("cannot write the SQLite table");
    PrepareAndSave(state, run, records);
}
BENCHMARK(BM_EnvelopePrepareSave)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EnvelopePrintPdf(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    if (!run.MakeEnvelopes(records)) state.SkipWithError("cannot write the SQLite table");
    if (!run.Prepare()) state.SkipWithError("PrepareReport returned false");
    TimeSteps(state, records, [&run] { return run.Print(); });
}
BENCHMARK(BM_EnvelopePrintPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
