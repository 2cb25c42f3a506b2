#include "engine/designer_interface.h"

namespace vl {

TvlDesignerFactory DesignerFormClass;
TvlReportDesigner *ActiveDesigner = nullptr;
TvlDesignerEditorHooks DesignerEditorHooks;

int TvlObjEditorForm::OpenEditor(TvlView &) {
    return mrOk;
}

void NotifyBeforeChange() {
    if (ActiveDesigner) ActiveDesigner->BeforeChange();
}

void NotifyAfterChange() {
    if (ActiveDesigner) ActiveDesigner->AfterChange();
}

}  // namespace vl
