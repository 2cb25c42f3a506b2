#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/memo/text_measure.h"
#include "platform/string_list.h"

// Word wrapping of a text object's evaluated lines into the lines it draws. A wrapped line
// that ends a paragraph carries kParagraphMark at its end; a line that ends because the
// width is full carries nothing, and one broken inside a word by hyphenation ends in "-".
// Widths come from a TvlTextMeasure, so the wrapping is pure arithmetic on text.
namespace vl {

struct TvlWrapOptions {
    int AvailableWidthPx = 0;
    bool WordWrap = true;    // wrap at the width; otherwise every line is taken as it is
    bool WordBreak = false;  // hyphenate Cyrillic words at the width
    bool Rotated = false;    // text turned by 90 degrees: unwrapped lines get no mark
    // The lines already hold marks (a prepared object, or a split part): taken unchanged.
    bool AlreadyWrapped = false;
    // The designer shows a lone "[...]" expression wider than the object on one line.
    bool DesignMode = false;
    bool operator==(const TvlWrapOptions &) const = default;
};

// Wraps one evaluated line and appends the result to out. Every character of the line
// except the line breaks and the spaces the lines are broken at ends up in out, a
// double-byte character is never split, and no line is left empty because its first
// character alone is wider than the width.
void WrapLine(const std::string &line, int availableWidthPx, bool wordBreak, const TvlTextMeasure &measure,
              std::vector<std::string> &out);

// Wraps every evaluated line by the options (the lines of WrapText) and returns the lines.
std::vector<std::string> WrapLines(const rtl::TStringList &lines, const TvlWrapOptions &options,
                                   const TvlTextMeasure &measure);

// Distance between the tops of two text lines: the line spacing plus the font's character
// height (fontHeightPx is negative for a size in points). At least 1, so that a negative
// spacing or a font of size 0 never stalls or divides by zero the code that counts lines.
// At most ClampPx's limit, however large the spacing and font.
int LineStepPx(int lineSpacingPx, int fontHeightPx);

// Positions and sizes far beyond any page. Font sizes, gaps and spacings out of all reason (a
// damaged file, a script) are summed in 64 bits and held within this many pixels either way
// instead of overflowing.
inline constexpr int64_t kFarPx = 1'000'000'000;
int ClampPx(int64_t valuePx);

}  // namespace vl
