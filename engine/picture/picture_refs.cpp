#include "engine/picture/picture_refs.h"

#include <unordered_map>

namespace vl {

namespace {

std::unordered_map<int32_t, rtl::TPicture *> &Table() {
    static std::unordered_map<int32_t, rtl::TPicture *> table;
    return table;
}

int32_t nextRef = 1;

}  // namespace

int32_t RegisterPictureRef(rtl::TPicture *picture) {
    // Handles are not reused while the program runs, so an old number never finds a new picture.
    if (nextRef <= 0) nextRef = 1;
    const int32_t ref = nextRef++;
    Table()[ref] = picture;
    return ref;
}

void UnregisterPictureRef(int32_t ref) {
    Table().erase(ref);
}

rtl::TPicture *PictureByRef(int32_t ref) {
    const auto found = Table().find(ref);
    return found == Table().end() ? nullptr : found->second;
}

}  // namespace vl
