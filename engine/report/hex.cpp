/*
 * Converts text to and from two hexadecimal digits per byte, using character-code arithmetic
 * rather than a lookup table.
 */
#include "engine/report/hex.h"

#include <cstdint>

namespace vl {

namespace {

char NibbleDigit(unsigned nibble) {
    // Values 0 to 9 become '0' to '9' and 10 to 15 become 'A' to 'F'. For example, 12 gives 67,
    // which is 'C'.
    return static_cast<char>(nibble <= 9 ? nibble + 48 : nibble + 55);
}

unsigned DigitValue(char digit) {
    unsigned code = static_cast<unsigned char>(digit);
    // Lower-case letters are folded first, so 'c' and 'C' both give 12.
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    return code > '9' ? code - 55 : code - 48;
}

}  // namespace

std::string HexEncode(const std::string &text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (char c : text) {
        const unsigned byte = static_cast<unsigned char>(c);
        result += NibbleDigit(byte >> 4);
        result += NibbleDigit(byte & 0x0F);
    }
    return result;
}

std::string HexDecode(const std::string &text) {
    std::string result;
    result.reserve(text.size() / 2);
    // The test i + 1 < size stops before a lone last character, so "ABC" decodes only "AB" into
    // one byte.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        result +=
            static_cast<char>(static_cast<uint8_t>((DigitValue(text[i]) << 4) | DigitValue(text[i + 1])));
    return result;
}

}  // namespace vl
