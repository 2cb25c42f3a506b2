#include "designer/editing/object_insertion.h"

namespace vl {

void DefaultObjectSize(int gridStep, int fontSize, int &width, int &height) {
    width = gridStep == 18 ? 108 : 96;
    height = gridStep == 18 ? 18 : 20;
    if (fontSize == 12 || fontSize == 13) height = 20;
    if (fontSize >= 14 && fontSize <= 16) height = 24;
}

}  // namespace vl
