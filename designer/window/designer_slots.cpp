#include <QAction>

#include "designer/base/designer_globals.h"
#include "designer/dialogs/expr_form.h"
#include "designer/dialogs/expr_pickers.h"
#include "designer/document/selection.h"
#include "designer/window/designer_form.h"
#include "designer/window/designer_rules.h"
#include "engine/globals.h"
#include "engine/page/page.h"
#include "engine/report/pages.h"
#include "engine/report/report.h"
#include "engine/report/template_copy.h"
#include "preview/controls/toolbar_items.h"

// The engine's designer slots of the designer window.
namespace vl {

bool TvlDesignerForm::GetModified() {
    return Document().Modified();
}

// The document's notice puts the Save commands in step with the flag.
void TvlDesignerForm::SetModified(bool value) {
    Document().SetModified(value);
    // What a later "No" to the close question goes back to. Kept in memory, in the program's
    // own form: the file may be changed by others, or may be no file at all (a new template).
    // A run on a prepared page leaves its question to the engine.
    if (FirstInstance && !value && Report() != nullptr) {
        unmodifiedTemplate_.reset();
        unmodifiedTemplate_ = std::make_unique<TvlTemplateCopy>(*Report());
    }
}

// The engine's edit scope: one change of the selected objects, closed by AfterChange.
void TvlDesignerForm::BeforeChange() {
    Document().BeginSelectionChange(ukModified);
}

void TvlDesignerForm::SelectByName(const std::string &name) {
    if (CurPage() != nullptr) {
        if (TvlView *view = CurPage()->FindObject(name)) {
            LeaveFormatControls();
            document_.Select({view});
            return;
        }
    }
    if (Report() == nullptr) return;
    // "Page" with anything but the number of a page of the report does nothing: the name
    // comes from the inspector's object list, where a bad entry must not end the program.
    if (const std::optional<int> index = PageIndexFromName(name, Report()->Pages().Count())) ShowPage(*index);
}

std::string TvlDesignerForm::PickDBField() {
    return BracketExpression(vl::PickDataField(this, ReportDictionary()));
}

std::string TvlDesignerForm::PickExpression() {
    std::string expression;
    if (!RunExpressionBuilder(this, expression, ReportDictionary())) return {};
    return BracketExpression(expression);
}

}  // namespace vl
