#pragma once

#include <vector>

#include "platform/graphics/canvas.h"

// A canvas that draws nothing and keeps every call instead: what was drawn, where, with
// which tools. Tests read it, and the preview finds text on a page by drawing the page
// onto one and searching the text calls.
namespace rtl {

enum class TCanvasCallKind { Line, Rectangle, Ellipse, FillRegion, FrameRect, Pixel, Image, Text };

struct TCanvasCall {
    TCanvasCallKind Kind = TCanvasCallKind::Line;
    // Line: start and end (end excluded). Text: the top left of the first cell. Pixel: the pixel.
    QPoint From;
    QPoint To;
    // Shapes and images: the rectangle. FillRegion: the bounds of the region. Text: the
    // clip rectangle, empty when the text was not clipped.
    TRect Rect;
    QRegion Region;    // FillRegion only
    std::string Text;  // in the engine's code page
    // Line and shapes: the pen colour; fills: the brush colour; text: the font colour;
    // Pixel: its colour.
    TColor Color = clBlack;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int CharacterExtraPx = 0;
    int JustificationExtraPx = 0;
    int JustificationCount = 0;
    TTextOutOptions Options;
    QSize ImageSize;  // Image only
};

// The cell a recorded text call covers on the page, justification and character spacing
// included; for rotated text the upright box around the turned cell. Empty for other calls.
TRect TextCallBounds(const TCanvasCall &call);

class TRecordingCanvas : public TCanvas {
public:
    // The extent stands for the page the recording is of; clip calls are recorded against it.
    explicit TRecordingCanvas(int widthPx = 100000, int heightPx = 100000, int pixelsPerInch = 96);

    const std::vector<TCanvasCall> &Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The text calls in drawing order.
    std::vector<const TCanvasCall *> TextCalls() const;
    TRect DeviceBounds() const override { return {0, 0, widthPx_, heightPx_}; }

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoRectangle(const TRect &r) override;
    void DoEllipse(const TRect &r) override;
    void DoFillRegion(const QRegion &region) override;
    void DoFrameRect(const TRect &r) override;
    void DoSetPixel(int x, int y, TColor color) override;
    void DoDrawImage(const TRect &target, const QImage &image) override;
    // Recorded as an image of the target's size, without drawing it.
    void DoDrawVector(const TRect &target, const TVectorDrawing &drawing) override;
    void DoText(int x, int y, const TTextOutOptions &options, const TRect &r, const QString &text,
                const std::string &engineText) override;
    void ClipChanged() override {}

private:
    TCanvasCall &Record(TCanvasCallKind kind, TColor color);

    int widthPx_;
    int heightPx_;
    std::vector<TCanvasCall> calls_;
};

}  // namespace rtl
