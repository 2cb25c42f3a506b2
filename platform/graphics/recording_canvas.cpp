/*
 * Keeps drawing calls instead of drawing them. Each Do method appends a TCanvasCall through
 * Record, which copies the current pen, brush, font and spacing, and then fills in the fields of
 * that call's kind. TextCallBounds turns a recorded text back into the box it covers on the page.
 */
#include "platform/graphics/recording_canvas.h"

#include <QTransform>

#include "platform/codepage.h"

namespace rtl {

// The text is measured again from its engine-code-page bytes. The cell is turned about its start
// by the font orientation, in tenths of a degree and negated, so 900 turns it -90 degrees. mapRect
// then gives the upright box around the turned cell.
TRect TextCallBounds(const TCanvasCall &call) {
    if (call.Kind != TCanvasCallKind::Text) return {};
    const QString text = ToQString(call.Text);
    int widthPx = MeasureTextWidth(call.Font, call.CharacterExtraPx, text);
    if (call.JustificationCount > 0) {
        // Break characters are the space and the no-break space. The justification extra counts
        // only when there are at least JustificationCount of them: "a b c" with a count of 2 gets
        // the extra, and with 3 it does not.
        const int breaks = int(text.count(QChar(0x20)) + text.count(QChar(0xA0)));
        if (breaks >= call.JustificationCount) widthPx += call.JustificationExtraPx;
    }
    const QRect cell(0, 0, widthPx, MeasureFontMetric(call.Font).Height);
    QTransform placement;
    placement.translate(call.From.x(), call.From.y());
    placement.rotate(-call.Font.Orientation() / 10.0);
    return TRect::FromQRect(placement.mapRect(cell));
}

TRecordingCanvas::TRecordingCanvas(int widthPx, int heightPx, int pixelsPerInch)
    : TCanvas(pixelsPerInch), widthPx_(widthPx), heightPx_(heightPx) {}

std::vector<const TCanvasCall *> TRecordingCanvas::TextCalls() const {
    std::vector<const TCanvasCall *> texts;
    for (const TCanvasCall &call : calls_)
        if (call.Kind == TCanvasCallKind::Text) texts.push_back(&call);
    return texts;
}

// The returned reference points into calls_, and the next emplace_back may move the vector's
// storage. Callers therefore set their fields at once.
TCanvasCall &TRecordingCanvas::Record(TCanvasCallKind kind, TColor color) {
    TCanvasCall &call = calls_.emplace_back();
    call.Kind = kind;
    call.Color = color;
    call.Pen = Pen();
    call.Brush = Brush();
    call.Font = Font();
    call.CharacterExtraPx = TextCharacterExtra();
    call.JustificationExtraPx = JustificationExtra();
    call.JustificationCount = JustificationCount();
    return call;
}

void TRecordingCanvas::DoLine(QPoint from, QPoint to) {
    TCanvasCall &call = Record(TCanvasCallKind::Line, Pen().Color());
    call.From = from;
    call.To = to;
}

void TRecordingCanvas::DoRectangle(const TRect &r) {
    Record(TCanvasCallKind::Rectangle, Pen().Color()).Rect = r;
}

void TRecordingCanvas::DoEllipse(const TRect &r) {
    Record(TCanvasCallKind::Ellipse, Pen().Color()).Rect = r;
}

void TRecordingCanvas::DoFillRegion(const QRegion &region) {
    TCanvasCall &call = Record(TCanvasCallKind::FillRegion, Brush().Color());
    call.Region = region;
    call.Rect = TRect::FromQRect(region.boundingRect());
}

void TRecordingCanvas::DoFrameRect(const TRect &r) {
    Record(TCanvasCallKind::FrameRect, Brush().Color()).Rect = r;
}

void TRecordingCanvas::DoSetPixel(int x, int y, TColor color) {
    TCanvasCall &call = Record(TCanvasCallKind::Pixel, color);
    call.From = QPoint(x, y);
    call.Rect = {x, y, x + 1, y + 1};
}

void TRecordingCanvas::DoDrawImage(const TRect &target, const QImage &image) {
    TCanvasCall &call = Record(TCanvasCallKind::Image, clBlack);
    call.Rect = target;
    call.ImageSize = image.size();
}

void TRecordingCanvas::DoDrawVector(const TRect &target, const TVectorDrawing &) {
    TCanvasCall &call = Record(TCanvasCallKind::Image, clBlack);
    call.Rect = target;
    call.ImageSize = QSize(target.Width(), target.Height());
}

// The QString is not kept; TextCallBounds rebuilds it from the engine text with ToQString.
void TRecordingCanvas::DoText(int x, int y, const TTextOutOptions &options, const TRect &r, const QString &,
                              const std::string &engineText) {
    TCanvasCall &call = Record(TCanvasCallKind::Text, Font().Color());
    call.From = QPoint(x, y);
    // An unclipped text gets an empty Rect, so a maintainer cannot tell its extent from Rect;
    // TextCallBounds gives it instead.
    call.Rect = options.Clipped ? r : TRect{};
    call.Options = options;
    call.Text = engineText;
}

}  // namespace rtl
