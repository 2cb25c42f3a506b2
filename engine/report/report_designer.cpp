#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <optional>

#include "engine/designer_interface.h"
#include "engine/globals.h"
#include "engine/locale.h"
#include "engine/page/page.h"
#include "engine/prepared/prepared_pages.h"
#include "engine/report/message_box.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_copy.h"

// The designer entries of the report: the designer on the template, and the designer on one
// prepared page, which borrows the template's place for the page's objects and gives it back.
namespace vl {

namespace {

constexpr int kSaveChangesTextId = 55306;
constexpr int kConfirmTextId = 55006;

// The designer's help file while it runs; the previous one afterwards, also after an error.
class DesignerHelpFile {
public:
    DesignerHelpFile() : saved_(ApplicationHelpFile) { ApplicationHelpFile = kDesignerHelpFile; }
    ~DesignerHelpFile() { ApplicationHelpFile = saved_; }
    DesignerHelpFile(const DesignerHelpFile &) = delete;
    DesignerHelpFile &operator=(const DesignerHelpFile &) = delete;

private:
    std::string saved_;
};

// The hourglass until Release or the end of the scope; nothing without a GUI application.
class WaitCursor {
public:
    WaitCursor() : active_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { Release(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void Release() {
        if (active_) QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_;
};

}  // namespace

int TvlReport::RunDesigner() {
    SelectPrinterByName(PrinterName);
    if (pages_->Count() == 0) pages_->Add();
    MasterReport = this;
    DesignerHelpFile helpFile;
    if (!DesignerFormClass) return mrCancel;
    std::unique_ptr<TvlReportDesigner> designer = DesignerFormClass(*this, true);
    ActiveDesigner = designer.get();
    int result = mrCancel;
    try {
        result = designer->ShowModal();
    } catch (...) {
        ActiveDesigner = nullptr;
        throw;
    }
    ActiveDesigner = nullptr;
    return result;
}

void TvlReport::EditPreparedPage(int pageIndex) {
    if (!DesignerFormClass) return;
    WaitCursor waitCursor;
    // A designer may be running around the preview: it gets the page it was on back
    // afterwards (the first one when it was on none).
    TvlReportDesigner *outerDesigner = ActiveDesigner;
    const int outerPage = outerDesigner ? std::max(pages_->IndexOf(outerDesigner->CurPage()), 0) : 0;
    if (outerDesigner) outerDesigner->ShowPage(-1);
    std::unique_ptr<TvlReportDesigner> designer = DesignerFormClass(*this, false);
    ActiveDesigner = designer.get();

    std::optional<TvlTemplateCopy> templateCopy;
    bool pageLent = false;
    // Always, also when the designer fails: the prepared page gets its page object back, the
    // template comes back from the copy and the outer designer becomes active again.
    auto restore = [&]() {
        if (pageLent) emfPages_->PageRec(pageIndex).Page = pages_->Release(0);
        if (templateCopy) {
            // Unsaved edits live only in the page object; the stream keeps the prepared page.
            emfPages_->FreePage(pageIndex);
            pages_->Clear();
            templateCopy->Restore();
        }
        designer.reset();
        ActiveDesigner = outerDesigner;
        if (outerDesigner && pages_->Count() > 0)
            outerDesigner->ShowPage(std::min(outerPage, pages_->Count() - 1));
    };
    try {
        templateCopy.emplace(*this);
        pages_->Clear();
        emfPages_->BuildPage(pageIndex);
        PreparedPageRec &prepared = emfPages_->PageRec(pageIndex);
        if (!prepared.Page)
            throw rtl::EInvalidOperation("Prepared page " + std::to_string(pageIndex) +
                                         " has no objects to edit");
        pages_->Add(std::move(prepared.Page));
        pageLent = true;
        MasterReport = this;
        waitCursor.Release();

        designer->ShowModal();
        prepared.Page = pages_->Release(0);
        pageLent = false;
        if (designer->GetModified() &&
            ShowMessageBox(LoadResourceText(kSaveChangesTextId) + "?", LoadResourceText(kConfirmTextId),
                           mbYesNo | mbIconQuestion) == idYes)
            emfPages_->SavePageObjects(pageIndex);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

}  // namespace vl
