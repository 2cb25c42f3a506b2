#pragma once

#include <string>

// The hexadecimal text a template stores its password as: two upper-case digits per
// character, high nibble first ("Ab" is "4162").
namespace vl {

std::string HexEncode(const std::string &text);
// Half as long; an odd last character is ignored. A digit's value is its upper-cased code
// minus 55 above "9", else minus 48, kept to 8 bits, so any text decodes without error.
std::string HexDecode(const std::string &text);

}  // namespace vl
