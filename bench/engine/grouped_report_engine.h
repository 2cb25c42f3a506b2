#pragma once

#include <QGuiApplication>

#include "bench/support/bench_application.h"
#include "engine/engine_startup.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/report/report.h"
#include "platform/component.h"
#include "platform/printing/fake_printer_system.h"
#include "tests/engine/support/sample_reports.h"

namespace vlbench {

// The engine over the virtual printer with the grouped report of `records` records (none: an
// empty report, to open prepared pages into); fields are read at the record of the master
// data band.
class GroupedReportEngine {
public:
    explicit GroupedReportEngine(int records) {
        EnsureApplication<QGuiApplication>();
        vl::StartEngine(&printers_);
        vl::RegisterStandardLibraries();
        report_ = new vl::TvlReport(&home_);
        report_->SetName("Bench");
        report_->Pages().Clear();
        report_->ShowProgress = false;
        if (records > 0) vl_samples::FillGroupedReport(*report_, records);
    }

    ~GroupedReportEngine() {
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::CurrentBand = nullptr;
        vl::CurrentView = nullptr;
        vl::UnregisterStandardLibraries();
        vl::StopEngine();
    }

    GroupedReportEngine(const GroupedReportEngine &) = delete;
    GroupedReportEngine &operator=(const GroupedReportEngine &) = delete;

    vl::TvlReport &Report() { return *report_; }

private:
    rtl::FakePrinterSystem printers_;
    rtl::TComponent home_;
    vl::TvlReport *report_;  // owned by home_
};

}  // namespace vlbench
