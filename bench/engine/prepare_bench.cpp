#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <string>

#include "engine/data/dataset.h"
#include "engine/engine_startup.h"
#include "engine/functions/function_library.h"
#include "engine/functions/standard_libraries.h"
#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/objects/band_view.h"
#include "engine/page/page.h"
#include "engine/parser/parser.h"
#include "engine/prepare/band.h"
#include "engine/prepare/band_setup.h"
#include "engine/prepare/report_pass.h"
#include "engine/prepare/run_access.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/registration.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/view/view_links.h"
#include "platform/printing/fake_printer_system.h"

namespace {

// Fonts need a GUI application; the benchmark main makes none. It is never deleted: at
// process exit Qt's own globals are gone before a static application would be destroyed.
void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "prepare_bench";
    static char *argv[] = {name, nullptr};
    if (QGuiApplication::instance()) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

void AddBand(vl::TvlPage &page, int type, const std::string &name, int y, int height,
             const std::string &source) {
    auto band = std::make_unique<vl::TvlBandView>();
    band->SetBandType(type);
    band->Name = name;
    band->SetBounds(0, y, 700, height);
    band->FormatText = source;
    page.Add(std::move(band));
}

void AddMemo(vl::TvlPage &page, int y, const std::string &text) {
    auto memo = std::make_unique<vl::TvlMemoView>();
    memo->SetBounds(20, y, 400, 18);
    memo->Memo.SetText(text);
    page.Add(std::move(memo));
}

// A list of `records` rows in groups of ten, with a page header, group footers and a grand
// total: about 45 rows to a page.
void BM_FormGroupedList(benchmark::State &state) {
    EnsureGuiApplication();
    rtl::FakePrinterSystem printers;
    vl::StartEngine(&printers);
    vl::RegisterStandardLibraries();
    vl::LinkBandEngine();
    {
        rtl::TComponent home;
        auto *report = new vl::TvlReport(&home);
        report->Pages().Clear();
        vl::MasterReport = vl::CurrentReport = report;
        vl::DocumentMode = vl::dmPrinting;
        vl::GlobalParser->OnGetValue = [](const std::string &name, rtl::Variant &value) {
            if (vl::GetPageRunValue(name, value)) return;
            const int record = vl::CurrentPage->Bands[vl::btMasterData]->DataSource->RecNo();
            if (name == "AMOUNT")
                value = record % 7;
            else if (name == "GROUP")
                value = record / 10;
            else if (name == "PAGE#")
                value = vl::PageCounter + 1;
        };
        vl::GlobalParser->FunctionCallback = [](const std::string &name, const rtl::Variant &p1,
                                                const rtl::Variant &p2, const rtl::Variant &p3,
                                                rtl::Variant &value) {
            for (int i = 0; i < vl::FunctionLibraries.Count(); ++i)
                if (vl::FunctionLibraries[i]->TryCall(name, p1, p2, p3, value)) return;
        };
        vl::ViewLinks.GetMemoValue = [](const std::string &expression) {
            return rtl::VarToStr(vl::GlobalParser->Evaluate(expression));
        };
        vl::TvlPage &page = *report->Pages().Add();
        AddBand(page, vl::btPageHeader, "PageHeader1", 0, 20, "");
        AddMemo(page, 0, "Page [PAGE#]");
        AddBand(page, vl::btGroupHeader, "GroupHeader1", 50, 20, "GROUP");
        AddMemo(page, 50, "Group [GROUP]");
        AddBand(page, vl::btMasterData, "MasterData1", 100, 20, std::to_string(state.range(0)));
        AddMemo(page, 100, "[LINE#]. [Amount]");
        AddBand(page, vl::btGroupFooter, "GroupFooter1", 150, 20, "");
        AddMemo(page, 150, "Sum [SUM([Amount])]");
        AddBand(page, vl::btMasterFooter, "MasterFooter1", 200, 20, "");
        AddMemo(page, 200, "Total [SUM([Amount])]");
        for (auto _ : state) {
            report->EMFPages().Clear();
            vl::PageCounter = 0;
            vl::InitReportPages(*report, false);
            vl::FormReportPages(*report);
            vl::DoneReportPages(*report);
            benchmark::DoNotOptimize(report->EMFPages().Count());
        }
        if (vl::ErrorFlag) state.SkipWithError(vl::ErrorMessage.c_str());
        state.counters["pages"] = report->EMFPages().Count();
        state.SetItemsProcessed(state.iterations() * state.range(0));
        vl::MasterReport = vl::CurrentReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::CurrentBand = nullptr;
        vl::CurrentView = nullptr;
    }
    vl::UnregisterStandardLibraries();
    vl::StopEngine();
}
BENCHMARK(BM_FormGroupedList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
