#include "designer/window/designer_form.h"

// The menus: the object popup's own items.
namespace vl {

void TvlDesignerForm::Popup1Popup() {}

}  // namespace vl
