/*
 * Times three dictionary paths against one table of 1,000 string fields: expanding the dataset
 * node in the dictionary dialog, listing the fields in the DB fields window, and inserting 100
 * fields through the insert-fields dialog. DictionaryBench does the shared setup. It keeps
 * settings in memory and starts the engine and designer. It then registers a form with the screen
 * that holds a memory dataset Table1 and a report whose dictionary names Table1, and points
 * MasterReport at that report. Its destructor takes these down again, largely in reverse order.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTreeWidget>
#include <memory>

#include "bench/support/bench_application.h"
#include "designer/base/designer_dialogs.h"
#include "designer/dictionary/dict_form.h"
#include "designer/dictionary/dict_views.h"
#include "designer/dictionary/fields_window.h"
#include "designer/dictionary/insert_fields_form.h"
#include "designer/window/designer_form.h"
#include "designer/window/install_designer.h"
#include "engine/designer_interface.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/engine_startup.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/component.h"
#include "platform/data/mem_dataset.h"
#include "platform/printing/fake_printer_system.h"
#include "platform/settings.h"

namespace {

constexpr int kFieldCount = 1'000;
constexpr int kInsertedFields = 100;

// The engine and designer started over settings in memory, and a form on the screen holding a
// report and a table Table1 of 1,000 fields that the report's dictionary lists.
struct DictionaryBench {
    DictionaryBench() {
        vlbench::EnsureApplication<QApplication>();
        rtl::SetSettingsOpener([](const std::string &) { return std::make_unique<rtl::TMemorySettings>(); });
        vl::StartEngine(&printers);
        vl::InstallDesigner();
        form.SetName("Form1");
        rtl::Screen().RegisterForm(&form);
        auto *table = new rtl::TMemDataSet(&form);
        table->SetName("Table1");
        for (int i = 0; i < kFieldCount; ++i)
            table->AddField("FIELD" + std::to_string(i), rtl::TFieldType::ftString);
        report = new vl::TvlReport(&form);
        report->Pages().Clear();
        report->Pages().Add()->Name = "Page1";
        // Adds Table1 to the dictionary's field-alias list, so the dataset appears in the dialog
        // and windows below.
        report->Dictionary().FieldAliasList.SetValue("Table1", "");
        vl::MasterReport = report;
    }
    ~DictionaryBench() {
        rtl::Screen().UnregisterForm(&form);
        vl::MasterReport = nullptr;
        vl::CurrentPage = nullptr;
        vl::UninstallDesigner();
        vl::StopEngine();
        rtl::SetSettingsOpener({});
    }

    // Declared before the form, so it is destroyed after it.
    rtl::FakePrinterSystem printers;
    rtl::TComponent form;
    vl::TvlReport *report = nullptr;
};

// Expanding the dataset node of the field-alias tree lists its 1,000 fields.
void BM_ExpandDatasetOfThousandFields(benchmark::State &state) {
    DictionaryBench bench;
    {
        // The dialog lives in an inner block so it is gone before DictionaryBench's destructor
        // uninstalls the designer and stops the engine.
        vl::TvlDictForm dialog(*bench.report);
        for (auto _ : state) {
            state.PauseTiming();
            // Removing and re-adding the datasets rebuilds the tree outside the timing, so each
            // round expands a freshly built, collapsed node.
            dialog.RemoveAllDatasets();
            dialog.AddAllDatasets();
            // First child of the first top-level item, taken as the node of the one dataset the
            // dictionary lists.
            QTreeWidgetItem *node = dialog.FieldAliasesTree()->topLevelItem(0)->child(0);
            state.ResumeTiming();
            node->setExpanded(true);
            benchmark::DoNotOptimize(node->childCount());
        }
    }
}
BENCHMARK(BM_ExpandDatasetOfThousandFields)->Unit(benchmark::kMillisecond);

// The DB fields window lists the 1,000 fields of the chosen dataset.
void BM_ListThousandFieldsInFieldsWindow(benchmark::State &state) {
    DictionaryBench bench;
    {
        vl::TvlDesignerForm designer(vl::MasterReport, true);
        designer.ShowFieldsWindow(true);
        auto *window = dynamic_cast<vl::TvlInsFieldsForm *>(designer.FieldsWindow());
        for (auto _ : state) {
            // Each round repeats the click on the dataset list, which refills the fields list.
            window->DatasetsLBClick();
            benchmark::DoNotOptimize(window->FieldsLB()->count());
        }
        designer.ShowFieldsWindow(false);
    }
    // LastDataset is a global; clearing it gives the benches that follow an empty value.
    vl::LastDataset.clear();
}
BENCHMARK(BM_ListThousandFieldsInFieldsWindow)->Unit(benchmark::kMillisecond);

// The insert-fields tool with 100 fields, headers and bands, its repaint included.
void BM_InsertHundredDbFields(benchmark::State &state) {
    DictionaryBench bench;
    const vl::TvlDesignerDialogs saved = vl::DesignerDialogs();
    // The modal hook selects the first 100 fields and answers OK for the insert-fields dialog, and
    // cancels any other dialog; the saved hooks are put back afterwards.
    vl::DesignerDialogs().RunModal = [](QDialog &dialog) {
        auto *form = dynamic_cast<vl::TvlInsertFieldsForm *>(&dialog);
        if (form == nullptr) return vl::mrCancel;
        for (int i = 0; i < kInsertedFields; ++i) form->FieldsL()->item(i)->setSelected(true);
        return vl::mrOk;
    };
    {
        vl::TvlDesignerForm designer(vl::MasterReport, true);
        designer.ShowPage(0);
        vl::TvlPage &page = *bench.report->Pages().Page(0);
        for (auto _ : state) {
            state.PauseTiming();
            // The page is emptied outside the timing, so each insert starts from an empty page and
            // the count does not grow over the rounds.
            page.Clear();
            state.ResumeTiming();
            designer.InsertDbFields();
            benchmark::DoNotOptimize(page.Count());
        }
    }
    vl::DesignerDialogs() = saved;
}
BENCHMARK(BM_InsertHundredDbFields)->Unit(benchmark::kMillisecond);

}  // namespace
