#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "bench/support/designer_bench_report.h"
#include "designer/base/designer_dialogs.h"
#include "designer/window/designer_component.h"
#include "designer/window/designer_form.h"
#include "engine/globals.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"

// The designer window on one page of 10,000 and 40,000 objects, as a user meets it: File >
// Open of the template, Select all, Paste of all of them (copied before), and Undo of that
// paste, each with the repaint the window does. The page holds bands and, on a grid inside
// them, text objects and lines; most of them lie below the visible part. Each figure
// should grow with the number of objects, not with its square: at 40,000 at most 4.5 times
// the figure at 10,000. Open and paste run one untimed round first: at 40,000 the bench runs
// a single round, and one that takes its memory fresh from the system would compare the
// system's page faults with the warm rounds of 10,000.
namespace {

constexpr int kBands = 20;
constexpr int kPerRow = 7;
constexpr int kRowHeight_px = 24;

// Bands one above the other, each as tall as its rows of text objects and lines, seven to a
// row, so that no object overlaps another.
void FillTallBandedGrid(vl::TvlPage &page, int objects) {
    const int perBand = (objects - kBands) / kBands;
    const int bandHeight = (perBand + kPerRow - 1) / kPerRow * kRowHeight_px + 20;
    for (int b = 0; b < kBands; ++b) {
        auto band = vl::NewReportObject(vl::otBand, "");
        static_cast<vl::TvlBandView &>(*band).SetBandType(vl::btMasterData);
        band->Name = "Band" + std::to_string(b + 1);
        band->SetBounds(0, b * bandHeight, 700, bandHeight);
        page.Add(std::move(band));
        for (int i = 0; i < perBand; ++i)
            vlbench::AddTextOrLine(page, i % 2 == 0, b * perBand + i + 1, 10 + (i % kPerRow) * 100,
                                   b * bandHeight + 10 + (i / kPerRow) * kRowHeight_px);
    }
}

class BigPageWindow {
public:
    explicit BigPageWindow(int objects) {
        FillTallBandedGrid(session_.Page(), objects);
        fileName_ = QDir(folder_.path()).filePath("big.vlf").toStdString();
        vl::MasterReport->SaveToFile(fileName_);
        vl::MasterReport->Pages().Clear();
        vl::MasterReport->Pages().Add();
        savedDialogs_ = vl::DesignerDialogs();
        vl::DesignerDialogs().OpenFile = [this](QWidget *, vl::TvlFileDialogRequest &) { return fileName_; };
        form_ = std::make_unique<vl::TvlDesignerForm>(vl::MasterReport, true);
        form_->resize(1000, 800);
        form_->show();
        QApplication::processEvents();
    }
    ~BigPageWindow() {
        form_->SetModified(false);
        form_.reset();
        vl::DesignerDialogs() = savedDialogs_;
    }
    BigPageWindow(const BigPageWindow &) = delete;
    BigPageWindow &operator=(const BigPageWindow &) = delete;

    vl::TvlDesignerForm &Form() { return *form_; }
    // Runs a command of the window and the repaint it asked for.
    template <class Command>
    void Run(Command command) {
        (form_.get()->*command)();
        QApplication::processEvents();
    }
    int Objects() const { return form_->CurPage() != nullptr ? form_->CurPage()->Count() : 0; }

private:
    vlbench::DesignerBenchReport session_;
    vl::TvlDesigner component_;
    QTemporaryDir folder_;
    std::string fileName_;
    vl::TvlDesignerDialogs savedDialogs_;
    std::unique_ptr<vl::TvlDesignerForm> form_;
};

void BM_OpenBigPage(benchmark::State &state) {
    BigPageWindow window(static_cast<int>(state.range(0)));
    window.Run(&vl::TvlDesignerForm::FileBtn2Click);
    for (auto _ : state) {
        window.Run(&vl::TvlDesignerForm::FileBtn2Click);
        if (window.Objects() != state.range(0)) state.SkipWithError("the template was not opened whole");
    }
    state.counters["objects"] = window.Objects();
}
BENCHMARK(BM_OpenBigPage)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_SelectAllOnBigPage(benchmark::State &state) {
    BigPageWindow window(static_cast<int>(state.range(0)));
    window.Run(&vl::TvlDesignerForm::FileBtn2Click);
    for (auto _ : state) {
        window.Run(&vl::TvlDesignerForm::SelAllBClick);
        state.PauseTiming();
        window.Form().SelectionChanged();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["objects"] = window.Objects();
}
BENCHMARK(BM_SelectAllOnBigPage)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Every object copied and pasted once more: every pasted name is in use and is made unique.
// Undo takes the paste back, so each round starts from the same page.
void BM_PasteAllOnBigPage(benchmark::State &state) {
    BigPageWindow window(static_cast<int>(state.range(0)));
    window.Run(&vl::TvlDesignerForm::FileBtn2Click);
    window.Run(&vl::TvlDesignerForm::SelAllBClick);
    window.Run(&vl::TvlDesignerForm::CopyBClick);
    window.Run(&vl::TvlDesignerForm::PstBClick);
    window.Run(&vl::TvlDesignerForm::UndoBClick);
    for (auto _ : state) {
        window.Run(&vl::TvlDesignerForm::PstBClick);
        state.PauseTiming();
        if (window.Objects() != 2 * state.range(0)) state.SkipWithError("not everything was pasted");
        window.Run(&vl::TvlDesignerForm::UndoBClick);
        state.ResumeTiming();
    }
    state.counters["objects"] = window.Objects();
}
BENCHMARK(BM_PasteAllOnBigPage)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_UndoPasteOfAllOnBigPage(benchmark::State &state) {
    BigPageWindow window(static_cast<int>(state.range(0)));
    window.Run(&vl::TvlDesignerForm::FileBtn2Click);
    window.Run(&vl::TvlDesignerForm::SelAllBClick);
    window.Run(&vl::TvlDesignerForm::CopyBClick);
    for (auto _ : state) {
        state.PauseTiming();
        window.Run(&vl::TvlDesignerForm::PstBClick);
        state.ResumeTiming();
        window.Run(&vl::TvlDesignerForm::UndoBClick);
        if (window.Objects() != state.range(0)) state.SkipWithError("the paste was not taken back");
    }
    state.counters["objects"] = window.Objects();
}
BENCHMARK(BM_UndoPasteOfAllOnBigPage)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
