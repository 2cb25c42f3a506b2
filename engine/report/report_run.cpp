#include "engine/data/dataset.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/prepare/report_pass.h"
#include "engine/prepare/run_state.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/progress/progress_form.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "platform/exceptions.h"
#include "platform/rtl_number.h"

// Progress reporting of the report's long work and one preparation pass over the template:
// dialog pages first, then the report pages, once or once per record of the report's dataset.
namespace vl {

namespace {

constexpr int kFromTextId = 55199;

// DoneReport on every page at the end of a pass, also when the pass failed.
class PagesDoneAtEnd {
public:
    explicit PagesDoneAtEnd(TvlReport &report) : report_(report) {}
    ~PagesDoneAtEnd() {
        DoneReportPages(report_);
        TvlPages &pages = report_.Pages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Page(i)->PageType == ptDialog) pages.Page(i)->DoneReport();
    }
    PagesDoneAtEnd(const PagesDoneAtEnd &) = delete;
    PagesDoneAtEnd &operator=(const PagesDoneAtEnd &) = delete;

private:
    TvlReport &report_;
};

}  // namespace

void TvlReport::ShowProgressText(int n) {
    if (OnProgress) {
        OnProgress(n);
        return;
    }
    if (!ShowProgress || !ProgressForm) return;
    std::string text = ProgressForm->StageText + "  " + rtl::IntToStr(n);
    const bool finalPassOfTwo = CurrentReport && CurrentReport->TwoPass != 0 && CurrentReport->IsFinalPass;
    if (finalPassOfTwo || ActiveFilter)
        text += " " + LoadResourceText(kFromTextId) + " " + rtl::IntToStr(TotalPages);
    ProgressForm->SetLabel1(text);
    ProgressForm->ProcessMessages();
}

void TvlReport::BuildPass() {
    if (ProgressForm) ProgressForm->ProcessMessages();
    PagesRebuildable = true;
    DocumentMode = dmPrinting;
    MasterReport = this;
    dictionary_->ClearCache();
    PointParserAtRunReport();
    ErrorFlag = false;

    const bool multiple = dataset_ && ReportType == rtMultiple;
    const bool finalPassOfTwo = IsFinalPass && TwoPass != 0;
    if (!finalPassOfTwo) DialogCancelled = false;
    try {
        PagesDoneAtEnd done(*this);
        try {
            if (multiple) {
                dataset_->Start();
                dataset_->First();
            }
            for (int i = 0; i < pages_->Count() && !DialogCancelled; ++i)
                if (pages_->Page(i)->PageType == ptDialog) pages_->Page(i)->InitReport(finalPassOfTwo);
            if (!DialogCancelled) {
                InitReportPages(*this, finalPassOfTwo);
                do {
                    ShowProgressText(PageCounter + 1);
                    FormReportPages(*this);
                    ShowProgressText(PageCounter);
                    if (multiple) dataset_->Next();
                } while (!StopRequested && multiple && !dataset_->Eof());
            }
        } catch (const std::exception &error) {
            // Set-up and data sources fail outside the places that report their own errors; the
            // run ends with the same message.
            ShowCalcError(error);
        }
    } catch (...) {
        // An error of no standard kind (a host's event may raise anything) goes on to the
        // caller; the report's data source is let go first, as after any other error.
        if (multiple) StepWhileErrorPending([this] { dataset_->Finish(); });
        throw;
    }
    if (multiple) dataset_->Finish();
}

}  // namespace vl
