#pragma once

#include <string>

namespace rtl {

// The text of the program's string table with that id, in the engine's code page; "" when
// the table has no such id.
std::string ResourceString(int id);

}  // namespace rtl
