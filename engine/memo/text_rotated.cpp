/*
 * Draws lines turned by 90 degrees: the font is rotated for the loop and put back after it, each
 * line becomes a column stepped rightward by the line step, and the alignment picks where the line
 * starts along the column. A line goes to the export callback when one is set, otherwise to the
 * canvas, justified only when it does not end its paragraph.
 */
#include <algorithm>
#include <cstdint>

#include "engine/memo/memo_flags.h"
#include "engine/memo/text_output_internal.h"
#include "engine/memo/text_wrap.h"
#include "platform/graphics/canvas.h"

namespace vl::detail {

namespace {

constexpr int kRotatedOrientationTenths = 900;  // the baseline runs from bottom to top

}  // namespace

// Lines run upward; each line is a column, the first at the left. The position along a line
// is where its first character sits, at the bottom of the column.
int ShowTextVertical(rtl::TCanvas &canvas, const TvlTextFrame &frame, const std::vector<std::string> &lines,
                     const TvlTextMeasure &measure, const TvlLineExport &exportLine) {
    const rtl::TRect &r = frame.DrawRect;
    const int keptOrientation = canvas.Font().Orientation();
    canvas.Font().SetOrientation(kRotatedOrientationTenths);
    const int lineStepPx = LineStepPx(frame.LineSpacingPx, canvas.Font().Height());
    const int32_t alignment = frame.Alignment & vltaHorizontalMask;
    int64_t linePositionPx = int64_t(frame.X) + frame.GapX;
    int linesDrawn = 0;
    for (const std::string &raw : lines) {
        const TvlOutLine line = SplitMark(raw);
        const int textWidthPx = measure.TextWidthPx(line.Text);
        // Room left after the text and both gaps; negative when the text is longer than the
        // column, so a centred line then overhangs both ends equally.
        const int64_t freePx = int64_t(r.Height()) - 2 * int64_t(frame.GapY) - textWidthPx;
        int64_t alongPx;
        switch (alignment) {
            case vltaLeft:
                alongPx = int64_t(r.Bottom) - frame.GapY;
                break;
            case vltaRight:
                // The text runs upward from here and ends at frame.Y + GapY; for example, Y 0,
                // GapY 2 and width 50 start it at 52.
                alongPx = int64_t(textWidthPx) + frame.Y + frame.GapY;
                break;
            case vltaCenter:
                alongPx = int64_t(r.Bottom) - 1 - frame.GapY - freePx / 2;
                break;
            default:
                alongPx = int64_t(r.Height()) + frame.Y - frame.GapY;
                break;
        }
        if (exportLine) {
            exportLine(line.Text, ClampPx(linePositionPx), ClampPx(alongPx), 0);
        } else {
            const int breaks =
                alignment == vltaJustify && !line.ParagraphEnd ? CountBreakCharacters(line.Text) : 0;
            if (breaks > 0) canvas.SetTextJustification(ClampPx(freePx), breaks);
            canvas.TextOut(ClampPx(linePositionPx), ClampPx(alongPx), line.Text);
            // Reset after each line so justification never carries into the next line or later
            // drawing.
            canvas.SetTextJustification(0, 0);
        }
        ++linesDrawn;
        linePositionPx += lineStepPx;
    }
    canvas.Font().SetOrientation(keptOrientation);
    return linesDrawn;
}

}  // namespace vl::detail
