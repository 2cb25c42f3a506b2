#include "engine/memo/text_output.h"

#include <QString>
#include <algorithm>
#include <cstdint>

#include "engine/memo/memo_flags.h"
#include "engine/memo/text_output_internal.h"
#include "engine/memo/text_wrap.h"
#include "engine/view/view.h"
#include "platform/codepage.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl_number.h"

namespace vl {

namespace detail {

TvlOutLine SplitMark(const std::string &line) {
    TvlOutLine out;
    out.Text = line;
    out.ParagraphEnd = line.empty();
    if (!line.empty() && line.back() == kParagraphMark) {
        out.Text.pop_back();
        out.ParagraphEnd = true;
    }
    return out;
}

int CountBreakCharacters(const std::string &text) {
    int count = 0;
    for (QChar c : rtl::ToQString(text))
        if (c.unicode() == 0x20 || c.unicode() == 0xA0) ++count;
    return count;
}

namespace {

// The frame lines of line `index` of `count` lines handed to an export filter: lines that
// continue below have no bottom line, lines continued from above no top line.
uint16_t ExportFrameMask(uint16_t frameTyp, std::size_t index, std::size_t count) {
    if (count <= 1) return frameTyp;
    uint16_t mask = frameTyp;
    if (index + 1 < count) mask &= ~vlftBottom;
    if (index > 0) mask &= ~vlftTop;
    return mask;
}

}  // namespace

int ShowTextHorizontal(rtl::TCanvas &canvas, const TvlTextFrame &frame, const std::vector<std::string> &lines,
                       const TvlTextMeasure &measure, const TvlLineExport &exportLine) {
    const rtl::TRect &r = frame.DrawRect;
    const rtl::TRect clip{r.Left + 1, r.Top, r.Right - 2, r.Bottom - 1};
    const int lineStepPx = LineStepPx(frame.LineSpacingPx, canvas.Font().Height());
    int32_t alignment = frame.Alignment & vltaHorizontalMask;
    // The designer shows a lone expression wider than the object right-aligned, so its end
    // (usually the field name) stays in view.
    if (frame.DesignMode && lines.size() == 1 && !lines[0].empty() && lines[0][0] == '[' &&
        measure.TextWidthPx(lines[0]) > clip.Width())
        alignment = vltaRight;

    rtl::TTextOutOptions options;
    options.Clipped = true;
    options.RtlReading = frame.RtlReading;
    int64_t linePositionPx = int64_t(frame.Y) + frame.GapY;
    int linesDrawn = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (frame.ClipToBottom && linePositionPx + lineStepPx > clip.Bottom) break;
        const TvlOutLine line = SplitMark(lines[index]);
        const int breaks = !exportLine && alignment == vltaJustify && !line.ParagraphEnd
                               ? CountBreakCharacters(line.Text)
                               : 0;
        // A line that starts at the left edge and is not spread needs no measuring.
        const bool measured = alignment == vltaRight || alignment == vltaCenter || breaks > 0;
        const int textWidthPx = measured ? measure.TextWidthPx(line.Text) : 0;
        const int64_t freePx = int64_t(r.Width()) - 2 * int64_t(frame.GapX) - textWidthPx;
        int64_t startXPx = int64_t(frame.X) + frame.GapX;
        if (alignment == vltaRight) startXPx = int64_t(r.Width()) + frame.X - 1 - frame.GapX - textWidthPx;
        if (alignment == vltaCenter) startXPx = freePx / 2 + frame.X + frame.GapX;
        if (exportLine) {
            exportLine(line.Text, ClampPx(startXPx), ClampPx(linePositionPx),
                       ExportFrameMask(frame.FrameTyp, index, lines.size()));
        } else {
            if (breaks > 0) canvas.SetTextJustification(ClampPx(freePx), breaks);
            canvas.ExtTextOut(ClampPx(startXPx), ClampPx(linePositionPx), options, clip, line.Text);
            if (breaks > 0) canvas.SetTextJustification(0, 0);
        }
        ++linesDrawn;
        linePositionPx += lineStepPx;
    }
    return linesDrawn;
}

}  // namespace detail

int ShowTextLines(rtl::TCanvas &canvas, const TvlTextFrame &frame, const std::vector<std::string> &lines,
                  const TvlTextMeasure &measure, const TvlLineExport &exportLine) {
    TvlTextFrame placed = frame;
    const bool middle = (frame.Alignment & vltaMiddle) != 0;
    const bool down = (frame.Alignment & vltaDown) != 0;
    placed.Alignment = frame.Alignment & ~(vltaMiddle | vltaDown);
    const rtl::TRect &r = frame.DrawRect;
    // Both bits together place the text at the top, as neither alone would.
    if (middle != down) {
        if (frame.Alignment & vltaVertical) {
            if (middle) placed.X = ClampPx(placed.X + (int64_t(r.Width()) - frame.WrappedHeightPx) / 2);
            if (down) placed.X = ClampPx(int64_t(r.Right) - frame.WrappedHeightPx);
        } else if (!frame.ClipToBottom) {
            if (middle) placed.Y = ClampPx(placed.Y + (int64_t(r.Height()) - frame.WrappedHeightPx) / 2);
            if (down) placed.Y = ClampPx(int64_t(r.Bottom) - frame.WrappedHeightPx - 1);
        }
    }
    if (placed.Alignment & vltaVertical)
        return detail::ShowTextVertical(canvas, placed, lines, measure, exportLine);
    return detail::ShowTextHorizontal(canvas, placed, lines, measure, exportLine);
}

int DrawUnderlineRows(rtl::TCanvas &canvas, const TvlUnderlineRows &rows) {
    const int stepPx = LineStepPx(rows.LineSpacingPx, rows.FontHeightPx);
    canvas.Pen().SetColor(rows.Color);
    canvas.Pen().SetWidth(rows.PenWidthPx);
    canvas.Pen().SetStyle(rtl::TPenStyle::Solid);
    const int count = rows.HeightPx / stepPx;
    if (count <= 0) return 0;
    // Only the rows that can reach the target are drawn: an object of absurd height (a
    // damaged file, a script) would otherwise keep the drawing busy for minutes with rows
    // nobody sees. A wide pen reaches its width above and below its row; of the rows outside
    // the target, the nearest one on each side covers all that the farther ones would, so no
    // more than a step is looked at beyond each edge, however wide the pen.
    const int64_t firstPx = int64_t(rows.Y) + rows.GapY + rtl::Round(2 * rows.ZoomY) - rows.FontHeightPx;
    const rtl::TRect bounds = canvas.ClipBox();
    const int64_t reachPx = std::clamp<int64_t>(rows.PenWidthPx, 1, stepPx);
    const int64_t topPx = int64_t(bounds.Top) - reachPx - firstPx;
    const int64_t bottomPx = int64_t(bounds.Bottom) + reachPx - firstPx;
    const int64_t firstRow = std::max<int64_t>(1, topPx <= 0 ? 1 : (topPx + stepPx - 1) / stepPx + 1);
    const int64_t lastRow = std::min<int64_t>(count, bottomPx < 0 ? 0 : bottomPx / stepPx + 1);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const int t = static_cast<int>(firstPx + (row - 1) * stepPx);
        canvas.MoveTo(rows.X, t);
        canvas.LineTo(rows.X + rows.WidthPx - 1, t);
    }
    return count;
}

int TextBlockWidthPx(const std::vector<std::string> &lines, const TvlTextMeasure &measure) {
    std::string text;
    for (const std::string &line : lines) text += RemoveParagraphMarks(line) + "\r\n";
    int widestPx = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        widestPx = std::max(widestPx, measure.TextWidthPx(text.substr(start, end - start)));
        // CR LF, CR or LF end one line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return widestPx;
}

}  // namespace vl
