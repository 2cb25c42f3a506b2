#include <QAction>

#include "designer/dialogs/expr_form.h"
#include "designer/dialogs/expr_pickers.h"
#include "designer/editing/selection.h"
#include "designer/window/designer_form.h"
#include "designer/base/designer_globals.h"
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
    return MasterReport != nullptr && MasterReport->Modified;
}

void TvlDesignerForm::SetModified(bool value) {
    if (MasterReport != nullptr) MasterReport->Modified = value;
    // On a prepared page only the flag changes: Save stays as the lock table left it.
    if (!FirstInstance) return;
    // What a later "No" to the close question goes back to. Kept in memory, in the program's
    // own form: the file may be changed by others, or may be no file at all (a new template).
    if (!value && MasterReport != nullptr) {
        unmodifiedTemplate_.reset();
        unmodifiedTemplate_ = std::make_unique<TvlTemplateCopy>(*MasterReport);
    }
    const bool saveEnabled = value && (DesignLockFlags & dlSave) == 0;
    Button("FileBtn3")->setEnabled(saveEnabled);
    Item("N20")->setEnabled(saveEnabled);
}

void TvlDesignerForm::BeforeChange() {
    RecordSelectionForUndo(ukModified);
}

void TvlDesignerForm::SelectByName(const std::string &name) {
    if (Page != nullptr) {
        if (TvlView *view = Page->FindObject(name)) {
            ClearSelection(*Page);
            view->SelectionMark = true;
            currentObject_ = view;
            selectedCount_ = 1;
            UpdateSelectionBounds();
            RepaintPage();
            SelectionShown();
            return;
        }
    }
    if (MasterReport == nullptr) return;
    // "Page" with anything but the number of a page of the report does nothing: the name
    // comes from the inspector's object list, where a bad entry must not end the program.
    if (const std::optional<int> index = PageIndexFromName(name, MasterReport->Pages().Count()))
        SwitchToPage(*index);
}

void TvlDesignerForm::RecordInsertedObjects(const std::vector<TvlView *> &views) {
    RecordObjectsForUndo(ukInserted, views);
}

std::string TvlDesignerForm::PickDBField() {
    return BracketExpression(vl::PickDataField(this));
}

std::string TvlDesignerForm::PickExpression() {
    std::string expression;
    if (!RunExpressionBuilder(this, expression)) return {};
    return BracketExpression(expression);
}

}  // namespace vl
