#include "designer/window/designer_form.h"

// Object insertion from the objects toolbar and the mouse.
namespace vl {

int TvlDesignerForm::InsertKind() const { return -1; }

TvlView *TvlDesignerForm::InsertObjectAt(const rtl::TRect &, const std::string &) { return nullptr; }

TvlView *TvlDesignerForm::InsertLineAt(const rtl::TRect &) { return nullptr; }

void TvlDesignerForm::SelectMode() {}

}  // namespace vl
