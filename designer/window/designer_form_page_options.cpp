#include "designer/dialogs/page_options_form.h"
#include "designer/document/design_document.h"
#include "designer/window/designer_form.h"
#include "engine/page/page.h"

// The page options command of the designer window.
namespace vl {

void TvlDesignerForm::PgB3Click() {
    CommandSucceeded = false;
    if (CurPage() == nullptr) return;
    const std::optional<TvlPageOptions> options = AskPageOptions(*CurPage(), prefs_.UnlimitedHeight);
    if (!options) return;
    CommandSucceeded = true;
    // No undo step; the notice repaints the page placed anew and puts the page tabs in step.
    TvlDocumentChange change(Document(), std::nullopt, {});
    change.Notice().Parts = chPage | chPages;
    ApplyPageOptions(*CurPage(), *options);
    ShowPage(CurPageIndex());
}

}  // namespace vl
