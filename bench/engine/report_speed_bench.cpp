#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_application.h"
#include "bench/support/bench_measure.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printing/print_job.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/graphics/font_metrics.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/heap_pages.h"
#include "tests/engine/support/pdf_printer_system.h"
#include "tests/engine/support/sample_reports.h"

// The costs of a report's life on one core: prepare, save the ".vlp", print into a PDF (the
// report's own print job onto a printer whose spool file is a PDF) and draw every page onto
// a 96-dpi image. Reports: the two-pass A4 list (six texts a record on [LINE#], about 25
// glyphs), the same list with about 60 glyphs a record and the DL envelope over a SQLite table.
//
// The floor under the envelope's print step: the painter calls a printed DL envelope makes
// (its frames, line and texts as one glyph run a face and colour, at 600 dpi), made straight
// on a QPdfWriter without the engine: what Qt's writer and zlib cost alone.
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

// One envelope's painting, in device pixels at 600 dpi: what the print job hands the writer.
class EnvelopePainting {
public:
    explicit EnvelopePainting(QPaintDevice &device) {
        const auto text = [&device](const char *utf8, int pixelSize, std::vector<QPointF> starts) {
            rtl::TFont font;
            font.SetName(rtl::FromUtf8("\xE5\xAE\x8B\xE4\xBD\x93"));  // the template's font
            font.SetHeight(-pixelSize);
            const QFont qfont(rtl::ToQFont(font), &device);
            // Texts of one face and colour go out as one run: each start gets the same glyphs.
            QTextLayout layout(QString::fromUtf8(utf8), qfont, &device);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QGlyphRun shaped = layout.glyphRuns().front();
            QList<quint32> glyphs;
            QList<QPointF> positions;
            for (const QPointF &start : starts) {
                glyphs += shaped.glyphIndexes();
                for (const QPointF &at : shaped.positions()) positions.append(start + at);
            }
            QGlyphRun run;
            run.setRawFont(shaped.rawFont());
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            return run;
        };
        std::vector<QPointF> digits;
        for (int x : {530, 766, 1001, 1237, 1473, 1715}) digits.emplace_back(x, 280);
        postcode_ = text("1", 133, digits);
        stamp_ = text("\xE8\xB4\xB4\xE9\x82\xAE\xE7\xA5\xA8\xE5\xA4\x84", 75, {{4544, 500}});
        address_ = text(
            "\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82\xE6\xB5\xB7\xE6\xB7\x80\xE5\x8C\xBA"
            "\xE4\xB8\xAD\xE5\x85\xB3\xE6\x9D\x91\xE5\xA4\xA7\xE8\xA1\x97 123 \xE5\x8F\xB7",
            100, {{487, 900}});
        name_ = text(
            "\xE5\xBC\xA0\xE4\xB8\x89 12 \xE5\x85\x88\xE7\x94\x9F\xEF\xBC\x88\xE6\x94\xB6"
            "\xEF\xBC\x89",
            167, {{1885, 1280}});
        sender_ = text("100080 100080 100080", 83, {{4115, 1900}, {4488, 2064}});
        senderLabel_ = text("\xE9\x82\xAE\xE6\x94\xBF\xE7\xBC\x96\xE7\xA0\x81", 67, {{4003, 2350}});
        std::vector<QPointF> small;
        for (int x : {4329, 4453, 4584, 4715, 4846, 4977}) small.emplace_back(x, 2340);
        senderPostcode_ = text("0", 83, small);
    }

    void Paint(QPainter &painter) const {
        const QPen red(QBrush(Qt::red), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const QPen grey(QBrush(QColor(128, 128, 128)), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(red);
        painter.setBrush(Qt::NoBrush);
        for (int x : {471, 707, 943, 1178, 1414, 1656}) painter.drawRect(QRectF(x, 236, 190, 235));
        painter.drawRect(QRectF(4438, 236, 517, 615));
        painter.drawGlyphRun(QPointF(0, 0), postcode_);
        painter.drawGlyphRun(QPointF(0, 0), stamp_);
        painter.setPen(grey);
        painter.drawLine(QPointF(471, 1531), QPointF(4719, 1531));
        painter.setPen(red);
        painter.drawRect(QRectF(4300, 2317, 105, 144));
        painter.setPen(QColor(Qt::black));
        for (const QGlyphRun *run : {&address_, &name_, &sender_, &senderLabel_})
            painter.drawGlyphRun(QPointF(0, 0), *run);
        painter.setPen(red);
        for (int x : {4425, 4556, 4686, 4817, 4948}) painter.drawRect(QRectF(x, 2317, 104, 144));
        painter.drawGlyphRun(QPointF(0, 0), senderPostcode_);
    }

private:
    QGlyphRun postcode_, stamp_, address_, name_, sender_, senderLabel_, senderPostcode_;
};

void BM_EnvelopeWriterFloor(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    vlbench::EnsureApplication<QGuiApplication>();
    // The heap settings a print job chooses, so the writer's page buffers stay where they were.
    rtl::ChooseHeapSettings();
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("floor.pdf");
    const QPageLayout dl(QPageSize(QSizeF(220, 110), QPageSize::Millimeter), QPageLayout::Portrait,
                         QMarginsF());
    std::unique_ptr<EnvelopePainting> painting;
    TimeSteps(state, records, [&] {
        QPdfWriter writer(file);
        writer.setResolution(600);
        writer.setPageLayout(dl);
        if (!painting) painting = std::make_unique<EnvelopePainting>(writer);
        QPainter painter(&writer);
        for (int i = 0; i < records; ++i) {
            if (i > 0) writer.newPage();
            painter.save();
            painting->Paint(painter);
            painter.restore();
        }
        return painter.end();
    });
}
BENCHMARK(BM_EnvelopeWriterFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EnvelopePrintPdf(benchmark::State &state) {
    const int records = static_cast<int>(state.range(0));
    SpeedRun run;
    if (!run.MakeEnvelopes(records)) state.SkipWithError("cannot write the SQLite table");
    if (!run.Prepare()) state.SkipWithError("PrepareReport returned false");
    TimeSteps(state, records, [&run] { return run.Print(); });
}
BENCHMARK(BM_EnvelopePrintPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
