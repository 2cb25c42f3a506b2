#pragma once

#include <string>

#include "platform/variant.h"

// Helpers shared by the Variant conversions and operators.
namespace rtl::detail {

// The type's name as the runtime library spells it in its messages ("String", "Double").
const char *TypeName(Variant::Type type);

// Raises EVariantError "Could not convert variant of type (From) into type (To)".
[[noreturn]] void CannotConvert(Variant::Type from, Variant::Type to);

inline bool SameTextAscii(const std::string &a, const char *b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return i == a.size() && b[i] == 0;
}

}  // namespace rtl::detail
