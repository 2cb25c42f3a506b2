#include "engine/printing/print_job.h"

#include <exception>

#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printer/global_printer.h"
#include "engine/printing/page_list.h"
#include "engine/printing/preview_panel_links.h"
#include "engine/progress/progress_form.h"
#include "engine/report/report.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/heap_pages.h"
#include "platform/rtl_number.h"

namespace vl {

namespace {

constexpr int kPreparingReportText = 55203;
constexpr int kPrintingPageText = 55208;
constexpr int kUntitledText = 55209;
constexpr int kInvalidPrinterText = 55210;

int RoundToInt(double value) {
    return static_cast<int>(rtl::Round(value));
}

// Where a page goes on the printer, in device pixels with the origin at the printable area:
// the whole sheet for a page laid out on the paper, else the printable area inside the
// page's margins (the margins are layout units of the printable area).
rtl::TRect PrinterRect(const PreparedPageRec &page) {
    const PageInfo &info = page.Info;
    if (page.UseMargins)
        return {-info.deviceOffsetX_px, -info.deviceOffsetY_px,
                info.devicePaperWidth_px - info.deviceOffsetX_px,
                info.devicePaperHeight_px - info.deviceOffsetY_px};
    const double kx = info.printableWidth_units > 0
                          ? static_cast<double>(info.devicePrintableWidth_px) / info.printableWidth_units
                          : 0.0;
    const double ky = info.printableHeight_units > 0
                          ? static_cast<double>(info.devicePrintableHeight_px) / info.printableHeight_units
                          : 0.0;
    return {RoundToInt(page.LeftMargin_units * kx), RoundToInt(page.TopMargin_units * ky),
            info.devicePrintableWidth_px - RoundToInt(page.RightMargin_units * kx),
            info.devicePrintableHeight_px - RoundToInt(page.BottomMargin_units * ky)};
}

bool PrintsUnderParity(int pageNo, int parity) {
    switch (parity) {
        case ppAllPages:
            return true;
        case ppOddPages:
            return pageNo % 2 == 1;
        case ppEvenPages:
            return pageNo % 2 == 0;
        default:
            return false;
    }
}

// One run of the print job over the report's pages. A job is begun only when its first
// page is about to be printed, so a selection without pages, or pages on another paper
// than the one before them, never send an empty job (a blank sheet on some printers).
class TvlPrintJob {
public:
    TvlPrintJob(TvlReport &report, rtl::PrinterSystem &printer, int deviceCopies)
        : report_(report), printer_(printer), deviceCopies_(deviceCopies) {
        title_ = report.Title.empty() ? LoadResourceText(kUntitledText) : report.Title;
        printer_.BeginPrint();
    }

    ~TvlPrintJob() {
        // A job left open by an error is thrown away, never half-printed.
        if (printer_.Printing()) printer_.Abort();
        printer_.EndPrint();
    }

    void PrintPage(int index) {
        TvlEMFPages &pages = report_.EMFPages();
        PreparedPageRec &page = pages.PageRec(index);
        if (!jobOpen_) {
            SetPaper(page);
            BeginJob();
        } else if (!GlobalPrinter->SamePaper(page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10,
                                             page.PaperBin, page.Orientation)) {
            // The paper is part of the job's device settings: another paper needs a new job.
            printer_.EndDoc();
            jobOpen_ = false;
            SetPaper(page);
            BeginJob();
        } else {
            printer_.NewPage();
        }
        GlobalPrinter->FillPageInfo(page.Info);
        QPainter *painter = printer_.Canvas();
        if (painter == nullptr)
            throw rtl::EPrinter("The printer gave no canvas for page " + std::to_string(index + 1));
        // The page's canvas keeps the painter's state from one object to the next; the
        // painter gets its own state back after the page, also when drawing fails.
        painter->save();
        struct RestorePainter {
            QPainter &painter;
            ~RestorePainter() { painter.restore(); }
        } restore{*painter};
        rtl::TPainterCanvas canvas(*painter, printer_.Metrics().dpiX, rtl::TPainterCanvas::PrintJobPage{});
        page.Visible = true;
        pages.Draw(index, canvas, PrinterRect(page), true);
        // Drawn again while not visible, the page gives its rebuilt objects back.
        page.Visible = false;
        pages.Draw(index, canvas, rtl::TRect{});
        report_.ShowProgressText(index + 1);
    }

    void Abort() {
        if (jobOpen_) printer_.Abort();
        jobOpen_ = false;
    }

    void Finish() {
        if (jobOpen_) printer_.EndDoc();
        jobOpen_ = false;
    }

private:
    void SetPaper(const PreparedPageRec &page) {
        GlobalPrinter->SetPaper(page.PaperSize, page.PaperWidth_mm10, page.PaperHeight_mm10, page.PaperBin,
                                page.Orientation, true);
    }

    // Setting the paper resets the device's copy count to 1, so every job asks for its
    // copies again: a job after a change of paper prints as many copies as the first.
    void BeginJob() {
        if (std::optional<rtl::DeviceMode> mode = printer_.GetDeviceMode()) {
            if (mode->copies != deviceCopies_) {
                mode->copies = static_cast<int16_t>(deviceCopies_);
                printer_.SetDeviceMode(*mode);
            }
        }
        printer_.SetTitle(title_);
        printer_.BeginDoc();
        jobOpen_ = true;
    }

    TvlReport &report_;
    rtl::PrinterSystem &printer_;
    int deviceCopies_;
    std::string title_;
    bool jobOpen_ = false;
};

// Clears a report event for the scope and puts it back at the end, also on errors.
template <typename Event>
class TvlEventPause {
public:
    explicit TvlEventPause(Event &event) : event_(event), saved_(std::move(event)) { event_ = nullptr; }
    ~TvlEventPause() { event_ = std::move(saved_); }
    TvlEventPause(const TvlEventPause &) = delete;
    TvlEventPause &operator=(const TvlEventPause &) = delete;

private:
    Event &event_;
    Event saved_;
};

}  // namespace

bool PrintPreparedJob(TvlReport &report) {
    TvlEMFPages &pages = report.EMFPages();
    if (pages.Count() == 0) return false;
    if (GlobalPrinter == nullptr || GlobalPrinter->Printer() == nullptr || GlobalPrinter->IsVirtual())
        throw rtl::EPrinter(LoadResourceText(kInvalidPrinterText));
    // The print dialog may have chosen another printer of the platform.
    GlobalPrinter->AttachPrinter(GlobalPrinter->Printer());
    if (GlobalPrinter->IsVirtual()) throw rtl::EPrinter(LoadResourceText(kInvalidPrinterText));
    rtl::PrinterSystem &printer = *GlobalPrinter->Printer();

    const TvlPageSelection selection = ParsePageList(report.PrintPageList, pages.Count());
    const int copies = report.PrintCopies > 0 ? report.PrintCopies : 1;
    const bool collate = report.PrintCollate;
    if (report.OnPrintReport) report.OnPrintReport();

    // A job printed without a preparation before it in this process keeps the writer's page
    // buffers from one page to the next all the same.
    rtl::ChooseHeapSettings();
    // Collated, the pages go through the printer once per copy; otherwise once, with the
    // printer making the copies of each page.
    TvlPrintJob job(report, printer, collate ? 1 : copies);
    const int rounds = collate ? copies : 1;
    bool printed = false;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < pages.Count(); ++i) {
            if (!selection.Contains(i + 1) || !PrintsUnderParity(i + 1, report.PrintParity)) continue;
            job.PrintPage(i);
            printed = true;
            if (report.StopRequested) {
                job.Abort();
                return false;
            }
        }
    }
    job.Finish();
    return printed;
}

bool PrintPreparedPages(TvlReport &report, const TvlPrintRequest &request) {
    TvlRunScope run;
    MasterReport = CurrentReport = &report;
    report.StopRequested = false;
    report.PrintPageList = request.PageList;
    report.PrintCopies = request.Copies;
    report.PrintCollate = request.Collate;
    report.PrintParity = request.Parity;
    TvlPanelPagesBorrow borrow(report);

    if (report.OnProgress || !report.ShowProgress || ProgressForm == nullptr) {
        TvlEventPause<TvlMouseOverObjectEvent> pause(report.OnMouseOverObject);
        return PrintPreparedJob(report);
    }
    std::string caption = LoadResourceText(kPreparingReportText);
    if (!report.Title.empty()) caption += " - " + report.Title;
    ProgressForm->SetCaption(caption);
    ProgressForm->StageText = LoadResourceText(kPrintingPageText);
    ProgressForm->SetLabel1(ProgressForm->StageText);
    bool printed = false;
    ProgressForm->OnWork = [&report, &printed](TvlProgressForm &form) {
        printed = PrintPreparedJob(report);
        form.SetModalResult(kProgressDone);
    };
    try {
        ProgressForm->Show(&report, report.StopRequested);
    } catch (...) {
        ProgressForm->OnWork = nullptr;
        throw;
    }
    ProgressForm->OnWork = nullptr;
    return printed && !report.StopRequested;
}

}  // namespace vl
