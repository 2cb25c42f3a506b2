#include "designer/window/designer_component.h"

#include "platform/exceptions.h"

namespace vl {

TvlDesigner *DesignerComponent = nullptr;

namespace {

// Runs before the component's own fields are set up, so a refused second component leaves
// nothing behind.
rtl::TComponent *CheckSingle(rtl::TComponent *owner) {
    if (DesignerComponent != nullptr) throw rtl::Exception("You already have one TvlDesigner component");
    return owner;
}

}  // namespace

TvlDesigner::TvlDesigner(rtl::TComponent *owner) : rtl::TComponent(CheckSingle(owner)) {
    DesignerComponent = this;
}

TvlDesigner::~TvlDesigner() {
    if (DesignerComponent == this) DesignerComponent = nullptr;
}

}  // namespace vl
