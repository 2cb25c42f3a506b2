#include "engine/designer_interface.h"
#include "engine/dictionary/data_dictionary.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/prepare/report_pass.h"
#include "engine/prepare/run_state.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printing/preview_panel_links.h"
#include "engine/progress/progress_form.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/report_values.h"
#include "engine/report/template_copy.h"
#include "platform/data/fetch_stop.h"
#include "platform/exceptions.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl_datetime.h"

// The preparation run around the passes: what it sets up and restores, the passes inside or
// outside the progress window, what it returns, and showing the result.
namespace vl {

namespace {

constexpr int kPreparingTextId = 55203;
constexpr int kFirstPassTextId = 55204;
constexpr int kProcessingPageTextId = 55205;

// The run's state is global (page counter, current page and band, the parser's callbacks), so
// only one run may be under way; a second one started from inside it is refused.
bool runUnderWay = false;

class RunUnderWay {
public:
    explicit RunUnderWay(const TvlReport &report) {
        if (runUnderWay)
            throw rtl::EInvalidOperation("Report \"" + report.Name() +
                                         "\" cannot be prepared while a preparation is running");
        runUnderWay = true;
    }
    ~RunUnderWay() { runUnderWay = false; }
    RunUnderWay(const RunUnderWay &) = delete;
    RunUnderWay &operator=(const RunUnderWay &) = delete;
};

// Objects aligned in their band are drawn once off screen, which places them.
void AlignObjects(TvlPages &pages) {
    rtl::TCanvas &canvas = MeasureBitmap().Canvas();
    for (int i = 0; i < pages.Count(); ++i) {
        TvlPage &page = *pages.Page(i);
        for (const auto &view : page.Objects) {
            if (view->BandAlign == baNone) continue;
            CurrentPage = &page;
            view->Draw(canvas);
        }
    }
}

}  // namespace

bool TvlReport::PrepareReport() {
    RunUnderWay guard(*this);
    // The caller finds the run state as it left it, also after an error.
    TvlRunScope run(dmPrinting);
    dictionary_->OnGetBandDataSet = [] { return BandDataSet(); };
    SelectPrinterByName(PrinterName);
    ReportDate = rtl::Date();
    ReportTime = rtl::Time();
    AlignObjects(*pages_);
    CurrentPage = nullptr;
    CurrentBand = nullptr;
    CurrentReport = MasterReport = this;
    TwoPassAtStart = TwoPass != 0;
    PointParserAtRunReport();
    ErrorFlag = false;
    ErrorMessage.clear();

    bool result = false;
    // A designer around the run keeps its page: the same place in the template read back.
    const int designerPage = ActiveDesigner ? pages_->IndexOf(ActiveDesigner->CurPage()) : -1;
    TvlTemplateCopy kept(*this);
    // A data source that reads long (rows without end, a row that takes long) asks here: the
    // progress window's events get through, so its Cancel reaches the read, and the run's
    // stop flag answers.
    rtl::TFetchStopScope readsStop([] {
        if (ProgressForm && ProgressForm->Running()) ProgressForm->ProcessMessages();
        return RunStopRequested();
    });
    const auto readTemplateBack = [&] {
        CurrentView = nullptr;
        CurrentPage = nullptr;
        kept.Restore();
        // Its objects are new ones now: the designer shows its page anew.
        if (ActiveDesigner && designerPage >= 0 && designerPage < pages_->Count())
            ActiveDesigner->ShowPage(designerPage);
    };
    try {
        if (OnBeginDoc) OnBeginDoc();
        result = RunPasses();
        if (OnEndDoc) OnEndDoc();
    } catch (const std::exception &error) {
        ShowCalcError(error);
    } catch (...) {
        // A host's event may raise what is no standard exception. It goes on to the caller,
        // but the run ends as after any other error first: a template left in its run state
        // (texts taken out, objects moved, bands without their data source) would be saved,
        // previewed again and undone as it stands. Each step is taken even when one before
        // it failed.
        StepWhileErrorPending([this] { FreeRunBandsOfPages(*this); });
        StepWhileErrorPending(readTemplateBack);
        IsFinalPass = false;
        // Pages cut short by an error are no report.
        StepWhileErrorPending([this] { emfPages_->Clear(); });
        throw;
    }
    FreeRunBandsOfPages(*this);
    const bool errorFlag = ErrorFlag;
    const std::string errorMessage = ErrorMessage;
    ErrorFlag = false;
    ErrorMessage.clear();
    readTemplateBack();
    IsFinalPass = false;
    if (DialogCancelled) result = false;
    if (errorFlag) {
        // Also without the progress window: pages cut short by an error are no report.
        result = false;
        ShowErrorBox(errorMessage);
        emfPages_->Clear();
    } else if (DialogCancelled) {
        emfPages_->Clear();
    }
    FirstPassMode = false;
    CurrentBand = nullptr;
    return result;
}

bool TvlReport::RunPasses() {
    StopRequested = false;
    AppendToPrevPage = false;
    FirstPassMode = false;
    IsFinalPass = true;
    PageCounter = 0;
    emfPages_->Clear();
    std::string caption = LoadResourceText(kPreparingTextId);
    if (!Title.empty()) caption += " - " + Title;
    const bool direct = OnProgress || !ShowProgress || !ProgressForm;
    const auto startWindow = [&](int stageTextId) {
        ProgressForm->SetCaption(caption);
        ProgressForm->StageText = LoadResourceText(stageTextId);
        ProgressForm->SetLabel1(ProgressForm->StageText + "  1");
        ProgressForm->OnWork = [this](TvlProgressForm &) { PrepareWork(); };
    };

    const auto showWindow = [this] {
        const int modalResult = ProgressForm->Show(this, StopRequested);
        ProgressForm->OnWork = nullptr;
        return modalResult != kProgressCancelled;
    };

    if (TwoPass != 0) {
        FirstPassMode = true;
        IsFinalPass = false;
        if (direct) {
            PrepareWork();
            return true;
        }
        startWindow(kFirstPassTextId);
        return showWindow();
    }
    if (direct) {
        TwoPass = TwoPassAtStart ? -1 : 0;
        // A single pass counts no pages beforehand: TOTALPAGES of an earlier run must not show.
        if (!TwoPassAtStart) TotalPages = 0;
        PrepareWork();
        return true;
    }
    startWindow(kProcessingPageTextId);
    if (TwoPassAtStart) {
        // The final pass runs inside the window the first pass opened.
        TwoPass = -1;
        PrepareWork();
        return true;
    }
    TotalPages = 0;
    return showWindow();
}

void TvlReport::PrepareWork() {
    BuildPass();
    if (IsFinalPass) {
        if (ProgressForm) ProgressForm->SetModalResult(StopRequested ? kProgressCancelled : kProgressDone);
        return;
    }
    TotalPages = emfPages_->Count();
    TwoPass = 0;
    if (StopRequested) {
        emfPages_->Clear();
        if (ProgressForm) ProgressForm->SetModalResult(kProgressCancelled);
    } else {
        RunPasses();
    }
    TwoPass = -1;
}

std::unique_ptr<TvlEMFPages> TvlReport::ExchangeEMFPages(std::unique_ptr<TvlEMFPages> pages) {
    if (!pages) pages = std::make_unique<TvlEMFPages>(this);
    std::swap(pages, emfPages_);
    return pages;
}

void TvlReport::PrepareAndPreview() {
    PrepareReport();
    ShowPreview();
}

void TvlReport::ShowPreview() {
    MasterReport = CurrentReport = this;
    DocumentMode = dmPrinting;
    CurrentBand = nullptr;
    if (emfPages_->Count() == 0) return;
    if (Preview && PreviewPanelLinks.Connect) {
        PreviewPanelLinks.Connect(*Preview, *this);
        return;
    }
    if (ReportLinks.ShowPreview) ReportLinks.ShowPreview(*this);
}

}  // namespace vl
