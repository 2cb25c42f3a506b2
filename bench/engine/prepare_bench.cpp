#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "engine/data/dataset.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/prepare/band.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/strings.h"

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

// The process's peak resident memory in megabytes (VmHWM), or -1 where it cannot be read.
double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// CPU time of the calling thread in seconds: on a busy machine wall time also counts the
// time other processes hold the core, and the run is single-threaded.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void AddBand(vl::TvlPage &page, int type, const std::string &name, int y, int height,
             const std::string &source = "", uint16_t flags = 0) {
    auto band = std::make_unique<vl::TvlBandView>();
    band->SetBandType(type);
    band->Name = name;
    band->SetBounds(0, y, 700, height);
    band->Flags = flags;
    band->FormatText = source;
    page.Add(std::move(band));
}

void AddMemo(vl::TvlPage &page, const std::string &name, int x, int y, int width, const std::string &text) {
    auto memo = std::make_unique<vl::TvlMemoView>();
    memo->Name = name;
    memo->SetBounds(x, y, width, 18);
    memo->Memo.SetText(text);
    page.Add(std::move(memo));
}

// The engine over the virtual printer with one report built in code; fields are read at
// the record of the master data band.
class MasterReport {
public:
    explicit MasterReport(int records) {
        vlbench::EnsureApplication<QGuiApplication>();
        vl::StartEngine(&printers_);
        vl::RegisterStandardLibraries();
        report_ = new vl::TvlReport(&home_);
        report_->SetName("Bench");
        report_->Pages().Clear();
        report_->ShowProgress = false;
        report_->OnGetValue = [](const std::string &parName, rtl::Variant &value) {
            const std::string name = rtl::UpperCase(parName);
            vl::TvlBand *band = vl::CurrentPage ? vl::CurrentPage->Bands[vl::btMasterData] : nullptr;
            const int record = band && band->DataSource ? band->DataSource->RecNo() : 0;
            if (name == "AMOUNT")
                value = record % 7;
            else if (name == "GROUP")
                value = record / 10;
            else if (name == "CUSTOMER")
                value = "Customer " + std::to_string(record);
            else if (name == "CITY")
                value = "City " + std::to_string(record % 50);
        };
        vl::TvlPage &page = *report_->Pages().Add();
        page.LeftMargin_units = page.TopMargin_units = 20;
        page.RightMargin_units = page.BottomMargin_units = 20;
        page.Name = "Page1";
        AddBand(page, vl::btPageHeader, "PageHeader1", 0, 20, "", vl::bfOnFirstPage);
        AddMemo(page, "PageTitle", 20, 0, 300, "Page [PAGE#]");
        AddBand(page, vl::btGroupHeader, "GroupHeader1", 50, 20, "[Group]");
        AddMemo(page, "GroupTitle", 20, 50, 300, "Group [Group]");
        AddBand(page, vl::btMasterData, "MasterData1", 100, 20, std::to_string(records));
        AddMemo(page, "Line", 20, 100, 60, "[LINE#]");
        AddMemo(page, "Customer", 80, 100, 150, "[Customer]");
        AddMemo(page, "City", 230, 100, 120, "[City]");
        AddMemo(page, "Amount", 350, 100, 80, "[Amount]");
        AddMemo(page, "Through", 430, 100, 80, "[LINETHROUGH#]");
        AddMemo(page, "Fixed", 510, 100, 150, "paid");
        AddBand(page, vl::btGroupFooter, "GroupFooter1", 150, 20);
        AddMemo(page, "GroupSum", 20, 150, 300, "Sum [SUM([Amount])]");
        AddBand(page, vl::btPageFooter, "PageFooter1", 1000, 20, "", vl::bfOnFirstPage | vl::bfOnLastPage);
        AddMemo(page, "PageNumber", 20, 1000, 300, "Page [PAGE#]");
    }

    ~MasterReport() {
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::CurrentBand = nullptr;
        vl::CurrentView = nullptr;
        vl::UnregisterStandardLibraries();
        vl::StopEngine();
    }

    vl::TvlReport &Report() { return *report_; }

private:
    rtl::FakePrinterSystem printers_;
    rtl::TComponent home_;
    vl::TvlReport *report_;  // owned by home_
};

// Time to prepare, then time to save the prepared pages to a ".vlp" file, both per run.
void BM_PrepareMasterReport(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    MasterReport master(records);
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath("bench.vlp").toStdString();
    double prepareSeconds = 0, saveSeconds = 0, prepareCpuSeconds = 0, saveCpuSeconds = 0;
    bool prepared = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadCpuSeconds();
        prepared = master.Report().PrepareReport() && prepared;
        const auto made = std::chrono::steady_clock::now();
        const double madeCpu = ThreadCpuSeconds();
        master.Report().SavePrepared(file);
        const auto saved = std::chrono::steady_clock::now();
        const double savedCpu = ThreadCpuSeconds();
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
    state.counters["peak_MB"] = PeakResidentMB();
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_PrepareMasterReport)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
