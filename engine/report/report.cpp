/*
 * Builds the report with its page list, prepared pages and dictionary, and tears them down in
 * reverse. Teardown also detaches the report from the preview panel, its dataset, and the global
 * MasterReport and CurrentReport pointers. The dataset link is kept in both directions through
 * free notifications, so either side can be freed first. Printer selection goes through the global
 * printer and records the name every time. LinkReportModel lets views and pages check names for
 * clashes against MasterReport.
 */
#include "engine/report/report.h"

#include <QCoreApplication>

#include "engine/data/dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/page/page_links.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printing/preview_panel_links.h"
#include "engine/progress/password_form.h"
#include "engine/report/pages.h"
#include "engine/view/view_links.h"
#include "platform/rtl_datetime.h"
#include "platform/strings.h"

namespace vl {

TvlReportLinks ReportLinks;
std::string ApplicationHelpFile;

namespace {

constexpr int kUntitledTextId = 55209;

}  // namespace

TvlReport::TvlReport(rtl::TComponent *owner)
    : rtl::TComponent(owner),
      pages_(std::make_unique<TvlPages>(*this)),
      emfPages_(std::make_unique<TvlEMFPages>(this)),
      dictionary_(std::make_unique<TvlDataDictionary>()) {
    // Owner() is evaluated on each call, so the dictionary sees whatever owner the report has at
    // that moment.
    dictionary_->OnGetHome = [this]() -> const rtl::TComponent * { return Owner(); };
    TemplateFileName = LoadResourceText(kUntitledTextId);
    ResetReportInfo();
}

TvlReport::~TvlReport() {
    // The preview panel hears of the report first, while its pages and prepared pages still exist.
    if (PreviewPanelLinks.ReportDestroyed) PreviewPanelLinks.ReportDestroyed(*this);
    dictionary_.reset();
    emfPages_.reset();
    pages_.reset();
    // Unregistering stops the dataset from notifying a report that no longer exists.
    if (dataset_) dataset_->RemoveFreeNotification(this);
    if (MasterReport == this) MasterReport = nullptr;
    if (CurrentReport == this) CurrentReport = nullptr;
}

void TvlReport::SetDataset(TvlDataset *dataset) {
    if (dataset_ == dataset) return;
    if (dataset_) dataset_->RemoveFreeNotification(this);
    dataset_ = dataset;
    if (dataset_) dataset_->FreeNotification(this);
}

void TvlReport::PreviewDestroyed(TvlPreview *preview) {
    if (Preview == preview) Preview = nullptr;
}

void TvlReport::Notification(rtl::TComponent *component, rtl::TOperation operation) {
    rtl::TComponent::Notification(component, operation);
    // A dataset that is being removed is only forgotten, not unregistered.
    if (operation == rtl::TOperation::Remove && component == dataset_) dataset_ = nullptr;
}

void TvlReport::ResetReportInfo() {
    WipeText(ReportInfo.Password);
    ReportInfo = TvlReportInfo();
    ReportInfo.CreateDate = rtl::Now();
    ReportInfo.LastChange = ReportInfo.CreateDate;
}

void TvlReport::Clear() {
    pages_->Clear();
    dictionary_->Clear();
    TwoPass = 0;
    // Saved across the reset, which would otherwise put back kGeneratorVersion.
    const uint8_t generatorVersion = ReportInfo.GeneratorVersion;
    ResetReportInfo();
    ReportInfo.GeneratorVersion = generatorVersion;
}

TvlObject *TvlReport::FindObject(const std::string &name) const {
    for (int i = 0; i < pages_->Count(); ++i)
        if (TvlView *view = pages_->Page(i)->FindObject(name)) return view;
    return nullptr;
}

void TvlReport::SelectPrinterByName(const std::string &name) {
    // With UseDefaultPrinter set or no global printer, only PrinterName changes. Names compare
    // without regard to case, and the first match wins.
    if (!UseDefaultPrinter && GlobalPrinter) {
        const auto &names = GlobalPrinter->PrinterNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (rtl::AnsiCompareText(names[i], name) == 0) {
                GlobalPrinter->SelectPrinter(static_cast<int>(i));
                break;
            }
        }
    }
    PrinterName = name;
}

void TvlReport::SelectTemplatePrinter(const std::string &name, bool fromOutside) {
    if (!UseDefaultPrinter || !fromOutside || !GlobalPrinter) {
        SelectPrinterByName(name);
        return;
    }
    // The printer is one for the whole program: without this, a template stored for the
    // default printer would print on whatever printer the template read before it named.
    GlobalPrinter->SelectDefaultPrinter();
    PrinterName = name;
}

void TvlReport::LoadPrepared(const std::string &fileName) {
    emfPages_->LoadFromFile(fileName);
    PagesRebuildable = false;
}

void TvlReport::SavePrepared(const std::string &fileName) {
    emfPages_->SaveToFile(fileName);
}

void LinkReportModel() {
    ViewLinks.ObjectNameInUse = [](const std::string &name) {
        // Without a MasterReport there is nothing to clash with, so every name counts as free.
        return MasterReport && MasterReport->FindObject(name) != nullptr;
    };
    PageLinks.PageNameInUse = [](const std::string &name) {
        if (!MasterReport) return false;
        const TvlPages &pages = MasterReport->Pages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Page(i)->Name == name) return true;
        return false;
    };
}

}  // namespace vl
