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

void TvlMemoView::AssignFont(rtl::TCanvas &canvas, double zoomX, double zoomY) {
    canvas.SetBkMode(rtl::TBkMode::Transparent);
    canvas.SetFont(Font);
    if (ToPrinter) return;  // the printer canvas keeps the point size
    // Rotated text lies across the page: its character height runs along x.
    const double zoom = Rotated() ? zoomX : zoomY;
    const double heightPx = std::clamp(Font.Size() * 96.0 / 72.0 * zoom, double(-kFarPx), double(kFarPx));
    canvas.Font().SetHeight(-ClampPx(zoom == 1.0 ? rtl::Round(heightPx) : rtl::Trunc(heightPx)));
}

bool TvlMemoView::WrapMemo::Holds(const rtl::TStringList &lines, const rtl::TFont &font, int32_t charSpacing,
                                  int32_t lineSpacing, const TvlWrapOptions &options) const {
    return Valid && Options == options && CharSpacing == charSpacing && LineSpacing == lineSpacing &&
           Font == font && std::equal(lines.begin(), lines.end(), Evaluated.begin(), Evaluated.end());
}

void TvlMemoView::WrapText(const TvlDeviceBox &box) {
    TvlWrapOptions options;
    options.Rotated = Rotated();
    options.AvailableWidthPx =
        ClampPx(Rotated() ? box.Height - 2 * int64_t(box.GapY) : box.Width - 2 * int64_t(box.GapX));
    options.WordWrap = (Flags & flWordWrap) != 0;
    options.WordBreak = (Flags & flWordBreak) != 0;
    options.AlreadyWrapped = AlreadyWrapped;
    options.DesignMode = DocumentMode == dmDesigning;

    // The same lines in the same font and width wrap the same way: a page drawn again (the
    // preview repainting, printing what was previewed) takes the lines of the last wrapping.
    if (!wrapMemo_.Holds(EvaluatedLines, Font, CharSpacing, LineSpacing, options)) {
        rtl::TCanvas &canvas = MeasureBitmap().Canvas();
        canvas.SetFont(Font);
        canvas.Font().SetHeight(FontHeightAt96Dpi(Font.Size()));
        canvas.SetTextCharacterExtra(CharSpacing);
        if (Rotated()) canvas.Font().SetOrientation(kRotatedOrientationTenths);
        wrapMemo_.Valid = false;
        wrapMemo_.LineStep = LineStepPx(LineSpacing, canvas.Font().Height());
        wrapMemo_.Wrapped = WrapLines(EvaluatedLines, options, TvlCanvasMeasure(canvas));
        canvas.Font().SetOrientation(0);
        canvas.SetTextCharacterExtra(0);
        wrapMemo_.Evaluated.assign(EvaluatedLines.begin(), EvaluatedLines.end());
        wrapMemo_.Font = Font;
        wrapMemo_.CharSpacing = CharSpacing;
        wrapMemo_.LineSpacing = LineSpacing;
        wrapMemo_.Options = options;
        wrapMemo_.Valid = true;
    }
    LineStep = wrapMemo_.LineStep;
    rtl::TStringList &scratch = ScratchList();
    scratch.Clear();
    for (const std::string &line : wrapMemo_.Wrapped) scratch.Add(line);
    const int gap = Rotated() ? box.GapX : box.GapY;
    WrappedHeight = ClampPx(2 * int64_t(gap) + int64_t(wrapMemo_.Wrapped.size()) * LineStep);
}

void TvlMemoView::ShowText(const TvlDeviceBox &box) {
    if (!DrawCanvas) return;
    rtl::TCanvas &canvas = *DrawCanvas;
    AssignFont(canvas, box.ZoomX, box.ZoomY);
    canvas.SetTextCharacterExtra(RoundPx(CharSpacing * box.ZoomX));

    // Rotated text runs its lines across the page, so its spacing and the width of the
    // wrapped block scale with the horizontal zoom.
    const double lineZoom = Rotated() ? box.ZoomX : box.ZoomY;
    TvlTextFrame frame;
    frame.X = box.Left;
    frame.Y = box.Top;
    frame.GapX = box.GapX;
    frame.GapY = box.GapY;
    frame.DrawRect = box.DrawRect;
    frame.Alignment = Alignment;
    frame.LineSpacingPx = RoundPx(LineSpacing * lineZoom);
    frame.WrappedHeightPx = RoundPx(WrappedHeight * lineZoom);
    frame.ClipToBottom = ClipToBottom;
    frame.RtlReading = (Flags & flRTLReading) != 0;
    frame.DesignMode = DocumentMode == dmDesigning;
    frame.FrameTyp = FrameTyp;

    TvlLineExport exportLine;
    if (ExportOutput) {
        exportLine = [this, &box](const std::string &line, int startXPx, int linePositionPx, uint16_t mask) {
            if (MemoLinks.ExportLine)
                MemoLinks.ExportLine(*this, line, box.DrawRect, startXPx, mask, linePositionPx);
        };
    }
    // Text cut at the object's bottom is handed only the lines that can start above it, from
    // the part of a split text being printed on: a long text split over many pages is then
    // never copied whole for each part.
    int64_t count = EvaluatedLines.Count();
    if (ClipToBottom && !Rotated() && !exportLine) {
        const int stepPx = LineStepPx(frame.LineSpacingPx, canvas.Font().Height());
        const int64_t roomPx = int64_t(box.DrawRect.Bottom) - 1 - (int64_t(frame.Y) + frame.GapY);
        if (stepPx > 0) count = std::max<int64_t>(0, roomPx / stepPx) + 1;
    }
    const int first = OutputStage == 2 ? SplitFirstLine : 0;
    LinesDrawn = ShowTextLines(canvas, frame, LinesOf(EvaluatedLines, first, count), TvlCanvasMeasure(canvas),
                               exportLine);
}

void TvlMemoView::DrawUnderlines(const TvlDeviceBox &box) {
    if (!(Flags & flUnderlines) || !DrawCanvas) return;
    AssignFont(*DrawCanvas, box.ZoomX, box.ZoomY);
    TvlUnderlineRows rows;
    rows.X = box.Left;
    rows.Y = box.Top;
    rows.WidthPx = box.Width;
    rows.HeightPx = box.Height;
    rows.GapY = box.GapY;
    rows.LineSpacingPx = RoundPx(LineSpacing * box.ZoomY);
    rows.FontHeightPx = DrawCanvas->Font().Height();
    rows.ZoomY = box.ZoomY;
    rows.Color = FrameColor;
    rows.PenWidthPx = RoundPx(box.FrameWidth);
    DrawUnderlineRows(*DrawCanvas, rows);
}

int TvlMemoView::CalcWidth(const rtl::TStringList &lines) {
    rtl::TCanvas &canvas = DrawCanvas ? *DrawCanvas : MeasureBitmap().Canvas();
    AssignFont(canvas, ZoomX, ZoomY);
    canvas.SetTextCharacterExtra(RoundPx(CharSpacing * ZoomX));
    const int widthPx = TextBlockWidthPx(LinesOf(lines), TvlCanvasMeasure(canvas));
    const double zoomX = ZoomX > 0 ? ZoomX : 1.0;
    return RoundPx(widthPx / zoomX + FrameWidth + 2.0 * GapX + 1);
}

void TvlMemoView::FitAutoWidth() {
    if (!(Flags & flAutoWidth) || DocumentMode != dmPrinting || Memo.Count() == 0) return;
    const int widthUnits = CalcWidth(Memo);
    if (Rotated()) {
        Height = widthUnits;
    } else {
        // A right-aligned object keeps its right edge and grows to the left.
        if (Alignment & vltaRight) Left = ClampPx(int64_t(Left) + Width - widthUnits);
        Width = widthUnits;
    }
}

void TvlMemoView::Draw(rtl::TCanvas &canvas) {
    DrawCanvas = &canvas;
    const bool autoWidth = (Flags & flAutoWidth) && DocumentMode == dmPrinting && Memo.Count() > 0;
    // Measuring again gives the same width, so a prepared page that has been fitted once
    // stays as it is.
    if (autoWidth) FitAutoWidth();
    PrepareDraw(&canvas);
    ClipToBottom = false;

    EvaluatedLines.Assign(Memo);
    if (EvaluatedLines.Count() > 0) {
        // Line by line: the lines joined into one text would be built anew at every drawing.
        AlreadyWrapped = std::any_of(EvaluatedLines.begin(), EvaluatedLines.end(),
                                     [](const std::string &line) { return HasParagraphMark(line); });
        const int last = EvaluatedLines.Count() - 1;
        if (EvaluatedLines[last] == std::string(1, kParagraphMark)) EvaluatedLines.Delete(last);
        // Lines always break at 100 %, whatever the zoom they are drawn at.
        TvlDeviceBox wrapBox = ScaleToDevice(DrawnBounds(), {GapX, GapY, FrameWidth, FrameTyp}, {});
        if (autoWidth) wrapBox.Width += kAutoWidthWrapAllowanceUnits;
        WrapText(wrapBox);
        EvaluatedLines.Assign(ScratchList());
    }

    const TvlDeviceBox box = DeviceBox();
    if (!ExportOutput) {
        PaintBackground(box);
        PaintFrame(box);
        DrawUnderlines(box);
    }
    if (EvaluatedLines.Count() > 0) ShowText(box);
    canvas.SetTextCharacterExtra(0);
}

}  // namespace vl
