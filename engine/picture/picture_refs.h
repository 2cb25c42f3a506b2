#pragma once

#include <cstdint>

namespace rtl {
class TPicture;
}

// Scripts hand pictures from one object to another as integers ("PICTURE" read from one
// picture object and set into another). The integer is a handle from this table, never an
// address: a wrong number from a script finds nothing instead of reaching into memory.
namespace vl {

// A new handle for the picture (never 0); the owner unregisters it before the picture dies.
int32_t RegisterPictureRef(rtl::TPicture *picture);
void UnregisterPictureRef(int32_t ref);
// The picture of a live handle; null for any other number.
rtl::TPicture *PictureByRef(int32_t ref);

}  // namespace vl
