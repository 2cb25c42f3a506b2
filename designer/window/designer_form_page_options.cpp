#include "designer/base/designer_dialogs.h"
#include "designer/base/designer_globals.h"
#include "designer/dialogs/page_options_form.h"
#include "designer/document/design_document.h"
#include "designer/window/designer_form.h"
#include "engine/page/page.h"
#include "engine/report/message_box.h"

// The page options command of the designer window.
namespace vl {

void TvlDesignerForm::PgB3Click() {
    CommandSucceeded = false;
    if (Page == nullptr) return;
    TvlPgoptForm form(PrinterPaperChoices());
    form.Fill(PageOptionsOf(*Page), prefs_.UnlimitedHeight);
    if (RunDesignerModal(form) != mrOk || (DesignLockFlags & dlPageOptions) != 0) return;
    // The dialog's OK checked the fields already; read once more here, so that nothing is
    // applied unless every field is good, however the dialog was closed.
    const TvlPageOptionsRead read = ReadPageOptions(form.Entry());
    if (!read.Ok()) {
        ShowErrorBox(read.Error);
        return;
    }
    CommandSucceeded = true;
    prefs_.UnlimitedHeight = form.UnlimitedHeight();
    // No undo step; the notice repaints the page placed anew and puts the page tabs in step.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPage | chPages;
    ApplyPageOptions(*Page, read.Options);
    SwitchToPage(document_.PageIndex());
}

}  // namespace vl
