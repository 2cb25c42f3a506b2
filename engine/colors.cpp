/*
 * Looks up rows of the colour table by name, ignoring ASCII case, or by value, scanning in table
 * order and returning the first match.
 */
#include "engine/colors.h"

#include <cctype>

namespace vl {

namespace {

bool SameAsciiText(const char *a, const std::string &b) {
    std::size_t i = 0;
    for (; a[i] != '\0'; ++i) {
        if (i >= b.size()) return false;
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Both lengths must match: "clRed" equals "CLRED" but not "clRedX" or "clRe".
    return i == b.size();
}

}  // namespace

int ColorIndexByName(const std::string &name) {
    for (int i = 0; i < kColorCount; ++i)
        if (SameAsciiText(kColorTable[i].Name, name)) return i;
    return -1;
}

int ColorIndexByValue(TColorValue value) {
    for (int i = 0; i < kColorCount; ++i)
        if (kColorTable[i].Value == value) return i;
    return -1;
}

}  // namespace vl
