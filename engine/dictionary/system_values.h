#pragma once

#include <array>
#include <string_view>

// The names of the values the engine computes itself, in the order stored dictionaries index
// them: an old dictionary section keeps a system value as its position in this table.
// Entry 1 is empty: that position stands for "an expression" (the designer lists it as
// "Expression").
namespace vl {

inline constexpr std::array<std::string_view, 18> kSystemValueNames = {
    "PAGE#",   "",         "DATE",       "TIME",          "LINE#",      "LINETHROUGH#",
    "COLUMN#", "CURRENT#", "TOTALPAGES", "REPORTCOMMENT", "REPORTNAME", "REPORTAUTOR",
    "VMAJOR",  "VMINOR",   "VRELEASE",   "VBUILD",        "REPORTDATE", "REPORTLASTCHANGE",
};

// The position that marks an expression rather than a named system value.
inline constexpr int kSystemValueExpressionIndex = 1;

}  // namespace vl
