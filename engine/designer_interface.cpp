#include "engine/designer_interface.h"

namespace vl {

TvlDesignerFactory DesignerFormClass;
TvlReportDesigner *ActiveDesigner = nullptr;
TvlDesignerEditorHooks DesignerEditorHooks;

int TvlObjEditorForm::OpenEditor(TvlView &) {
    return mrOk;
}

namespace {

// How many edit scopes are open; only the outermost one notifies.
int openEditScopes = 0;

}  // namespace

TvlEditScope::TvlEditScope() {
    outermost_ = openEditScopes == 0;
    if (outermost_ && ActiveDesigner) {
        // Counted only once BeforeChange returned: a throwing BeforeChange leaves no scope open.
        ActiveDesigner->BeforeChange();
        designer_ = ActiveDesigner;
    }
    ++openEditScopes;
}

TvlEditScope::~TvlEditScope() {
    --openEditScopes;
    if (!designer_) return;
    // Marked modified while the change is still open, so the designer tells its views of both
    // in the one notice that closes the change.
    designer_->SetModified(true);
    designer_->AfterChange();
}

}  // namespace vl
