#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/memo/text_measure.h"
#include "platform/graphics/graphics_objects.h"

namespace rtl {
class TCanvas;
}

// Putting wrapped lines on a canvas: horizontal and rotated line loops with alignment,
// justification, vertical centring and bottom alignment, clipping at the bottom, and the
// Underlines rows. Everything is in device pixels of the drawing: the caller has scaled the
// object to the zoom and set the canvas font (its Height is the scaled character height,
// negative) and character spacing.
namespace vl {

struct TvlTextFrame {
    int X = 0;  // the object's left and top
    int Y = 0;
    int GapX = 0;
    int GapY = 0;
    rtl::TRect DrawRect;
    int32_t Alignment = 0;
    int LineSpacingPx = 0;
    // Height of the wrapped text with both gaps (its width when rotated), for vltaMiddle and
    // vltaDown.
    int WrappedHeightPx = 0;
    bool ClipToBottom = false;  // stop before the first line that would end below the clip rectangle
    bool RtlReading = false;
    bool DesignMode = false;
    uint16_t FrameTyp = 0;  // the frame lines, for the masks handed to an export filter
};

// Receives each line instead of the canvas while an object is exported: the text without
// its mark, where it starts across and along, and the frame lines that belong to this line
// (the first of several lines has no bottom line, the last no top line).
using TvlLineExport =
    std::function<void(const std::string &line, int startXPx, int linePositionPx, uint16_t frameMask)>;

// Draws the lines (or hands them to exportLine when it is set) and returns how many were
// drawn. The mark is removed before drawing and decides the last line of a paragraph,
// which justification leaves unspread.
int ShowTextLines(rtl::TCanvas &canvas, const TvlTextFrame &frame, const std::vector<std::string> &lines,
                  const TvlTextMeasure &measure, const TvlLineExport &exportLine = {});

// The Underlines rows of an object of heightPx: one line across the object under every row
// that fits, at the foot of each text row.
struct TvlUnderlineRows {
    int X = 0;
    int Y = 0;
    int WidthPx = 0;
    int HeightPx = 0;
    int GapY = 0;
    int LineSpacingPx = 0;
    int FontHeightPx = 0;  // negative for a size in points
    double ZoomY = 1.0;
    rtl::TColor Color = rtl::clBlack;
    int PenWidthPx = 1;
};
// Returns the number of rows the object holds; rows outside the canvas's clip box are
// left out of the drawing.
int DrawUnderlineRows(rtl::TCanvas &canvas, const TvlUnderlineRows &rows);

// Width of the widest line of the text the lines make (marks removed, the text split again at
// its line breaks), as the canvas measures it.
int TextBlockWidthPx(const std::vector<std::string> &lines, const TvlTextMeasure &measure);

}  // namespace vl
