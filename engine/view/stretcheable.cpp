/*
 * Answers the script method CALCHEIGHT with the content height; all other names go through TvlView
 * unchanged.
 */
#include "engine/view/stretcheable.h"

namespace vl {

rtl::Variant TvlStretcheable::CallMethod(const std::string &name, const rtl::Variant &p1,
                                         const rtl::Variant &p2, const rtl::Variant &p3) {
    rtl::Variant result = TvlView::CallMethod(name, p1, p2, p3);
    if (name == "CALCHEIGHT") result = ContentHeight();
    return result;
}

}  // namespace vl
