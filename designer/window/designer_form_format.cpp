#include "designer/window/designer_form.h"

// The format commands of the toolbars.
namespace vl {

void TvlDesignerForm::DoClick(QObject *) {}

}  // namespace vl
