#include "engine/prepared/prepared_pages.h"

#include <exception>
#include <utility>

#include "engine/globals.h"
#include "engine/memo/memo_flags.h"
#include "engine/memo/memo_view.h"
#include "engine/page/page.h"
#include "engine/report/object_factory.h"
#include "engine/report/report.h"
#include "engine/stream_helpers.h"
#include "engine/view/view.h"
#include "engine/view/view_stream.h"
#include "platform/exceptions.h"
#include "platform/graphics/bitmap.h"
#include "platform/heap_pages.h"

namespace vl {

std::function<void(const std::string &url)> OpenLinkHook;

namespace {

// A class name no add-in registered must not leave the run's error state behind: drawing a
// page is not a run, and the page reports the fault through its BuildError instead.
std::unique_ptr<TvlView> NewObjectKeepingErrorState(uint8_t typeCode, const std::string &className) {
    const bool errorFlag = ErrorFlag;
    const std::string errorMessage = ErrorMessage;
    try {
        return NewReportObject(typeCode, className);
    } catch (...) {
        ErrorFlag = errorFlag;
        ErrorMessage = errorMessage;
        throw;
    }
}

// Objects this far off the page's origin come only from damaged records (no paper is 25
// metres long); drawing them would cost the time and memory of their size.
constexpr int32_t kMaxObjectExtent_units = 1000000;

bool WithinAnyPage(const TvlView &view) {
    for (int32_t value : {view.Left, view.Top, view.Width, view.Height})
        if (value < -kMaxObjectExtent_units || value > kMaxObjectExtent_units) return false;
    return true;
}

std::string AtByte(int64_t position) {
    return " at byte " + std::to_string(position);
}

// Records a text object with AutoWidth recomputes its width only when drawn in a run; fitting
// it on the measuring canvas gives the rebuilt page the widths the preview will show.
void MeasureAutoWidth(TvlView &view) {
    auto *memo = dynamic_cast<TvlMemoView *>(&view);
    if (!memo || !(view.Flags & flAutoWidth)) return;
    TvlRunScope run(dmPrinting);
    view.ZoomX = view.ZoomY = 1.0;
    view.ShiftX = view.ShiftY = 0;
    view.ToPrinter = false;
    view.DrawCanvas = &MeasureBitmap().Canvas();
    memo->FitAutoWidth();
    memo->PrepareDraw(view.DrawCanvas);
}

}  // namespace

std::string ReadPreparedObjects(rtl::TMemoryStream &stream,
                                const std::function<void(std::unique_ptr<TvlView>)> &take,
                                TvlKeptObjects *kept) {
    // Whatever happens, the stream is left at its end, where the band engine appends.
    struct AtEnd {
        rtl::TMemoryStream &stream;
        ~AtEnd() { stream.Seek(0, rtl::SeekOrigin::End); }
    } atEnd{stream};
    stream.SetPosition(0);
    // A page stream a compressor could not restore is empty: a blank page, not a fault.
    if (stream.Size() == 0) return {};
    StreamFormatVersion = ReadByte(stream);
    // The first fault of an object that could be passed over, with "; " after it.
    std::string firstError;
    while (stream.Position() < stream.Size()) {
        const int64_t start = stream.Position();
        std::unique_ptr<TvlView> view;
        try {
            const uint8_t typeCode = ReadByte(stream);
            std::string className;
            if (typeCode == otAddIn) ReadStreamString(stream, className);
            try {
                if (kept) view = kept->Take(typeCode, StreamFormatVersion);
                if (!view) view = NewObjectKeepingErrorState(typeCode, className);
            } catch (const std::exception &) {
                // Records carry no length, so nothing after an unknown object can be found.
                return firstError + "Unknown object class \"" + className + "\"" + AtByte(start) +
                       "; the rest of the page is left out";
            }
            if (!view)
                return firstError + "Unknown object type code " + std::to_string(typeCode) + AtByte(start) +
                       "; the rest of the page is left out";
            view->RecordMode = rmPrepared;
            view->LoadFromStream(stream);
            view->RecordMode = rmTemplate;
        } catch (const std::exception &error) {
            return firstError + "Damaged object record" + AtByte(start) + ": " + error.what();
        }
        // A record that leads the stream back (a picture's end position) would be read forever.
        if (stream.Position() <= start)
            return firstError + "Object record" + AtByte(start) +
                   " points back into the page; the rest is left out";
        if (!WithinAnyPage(*view)) {
            if (firstError.empty())
                firstError = "Object \"" + view->Name + "\"" + AtByte(start) +
                             " lies outside any page and is left out; ";
            continue;
        }
        try {
            take(std::move(view));
        } catch (const std::exception &error) {
            if (firstError.empty())
                firstError = "Object" + AtByte(start) + " cannot be shown: " + error.what() + "; ";
        }
    }
    return firstError.empty() ? firstError : firstError.substr(0, firstError.size() - 2);
}

PreparedPageRec::PreparedPageRec() = default;
PreparedPageRec::~PreparedPageRec() = default;

TvlEMFPages::TvlEMFPages(TvlReport *parent) : parent_(parent) {}

TvlEMFPages::~TvlEMFPages() {
    Clear();
}

PreparedPageRec &TvlEMFPages::PageRec(int index) {
    if (index < 0 || index >= Count())
        throw rtl::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *pages_[static_cast<std::size_t>(index)];
}

const PreparedPageRec &TvlEMFPages::PageRec(int index) const {
    return const_cast<TvlEMFPages *>(this)->PageRec(index);
}

void TvlEMFPages::Clear() {
    keptObjects_.Clear();
    // All records go at once: deleting the first one again and again would move the rest
    // each time, and a long report would take minutes to clear.
    for (const auto &page : pages_)
        if (page->Page && CurrentPage == page->Page.get()) CurrentPage = nullptr;
    pages_.clear();
}

void TvlEMFPages::Add(const TvlPage &templatePage) {
    Insert(Count(), templatePage);
    if (MasterReport && MasterReport->OnBeginPage) MasterReport->OnBeginPage(PageCounter);
    if (CurrentReport && CurrentReport != MasterReport && CurrentReport->OnBeginPage)
        CurrentReport->OnBeginPage(PageCounter);
}

void TvlEMFPages::Insert(int index, const TvlPage &templatePage) {
    if (index >= Count() && !pages_.empty()) {
        // The page before is mostly finished: its stream gives back the room it grew into
        // but did not fill, for the pages still to come.
        pages_.back()->Objects.Bytes().shrink_to_fit();
    }
    rtl::BackHeapGrowthWithLargePages();
    auto page = std::make_unique<PreparedPageRec>();
    StreamFormatVersion = kPageStreamVersion;
    WriteByte(page->Objects, kPageStreamVersion);
    page->PaperSize = templatePage.PaperSize;
    page->PaperWidth_mm10 = templatePage.PaperWidth_mm10;
    page->PaperHeight_mm10 = templatePage.PaperHeight_mm10;
    page->Orientation = templatePage.Orientation;
    page->PaperBin = templatePage.PaperBin;
    page->UseMargins = templatePage.UseMargins;
    page->LeftMargin_units = templatePage.LeftMargin_units;
    page->TopMargin_units = templatePage.TopMargin_units;
    page->RightMargin_units = templatePage.RightMargin_units;
    page->BottomMargin_units = templatePage.BottomMargin_units;
    page->Info = templatePage.Info;
    const auto at = index < 0 ? 0 : (index >= Count() ? pages_.size() : static_cast<std::size_t>(index));
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
}

void TvlEMFPages::Delete(int index) {
    PageRec(index);
    PreparedPageRec &page = *pages_[static_cast<std::size_t>(index)];
    if (CurrentPage == page.Page.get()) CurrentPage = nullptr;
    pages_.erase(pages_.begin() + index);
}

void TvlEMFPages::FreePage(int index) {
    PreparedPageRec &page = PageRec(index);
    if (CurrentPage == page.Page.get() && page.Page) CurrentPage = nullptr;
    page.Page.reset();
}

namespace {

std::unique_ptr<TvlPage> PageOfRecord(const PreparedPageRec &rec) {
    auto page = std::make_unique<TvlPage>(rec.PaperSize, rec.PaperWidth_mm10, rec.PaperHeight_mm10,
                                          rec.PaperBin, rec.Orientation);
    page->LeftMargin_units = rec.LeftMargin_units;
    page->TopMargin_units = rec.TopMargin_units;
    page->RightMargin_units = rec.RightMargin_units;
    page->BottomMargin_units = rec.BottomMargin_units;
    page->UseMargins = rec.UseMargins;
    return page;
}

}  // namespace

void TvlEMFPages::BuildPage(int index) {
    PreparedPageRec &rec = PageRec(index);
    if (rec.Page) return;
    rec.Page = PageOfRecord(rec);
    TvlPage &page = *rec.Page;
    CurrentPage = &page;
    rec.BuildError = ReadPreparedObjects(rec.Objects, [&page](std::unique_ptr<TvlView> view) {
        MeasureAutoWidth(*view);
        page.Add(std::move(view));
    });
}

std::unique_ptr<TvlPage> TvlEMFPages::ReadPageForDrawing(PreparedPageRec &rec) {
    std::unique_ptr<TvlPage> page = PageOfRecord(rec);
    CurrentPage = page.get();
    rec.BuildError = ReadPreparedObjects(
        rec.Objects,
        [&page](std::unique_ptr<TvlView> view) {
            MeasureAutoWidth(*view);
            page->Add(std::move(view));
        },
        &keptObjects_);
    return page;
}

void TvlEMFPages::SavePageObjects(int index) {
    PreparedPageRec &rec = PageRec(index);
    if (!rec.Page) return;
    rec.Objects.Clear();
    StreamFormatVersion = kPageStreamVersion;
    WriteByte(rec.Objects, kPageStreamVersion);
    for (int i = 0; i < rec.Page->Count(); ++i) {
        TvlView &view = *rec.Page->Object(i);
        view.RecordMode = rmPrepared;
        WriteByte(rec.Objects, view.TypeCode);
        if (view.TypeCode == otAddIn) WriteString(rec.Objects, view.ClassName());
        view.EvaluatedLines.Assign(view.Memo);
        view.SaveToStream(rec.Objects);
    }
    rec.BuildError.clear();
}

void TvlEMFPages::ExportPage(int index) {
    PreparedPageRec &rec = PageRec(index);
    rec.BuildError = ReadPreparedObjects(rec.Objects, [](std::unique_ptr<TvlView> view) {
        view->RecordMode = rmPrepared;
        view->SendToExport();
    });
}

}  // namespace vl
