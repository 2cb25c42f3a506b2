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
    int linePositionPx = frame.X + frame.GapX;
    int linesDrawn = 0;
    for (const std::string &raw : lines) {
        const TvlOutLine line = SplitMark(raw);
        const int textWidthPx = measure.TextWidthPx(line.Text);
        const int freePx = r.Height() - 2 * frame.GapY - textWidthPx;
        int alongPx;
        switch (alignment) {
            case vltaLeft:
                alongPx = r.Bottom - frame.GapY;
                break;
            case vltaRight:
                alongPx = textWidthPx + frame.Y + frame.GapY;
                break;
            case vltaCenter:
                alongPx = r.Bottom - 1 - frame.GapY - freePx / 2;
                break;
            default:
                alongPx = r.Height() + frame.Y - frame.GapY;
                break;
        }
        if (exportLine) {
            exportLine(line.Text, linePositionPx, alongPx, 0);
        } else {
            const int breaks =
                alignment == vltaJustify && !line.ParagraphEnd ? CountBreakCharacters(line.Text) : 0;
            if (breaks > 0) canvas.SetTextJustification(freePx, breaks);
            canvas.TextOut(linePositionPx, alongPx, line.Text);
            canvas.SetTextJustification(0, 0);
        }
        ++linesDrawn;
        linePositionPx += lineStepPx;
    }
    canvas.Font().SetOrientation(keptOrientation);
    return linesDrawn;
}

}  // namespace vl::detail
