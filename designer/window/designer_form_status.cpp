#include "designer/window/designer_form.h"

// The status bar: the units, the position box and the object's own status.
namespace vl {

void TvlDesignerForm::RepaintPositionBox() {}

}  // namespace vl
