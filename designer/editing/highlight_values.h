#pragma once

#include <cstdint>
#include <string>

#include "engine/colors.h"

// What a text object takes while its highlight condition holds: the values the highlight
// command copies from the topmost selected text object and applies to every selected one, and
// the highlight dialog edits.
namespace vl {

// Style bits as text objects keep them (FontStyleBits).
inline constexpr int32_t kStyleItalic = 1;
inline constexpr int32_t kStyleBold = 2;
inline constexpr int32_t kStyleUnderline = 4;
inline constexpr int32_t kStyleStrikeOut = 8;

struct TvlHighlightValues {
    std::string Condition;
    int32_t FontStyle = kStyleBold;
    TColorValue FontColor = 0;
    TColorValue FillColor = clTransparent;
};

}  // namespace vl
