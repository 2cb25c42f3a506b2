/*
 * Implements the preview window's commands on the pages the window holds. Commands that need the
 * engine to work on those pages use TvlPagesAway: it hands the pages to the report and takes them
 * back when the scope ends, and ResetView then rebuilds the view. Inserting and deleting pages
 * work on the held pages directly. FormKeyDown maps each key through PreviewKeyCommand either to
 * scrolling or to the same click handlers the toolbar uses.
 */
#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>
#include <memory>

#include "engine/designer_interface.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/printing/export_filter.h"
#include "engine/registration.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "preview/controls/toolbar_items.h"
#include "preview/window/pages_away.h"
#include "preview/window/preview_dialogs.h"
#include "preview/window/preview_form.h"
#include "preview/window/preview_keys.h"

// The commands of the preview window: keys, open, save, page editing and close. Print and
// page setup are in preview_print.cpp, find in preview_find_command.cpp, help in
// preview_help.cpp. Every command catches its errors and shows them: an event handler is no
// place for an exception to leave.
namespace vl {

namespace {

constexpr int kReportFileText = 55211;
constexpr int kRemovePageText = 55005;
constexpr int kConfirmText = 55006;

// The dialog file type for prepared reports, as a description with the *.vlp pattern appended,
// plus the pattern alone.
TvlFileType ReportFileType() {
    return {rtl::ToQString(LoadResourceText(kReportFileText)) + QStringLiteral(" (*.vlp)"),
            QStringLiteral("*.vlp")};
}

// The name with its extension replaced (or added when it has none); the folder part is kept.
std::string WithExtension(const std::string &fileName, const std::string &extension) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t dot = fileName.find_last_of('.');
    // A dot counts only after the last separator: "dir.v/report" with ".vlp" gives
    // "dir.v/report.vlp", and "a/report.txt" gives "a/report.vlp".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + extension;
}

// A prepared report that could not be read: what is wrong in plain words, naming the file,
// then the reader's own detail for whoever looks further.
std::string UnreadablePreparedFileMessage(const std::string &fileName, const std::exception &error) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string shortName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // Only a failure to open the file gets the wording about access; any other error from the
    // reader is reported as bad content.
    const std::string what = dynamic_cast<const rtl::EFOpenError *>(&error) != nullptr
                                 ? "” cannot be opened: it is missing, it is no file, or you may not read it."
                                 : "” is not a prepared report, or it is damaged.";
    // The quote marks are converted from UTF-8 to the engine's code page, and the reader's own
    // message follows after a blank line.
    return rtl::FromUtf8("“") + shortName + rtl::FromUtf8(what) + "\n\n" + error.what();
}

}  // namespace

TvlPagesAway::TvlPagesAway(TvlPreviewForm &window) : window_(window) {
    // The report owns the pages for the guard's whole scope.
    window_.ReturnPages();
}

TvlPagesAway::~TvlPagesAway() {
    // If the window no longer has a report, the pages are not taken back.
    if (window_.Report() != nullptr) window_.TakePages(*window_.Report());
}

void ShowCommandError(const std::exception &error) {
    ShowErrorBox(error.what());
}

void TvlPreviewForm::LoadBtnClick() {
    if (!heldPages_) return;
    std::string fileName;
    try {
        fileName = PreviewDialogs().OpenFile(this, {ReportFileType()});
        if (!fileName.empty()) LoadPreparedFile(fileName);
    } catch (const std::exception &error) {
        // An empty name means the error came before any file was chosen, so the plain message is
        // shown; otherwise the message names the file.
        if (fileName.empty())
            ShowCommandError(error);
        else
            ShowErrorBox(UnreadablePreparedFileMessage(fileName, error));
    }
}

void TvlPreviewForm::LoadPreparedFile(const std::string &fileName) {
    if (report_ == nullptr) return;
    // The file is read into the report's own (empty) list while the window keeps its pages:
    // a file that cannot be read leaves the pages on screen.
    try {
        report_->LoadPrepared(fileName);
    } catch (...) {
        // Whatever the failed read put into the report's list is cleared, so the list is empty
        // again. The exception still reaches LoadBtnClick.
        report_->EMFPages().Clear();
        throw;
    }
    // The old pages are dropped only after the read has succeeded.
    heldPages_.reset();
    TakePages(*report_);
    // Page 1 of the new pages, scrolled to the top.
    ResetView(true);
}

void TvlPreviewForm::SaveBtnClick() {
    if (!heldPages_) return;
    try {
        std::vector<TvlFileType> types = {ReportFileType()};
        // Type indexes are 1-based: 1 is the prepared report and filter i is i + 2. The first
        // filter marked Default is preselected, so a default at filter 0 gives 2.
        int typeIndex = 1;
        for (int i = 0; i < ExportFilters.Count(); ++i) {
            const TvlExportFilterInfo &row = ExportFilters[i];
            types.push_back({rtl::ToQString(row.FilterDesc), rtl::ToQString(row.FilterExt)});
            if (typeIndex == 1 && row.Filter != nullptr && row.Filter->Default) typeIndex = i + 2;
        }
        const std::string fileName = PreviewDialogs().SaveFile(this, types, typeIndex);
        if (fileName.empty()) return;
        // Any index that names no export filter, including 1, saves a prepared report.
        if (typeIndex <= 1 || typeIndex - 2 >= ExportFilters.Count()) {
            SavePreparedFile(fileName);
            return;
        }
        if (report_ == nullptr) return;
        const TvlExportFilterInfo &row = ExportFilters[typeIndex - 2];
        if (row.Filter == nullptr) return;
        // "*.ext" gives ".ext".
        const std::string extension = row.FilterExt.empty() ? std::string() : row.FilterExt.substr(1);
        {
            TvlPagesAway away(*this);
            // The chosen filter's extension replaces the one the user typed.
            ExportPreparedPages(*report_, *row.Filter, WithExtension(fileName, extension));
        }
        // The view is rebuilt only after the guard has returned the pages, and in the catch as
        // well.
        ResetView(false);
    } catch (const std::exception &error) {
        ResetView(false);
        ShowCommandError(error);
    }
}

void TvlPreviewForm::SavePreparedFile(const std::string &fileName) {
    if (report_ == nullptr) return;
    // Saving happens while the report holds the pages; they return even if SavePrepared throws.
    TvlPagesAway away(*this);
    report_->SavePrepared(WithExtension(fileName, ".vlp"));
}

void TvlPreviewForm::EditBtnClick() {
    if (report_ == nullptr || !report_->ModifyPrepared || !heldPages_) return;
    try {
        {
            TvlPagesAway away(*this);
            // currentPageNo_ is 1-based, while the engine takes a 0-based index.
            report_->EditPreparedPage(currentPageNo_ - 1);
        }
        ResetView(false);
    } catch (const std::exception &error) {
        ResetView(false);
        ShowCommandError(error);
    }
}

void TvlPreviewForm::NewPageBtnClick() {
    if (report_ == nullptr || !heldPages_) return;
    try {
        // The index is clamped to 0..Count, so an insert at Count places the new page after the
        // last one.
        const int index = std::clamp(currentPageNo_ - 1, 0, heldPages_->Count());
        if (report_->Pages().Count() > 0) {
            heldPages_->Insert(index, *report_->Pages().Page(0));
        } else {
            // A report read from a file may have no template: the new page takes the paper of
            // the page it is inserted before.
            const PreparedPageRec &near = heldPages_->PageRec(std::min(index, heldPages_->Count() - 1));
            // At an insert point past the last page, the last page gives the paper: with 3 pages,
            // index 3 reads page index 2.
            TvlPage page(near.PaperSize, near.PaperWidth_mm10, near.PaperHeight_mm10, near.PaperBin,
                         near.Orientation);
            heldPages_->Insert(index, page);
        }
        ResetView(false);
    } catch (const std::exception &error) {
        ShowCommandError(error);
    }
}

void TvlPreviewForm::DelPageBtnClick() {
    // The last remaining page is never deleted, and a single page returns without asking.
    if (report_ == nullptr || !heldPages_ || heldPages_->Count() <= 1) return;
    if (ShowMessageBox(LoadResourceText(kRemovePageText), LoadResourceText(kConfirmText),
                       mbYesNo | mbIconQuestion) != idYes)
        return;
    // After the delete the current number may exceed the count; ResetView(true) goes back to page
    // 1.
    heldPages_->Delete(std::clamp(currentPageNo_ - 1, 0, heldPages_->Count() - 1));
    ResetView(true);
}

void TvlPreviewForm::ExitBtnClick() {
    if (Report() == nullptr) return;
    // A modal preview ends its exec loop through accept, while a modeless one simply closes.
    if (Report()->ModalPreview) {
        accept();
    } else {
        close();
    }
}

bool TvlPreviewForm::FormKeyDown(QKeyEvent *event) {
    // Without pages the key is left unhandled and false is returned.
    if (!heldPages_) return false;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    QScrollBar &v = *vScrollBar_;
    QScrollBar &h = *hScrollBar_;
    using C = TvlPreviewKeyCommand;
    switch (PreviewKeyCommand(event->key(), ctrl)) {
        case C::NotHandled:
            return false;
        // Consumed keys do nothing but still return true, so they go no further.
        case C::Consumed:
            break;
        case C::LineUp:
            v.setValue(v.value() - v.singleStep());
            break;
        case C::LineDown:
            v.setValue(v.value() + v.singleStep());
            break;
        case C::LineLeft:
            h.setValue(h.value() - h.singleStep());
            break;
        case C::LineRight:
            h.setValue(h.value() + h.singleStep());
            break;
        case C::ScreenUp:
            v.setValue(v.value() - v.pageStep());
            break;
        case C::ScreenDown:
            v.setValue(v.value() + v.pageStep());
            break;
        case C::PreviousPage:
            PgUpClick();
            break;
        case C::NextPage:
            PgDownClick();
            break;
        case C::Top:
            v.setValue(0);
            break;
        case C::LastPage:
            // The last page is reached by setting the page number and scrolling to it, not by
            // scrolling to the bottom.
            currentPageNo_ = heldPages_->Count();
            UpdatePageCounter();
            ScrollToCurrentPage();
            break;
        case C::ZoomMenu:
            ZoomBtnClick();
            break;
        case C::Close:
            ExitBtnClick();
            break;
        case C::FindNext:
            // Find next works only after an earlier search has set a text, and it continues from
            // the current page.
            if (!find_.Text.empty()) {
                StartFindOnCurrentPage();
                FindNext();
            }
            break;
        case C::Open:
            LoadBtnClick();
            break;
        case C::Save:
            SaveBtnClick();
            break;
        case C::Find:
            FindBtnClick();
            break;
        case C::Print:
            // Keys follow the toolbar's state: printing needs the print button enabled, and page
            // editing needs n5_ visible.
            if (printBtn_->isEnabled()) PrintBtnClick();
            break;
        case C::EditPage:
            if (n5_->isVisible()) EditBtnClick();
            break;
    }
    return true;
}

void TvlPreviewForm::WheelScrollUp() {
    // One wheel step moves the scroll bar by WheelFactor single steps.
    VScrollBar()->setValue(VScrollBar()->value() - VScrollBar()->singleStep() * WheelFactor);
}

void TvlPreviewForm::WheelScrollDown() {
    VScrollBar()->setValue(VScrollBar()->value() + VScrollBar()->singleStep() * WheelFactor);
}

}  // namespace vl
