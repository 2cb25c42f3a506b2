#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "bench/support/bench_measure.h"
#include "platform/data/fetch_stop.h"
#include "platform/data/sql_dataset.h"

// The bounds of a SQL dataset's reads: the batch (rows read ahead as the cursor goes), the
// pace of the stop checks (how soon a stop reaches a read) and the largest value a cell takes.
// Each case reports the peak resident memory it reached above where it started ("peak_MB",
// the kernel's high-water mark reset first), so the memory of a read shows apart from the
// process's earlier peaks.
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *kConnection = "sql_fetch_bench";
constexpr int kTableRows = 200000;

// Resets the kernel's resident high-water mark of this process (VmHWM) to what it holds now,
// and returns that in megabytes.
double ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

class BenchDatabase {
public:
    BenchDatabase() {
        vlbench::EnsureApplication<QGuiApplication>();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
        db.setDatabaseName(dir_.filePath("bench.db"));
        db.open();
        QSqlQuery q(db);
        const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)";
        q.exec("CREATE VIEW endless AS " + endless + " SELECT n, 'name ' || n AS name FROM r");
        q.exec("CREATE VIEW endless_max AS " + endless + " SELECT max(n) AS n FROM r");
        // An ordinary table: an integer, a short text and a number a row.
        q.exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, price REAL)");
        q.exec("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT " +
               QString::number(kTableRows) + ") INSERT INTO items SELECT n, 'item ' || n, n * 0.25 FROM r");
    }
    ~BenchDatabase() {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }

private:
    QTemporaryDir dir_;
};

BenchDatabase &Database() {
    static BenchDatabase database;
    return database;
}

std::unique_ptr<rtl::TSqlDataSet> Query(const std::string &sql) {
    Database();
    auto query = std::make_unique<rtl::TSqlDataSet>();
    query->SetName("Query1");
    query->SetConnectionName(kConnection);
    query->SetSql(sql);
    return query;
}

// Open and walk the first state.range(0) rows of a view without end (an integer and a short
// text a row): the time a row and the memory the rows passed and one batch take. Open alone
// (range 1) costs what Open reads of a result before it reads on demand
// (TSqlDataSet::kReadAtOpenRows).
void BM_WalkRowsWithoutEnd(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        auto query = Query("SELECT n, name FROM endless");
        state.PauseTiming();
        const double start = ResetPeakResident();
        state.ResumeTiming();
        query->Open();
        for (int i = 1; i < rows; ++i) query->Next();
        benchmark::DoNotOptimize(query->FieldByName("n").AsInteger());
        state.PauseTiming();
        peak = vlbench::PeakResidentMB() - start;
        query->Close();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_WalkRowsWithoutEnd)->Arg(1)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Open and walk every row of an ordinary table of kTableRows rows: what a report over a table
// pays for its reads.
void BM_WalkTable(benchmark::State &state) {
    Database();
    for (auto _ : state) {
        auto query = Query("SELECT * FROM items");
        query->Open();
        int64_t sum = 0;
        for (; !query->Eof(); query->Next()) sum += query->Fields(0)->AsInteger();
        benchmark::DoNotOptimize(sum);
        query->Close();
    }
    state.SetItemsProcessed(state.iterations() * kTableRows);
}
BENCHMARK(BM_WalkTable)->Unit(benchmark::kMillisecond);

// How long a read goes on after its stop check starts answering true: reading rows without
// end to the end (RecordCount), and a single row whose step never ends (stopped from inside
// SQLite). The stop turns true 200 ms into the read; "stop_ms" is the time from then to the
// read's error.
void BM_StopLatency(benchmark::State &state) {
    const bool oneRow = state.range(0) == 1;
    double worst = 0;
    for (auto _ : state) {
        auto query = Query(oneRow ? "SELECT n FROM endless_max" : "SELECT n FROM endless");
        const Clock::time_point stopAt = Clock::now() + std::chrono::milliseconds(200);
        rtl::TFetchStopScope stop([stopAt] { return Clock::now() >= stopAt; });
        try {
            query->Open();
            query->RecordCount();
        } catch (const rtl::EFetchCancelled &) {
        }
        const double late = std::chrono::duration<double, std::milli>(Clock::now() - stopAt).count();
        worst = std::max(worst, late);
    }
    state.counters["stop_ms"] = worst;
    state.SetLabel(oneRow ? "one endless row" : "rows without end");
}
BENCHMARK(BM_StopLatency)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// One cell: a blob or a text at the limit is read whole; one between the cell and the row
// bound (100 MB) is built once and refused; one far over both (500 MB) is refused before
// SQLite builds it. "peak_MB" is what the read cost at its peak. The text is made by
// hex(), whose result SQLite sizes with a terminator, so it stays two characters short.
void BM_LargeCell(benchmark::State &state) {
    const int64_t bytes = state.range(0);
    const bool text = state.range(1) == 1;
    const std::string value = text ? "replace(hex(zeroblob(" + std::to_string(bytes / 2 - 1) + ")), '0', 'x')"
                                   : "zeroblob(" + std::to_string(bytes) + ")";
    double peak = 0;
    bool refused = false;
    for (auto _ : state) {
        auto query = Query("SELECT " + value + " AS body");
        state.PauseTiming();
        const double start = ResetPeakResident();
        state.ResumeTiming();
        try {
            query->Open();
            benchmark::DoNotOptimize(query->FieldByName("body").AsString().size());
        } catch (const rtl::EValueTooLarge &) {
            refused = true;
        }
        state.PauseTiming();
        peak = vlbench::PeakResidentMB() - start;
        query->Close();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.SetLabel(std::string(text ? "text" : "blob") + (refused ? ", refused" : ", read"));
}
BENCHMARK(BM_LargeCell)
    ->Args({rtl::kMaxCellBytes, 0})
    ->Args({rtl::kMaxCellBytes, 1})
    ->Args({100'000'000, 0})
    ->Args({500'000'000, 0})
    ->Args({500'000'000, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
