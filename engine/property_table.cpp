/*
 * Builds fixed enumerations as variant arrays and matches row names against upper-cased keys,
 * upper-casing only ASCII letters.
 */
#include "engine/property_table.h"

namespace vl {

TvlEnumValues FixedEnum(const char *names, std::initializer_list<int> codes) {
    return {names, rtl::Variant::FromArray(std::vector<rtl::Variant>(codes.begin(), codes.end()))};
}

bool RowNameIs(const char *rowName, const std::string &upperKey) {
    std::size_t i = 0;
    for (; rowName[i] != '\0'; ++i) {
        // The key has run out while the row name goes on, so "GapXY" does not match "GAPX".
        if (i == upperKey.size()) return false;
        char c = rowName[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperKey[i]) return false;
    }
    return i == upperKey.size();
}

}  // namespace vl
