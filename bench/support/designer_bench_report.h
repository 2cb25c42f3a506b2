#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "bench/support/bench_application.h"
#include "designer/window/install_designer.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/objects/band_types.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"

// What the designer's benchmarks share: the engine over a fake printer with settings in memory,
// the designer installed, and a report made the MasterReport with one empty page.
namespace vlbench {

class DesignerBenchReport {
public:
    DesignerBenchReport() {
        EnsureApplication<QApplication>();
        rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartEngine(&printers_);
        vl::InstallDesigner();
        report_ = std::make_unique<vl::TvlReport>();
        vl::MasterReport = report_.get();
        page_ = report_->Pages().Add();
    }
    ~DesignerBenchReport() {
        report_.reset();
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::UninstallDesigner();
        vl::StopEngine();
        rtl::SetSettingsOpener({});
    }
    DesignerBenchReport(const DesignerBenchReport &) = delete;
    DesignerBenchReport &operator=(const DesignerBenchReport &) = delete;

    vl::TvlPage &Page() { return *page_; }

private:
    rtl::FakePrinterSystem printers_;
    std::unique_ptr<vl::TvlReport> report_;
    vl::TvlPage *page_ = nullptr;
};

// One text object "[Customer.Name] text" or, for a line, a horizontal line in the middle of its
// row, 90 pixels wide at (x, y).
inline void AddTextOrLine(vl::TvlPage &page, bool text, int number, int x, int y) {
    auto view = vl::NewReportObject(text ? vl::otText : vl::otLine, "");
    view->Name = (text ? "Memo" : "Line") + std::to_string(number);
    if (text) {
        view->SetBounds(x, y, 90, 20);
        view->Memo.Add("[Customer.Name] text");
    } else {
        view->SetBounds(x, y + 10, 90, 0);
    }
    page.Add(std::move(view));
}

// `objects` objects on a grid without overlap: `bands` master data bands 200 pixels high, and
// inside each, seven to a row, text objects and lines in turn.
inline void FillBandedGrid(vl::TvlPage &page, int objects, int bands) {
    const int perBand = (objects - bands) / bands;
    for (int b = 0; b < bands; ++b) {
        auto band = vl::NewReportObject(vl::otBand, "");
        static_cast<vl::TvlBandView &>(*band).SetBandType(vl::btMasterData);
        band->Name = "Band" + std::to_string(b + 1);
        band->SetBounds(0, b * 200, 700, 200);
        page.Add(std::move(band));
        for (int i = 0; i < perBand; ++i)
            AddTextOrLine(page, i % 2 == 0, b * perBand + i + 1, 10 + (i % 7) * 100, b * 200 + 10 + (i / 7) * 24);
    }
}

}  // namespace vlbench
