#include "designer/window/designer_form.h"

// The mouse editing of the page canvas.
namespace vl {

void TvlDesignerForm::ResetMouseState() {}

}  // namespace vl
