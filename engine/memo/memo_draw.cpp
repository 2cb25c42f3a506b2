#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/globals.h"
#include "engine/memo/memo_view.h"
#include "engine/memo/text_output.h"
#include "engine/memo/text_wrap.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl_number.h"

// Wrapping and drawing of a text object. The text is always wrapped at 100 % on the 96-dpi
// measuring canvas and only positioned at the drawing's zoom, so a page breaks its lines the
// same way on screen, in the thumbnail and on the printer.
namespace vl {

namespace {

constexpr int kRotatedOrientationTenths = 900;
// AutoWidth objects wrap in a wider box while their width is worked out.
constexpr int kAutoWidthWrapAllowanceUnits = 100;

int RoundPx(double value) {
    if (std::isnan(value)) return 0;
    return ClampPx(rtl::Round(std::clamp(value, double(-kFarPx), double(kFarPx))));
}

std::vector<std::string> LinesOf(const rtl::TStringList &list) {
    return {list.begin(), list.end()};
}

// count lines of the list from first on (as many as there are).
std::vector<std::string> LinesOf(const rtl::TStringList &list, int first, int64_t count) {
    const int64_t begin = std::clamp<int64_t>(first, 0, list.Count());
    const int64_t end = begin + std::clamp<int64_t>(count, 0, list.Count() - begin);
    return {list.begin() + begin, list.begin() + end};
}

}  // namespace

void TvlMemoView::AssignFont(rtl::TCanvas &canvas) {
    canvas.SetBkMode(rtl::TBkMode::Transparent);
    canvas.SetFont(Font);
    if (ToPrinter) return;  // the printer canvas keeps the point size
    // Rotated text lies across the page: its character height runs along x.
    const double zoom = Rotated() ? ZoomX : ZoomY;
    const double heightPx = std::clamp(Font.Size() * 96.0 / 72.0 * zoom, double(-kFarPx), double(kFarPx));
    canvas.Font().SetHeight(-ClampPx(zoom == 1.0 ? rtl::Round(heightPx) : rtl::Trunc(heightPx)));
}

void TvlMemoView::WrapText() {
    rtl::TCanvas &canvas = MeasureBitmap().Canvas();
    canvas.SetFont(Font);
    canvas.Font().SetHeight(FontHeightAt96Dpi(Font.Size()));
    canvas.SetTextCharacterExtra(CharSpacing);
    if (Rotated()) canvas.Font().SetOrientation(kRotatedOrientationTenths);

    TvlWrapOptions options;
    options.Rotated = Rotated();
    options.AvailableWidthPx = ClampPx(Rotated() ? Height - 2 * int64_t(GapY) : Width - 2 * int64_t(GapX));
    options.WordWrap = (Flags & flWordWrap) != 0;
    options.WordBreak = (Flags & flWordBreak) != 0;
    options.AlreadyWrapped = AlreadyWrapped;
    options.DesignMode = DocumentMode == dmDesigning;
    LineStep = LineStepPx(LineSpacing, canvas.Font().Height());
    const std::vector<std::string> wrapped = WrapLines(EvaluatedLines, options, TvlCanvasMeasure(canvas));
    canvas.Font().SetOrientation(0);
    canvas.SetTextCharacterExtra(0);

    rtl::TStringList &scratch = ScratchList();
    scratch.Clear();
    for (const std::string &line : wrapped) scratch.Add(line);
    const int gap = Rotated() ? GapX : GapY;
    WrappedHeight = ClampPx(2 * int64_t(gap) + int64_t(wrapped.size()) * LineStep);
}

void TvlMemoView::ShowText() {
    if (!DrawCanvas) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    AssignFont(canvas);
    canvas.SetTextCharacterExtra(RoundPx(CharSpacing * ZoomX));

    // Rotated text runs its lines across the page, so its spacing and the width of the
    // wrapped block scale with the horizontal zoom.
    const double lineZoom = Rotated() ? ZoomX : ZoomY;
    TvlTextFrame frame;
    frame.X = Left;
    frame.Y = Top;
    frame.GapX = GapX;
    frame.GapY = GapY;
    frame.DrawRect = DrawRect;
    frame.Alignment = Alignment;
    frame.LineSpacingPx = RoundPx(LineSpacing * lineZoom);
    frame.WrappedHeightPx = RoundPx(WrappedHeight * lineZoom);
    frame.ClipToBottom = ClipToBottom;
    frame.RtlReading = (Flags & flRTLReading) != 0;
    frame.DesignMode = DocumentMode == dmDesigning;
    frame.FrameTyp = FrameTyp;

    TvlLineExport exportLine;
    if (ExportOutput) {
        exportLine = [this](const std::string &line, int startXPx, int linePositionPx, uint16_t mask) {
            if (MemoLinks.ExportLine)
                MemoLinks.ExportLine(*this, line, DrawRect, startXPx, mask, linePositionPx);
        };
    }
    // Text cut at the object's bottom is handed only the lines that can start above it, from
    // the part of a split text being printed on: a long text split over many pages is then
    // never copied whole for each part.
    int64_t count = EvaluatedLines.Count();
    if (ClipToBottom && !Rotated() && !exportLine) {
        const int stepPx = LineStepPx(frame.LineSpacingPx, canvas.Font().Height());
        const int64_t roomPx = int64_t(DrawRect.Bottom) - 1 - (int64_t(frame.Y) + frame.GapY);
        if (stepPx > 0) count = std::max<int64_t>(0, roomPx / stepPx) + 1;
    }
    const int first = OutputStage == 2 ? SplitFirstLine : 0;
    LinesDrawn = ShowTextLines(canvas, frame, LinesOf(EvaluatedLines, first, count), TvlCanvasMeasure(canvas),
                               exportLine);
}

void TvlMemoView::DrawUnderlines() {
    if (!(Flags & flUnderlines) || !DrawCanvas) return;
    AssignFont(*DrawCanvas);
    TvlUnderlineRows rows;
    rows.X = Left;
    rows.Y = Top;
    rows.WidthPx = Width;
    rows.HeightPx = Height;
    rows.GapY = GapY;
    rows.LineSpacingPx = RoundPx(LineSpacing * ZoomY);
    rows.FontHeightPx = DrawCanvas->Font().Height();
    rows.ZoomY = ZoomY;
    rows.Color = FrameColor;
    rows.PenWidthPx = RoundPx(FrameWidth);
    DrawUnderlineRows(*DrawCanvas, rows);
}

int TvlMemoView::CalcWidth(const rtl::TStringList &lines) {
    rtl::TCanvas &canvas = DrawCanvas ? *DrawCanvas : MeasureBitmap().Canvas();
    AssignFont(canvas);
    canvas.SetTextCharacterExtra(RoundPx(CharSpacing * ZoomX));
    const int widthPx = TextBlockWidthPx(LinesOf(lines), TvlCanvasMeasure(canvas));
    const double zoomX = ZoomX > 0 ? ZoomX : 1.0;
    return RoundPx(widthPx / zoomX + FrameWidth + 2.0 * GapX + 1);
}

void TvlMemoView::Draw(rtl::TCanvas &canvas) {
    DrawCanvas = &canvas;
    const bool autoWidth = (Flags & flAutoWidth) && DocumentMode == dmPrinting && Memo.Count() > 0;
    if (autoWidth) {
        const int widthUnits = CalcWidth(Memo);
        if (Rotated()) {
            Height = widthUnits;
        } else {
            // A right-aligned object keeps its right edge and grows to the left.
            if (Alignment & vltaRight) Left = ClampPx(int64_t(Left) + Width - widthUnits);
            Width = widthUnits;
        }
    }
    PrepareDraw(&canvas);
    ClipToBottom = false;

    EvaluatedLines.Assign(Memo);
    if (EvaluatedLines.Count() > 0) {
        AlreadyWrapped = HasParagraphMark(EvaluatedLines.Text());
        const int last = EvaluatedLines.Count() - 1;
        if (EvaluatedLines[last] == std::string(1, kParagraphMark)) EvaluatedLines.Delete(last);
        const double keptZoomX = ZoomX, keptZoomY = ZoomY;
        ZoomX = ZoomY = 1.0;
        ScaleForDraw();
        if (autoWidth) Width += kAutoWidthWrapAllowanceUnits;
        WrapText();
        RestoreBounds();
        ZoomX = keptZoomX;
        ZoomY = keptZoomY;
        EvaluatedLines.Assign(ScratchList());
    }

    ScaleForDraw();
    if (!ExportOutput) {
        PaintBackground();
        PaintFrame();
        DrawUnderlines();
    }
    if (EvaluatedLines.Count() > 0) ShowText();
    canvas.SetTextCharacterExtra(0);
    RestoreBounds();
}

}  // namespace vl
