#pragma once

#include <string>
#include <vector>

#include "engine/memo/text_output.h"

// What the horizontal and the rotated line loops share.
namespace vl::detail {

// A line to draw: its text without the mark, and whether it ends its paragraph (an empty
// line or one that carried the mark).
struct TvlOutLine {
    std::string Text;
    bool ParagraphEnd = false;
};
TvlOutLine SplitMark(const std::string &line);

// Number of break characters (space and no-break space) that justification spreads over.
int CountBreakCharacters(const std::string &text);

int ShowTextHorizontal(rtl::TCanvas &canvas, const TvlTextFrame &frame, const std::vector<std::string> &lines,
                       const TvlTextMeasure &measure, const TvlLineExport &exportLine);
int ShowTextVertical(rtl::TCanvas &canvas, const TvlTextFrame &frame, const std::vector<std::string> &lines,
                     const TvlTextMeasure &measure, const TvlLineExport &exportLine);

}  // namespace vl::detail
