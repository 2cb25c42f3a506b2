#pragma once

#include <QLine>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/font_metrics.h"
#include "platform/graphics/graphics_objects.h"

// TCanvas: the drawing surface the engine, the preview and the designer draw on, with the
// behaviour of the Windows drawing layer the drawing code was written for:
// - every rectangle excludes its right and bottom edge; LineTo leaves out the end pixel;
// - text is placed by the top left corner of its cell, measured at 96 dpi (font_metrics.h);
// - character extra spacing and text justification stay set until changed;
// - the clip region is in device pixels.
// Coordinates are device pixels of the target. The engine scales positions and font heights
// itself (zoom, printer resolution), so a canvas normally draws 1:1; a caller that wants a
// whole drawing scaled (a thumbnail) hands TPainterCanvas a painter with a scale transform,
// and measuring stays unscaled.
// The state lives here; the targets (TPainterCanvas, TRecordingCanvas) implement the Do*
// primitives, which get coordinates already in the Windows convention.
namespace rtl {

// A picture that draws itself with a QPainter stretched into a rectangle (a metafile), so
// that a canvas can hand it the painter instead of a grid of pixels.
using TVectorDrawing = std::function<void(QPainter &painter, const QRectF &target)>;

struct TTextOutOptions {
    bool Clipped = false;     // clip the text to the rectangle
    bool Opaque = false;      // fill the rectangle with the brush colour first
    bool RtlReading = false;  // right-to-left reading order
};

class TCanvas {
public:
    explicit TCanvas(int pixelsPerInch = 96);
    virtual ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TPen &Pen() { return pen_; }
    TBrush &Brush() { return brush_; }
    TFont &Font() { return font_; }
    const TPen &Pen() const { return pen_; }
    const TBrush &Brush() const { return brush_; }
    const TFont &Font() const { return font_; }
    // Font := source, keeping the point size when the resolutions differ (TFont::Assign).
    void SetFont(const TFont &source) { font_.Assign(source); }
    // Resolution of the target: the one the font's point size refers to.
    int PixelsPerInch() const { return pixelsPerInch_; }

    // The background mode follows the brush (opaque with a solid brush) until SetBkMode
    // is called, and again after the next change of the brush.
    TBkMode BkMode() const;
    void SetBkMode(TBkMode mode);

    int TextCharacterExtra() const { return characterExtraPx_; }
    void SetTextCharacterExtra(int extraPx) { characterExtraPx_ = extraPx; }
    // Spreads breakExtraPx over the next breakCount break characters (spaces, also the
    // no-break space) of every line drawn, the first (breakExtraPx mod breakCount) getting
    // one pixel more; SetTextJustification(0, 0) ends it. Measuring is not affected.
    void SetTextJustification(int breakExtraPx, int breakCount);
    int JustificationExtra() const { return justifyExtraPx_; }
    int JustificationCount() const { return justifyCount_; }

    QPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    // A line from the pen position to (x, y), without the end pixel; the pen moves there.
    // A zero-length line draws a dot only with a pen wider than 1.
    void LineTo(int x, int y);
    // Each line as MoveTo(p1) and LineTo(p2) would draw it, all with the same pen; the pen
    // ends at the last line's end. Lines drawn together may cost one stroke.
    void Lines(std::span<const QLine> lines);
    // Outline with the pen, inside with the brush. With a clear pen the filled area is one
    // pixel narrower and lower, as on Windows.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect &r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    // Brush only; the pen mode does not apply.
    void FillRect(const TRect &r);
    void FillRegion(const QRegion &region);
    // A one-pixel frame along the inside of r in the brush.
    void FrameRect(const TRect &r);
    void SetPixel(int x, int y, TColor color);

    void Draw(int x, int y, const QImage &image);
    void StretchDraw(const TRect &target, const QImage &image);
    // A vector picture stretched into target and clipped to it.
    void StretchDrawVector(const TRect &target, const TVectorDrawing &drawing);

    // Text with the top left of its cell at (x, y) (rotated with the font's orientation).
    void TextOut(int x, int y, const std::string &text);
    // Text at (x, y) clipped to r; r is filled with the brush first unless the brush is clear.
    void TextRect(const TRect &r, int x, int y, const std::string &text);
    void ExtTextOut(int x, int y, const TTextOutOptions &options, const TRect &r, const std::string &text);

    // Sizes with the current font and character extra spacing, at 96 dpi.
    int TextWidth(const std::string &text) const;
    int TextHeight(const std::string &text) const;
    QSize TextExtent(const std::string &text) const;
    TTextMetric TextMetric() const;

    // Clip regions in device pixels. None means the whole target.
    void SetClipRect(const TRect &r);
    void SetClipRegion(const QRegion &region);
    void IntersectClipRect(const TRect &r);
    void ExcludeClipRect(const TRect &r);
    void RemoveClip();
    const std::optional<QRegion> &ClipRegion() const { return clip_; }
    // The bounds of the clip region, or of the target when there is none.
    TRect ClipBox() const;
    // The extent of the target in device pixels.
    virtual TRect DeviceBounds() const = 0;

protected:
    // The text after the justification split: pieces drawn one after the other, each
    // ending at a break character, with the pixels added after it.
    struct TextPiece {
        QString Text;
        double OffsetPx = 0;  // from the start of the line, along the baseline
    };
    std::vector<TextPiece> LayoutLine(const QString &text) const;

    virtual void DoLine(QPoint from, QPoint to) = 0;  // from `from` to `to`, end pixel excluded
    // By default one DoLine a line.
    virtual void DoLines(std::span<const QLine> lines);
    virtual void DoRectangle(const TRect &r) = 0;
    virtual void DoEllipse(const TRect &r) = 0;
    virtual void DoFillRegion(const QRegion &region) = 0;
    virtual void DoFrameRect(const TRect &r) = 0;
    virtual void DoSetPixel(int x, int y, TColor color) = 0;
    virtual void DoDrawImage(const TRect &target, const QImage &image) = 0;
    // By default the picture is drawn into an image of the target's size.
    virtual void DoDrawVector(const TRect &target, const TVectorDrawing &drawing);
    virtual void DoText(int x, int y, const TTextOutOptions &options, const TRect &r, const QString &text,
                        const std::string &engineText) = 0;
    virtual void ClipChanged() = 0;

private:
    TPen pen_;
    TBrush brush_;
    TFont font_;
    int pixelsPerInch_;
    QPoint penPos_;
    TBkMode explicitBkMode_ = TBkMode::Opaque;
    uint32_t brushChangesAtBkMode_ = uint32_t(-1);
    int characterExtraPx_ = 0;
    int justifyExtraPx_ = 0;
    int justifyCount_ = 0;
    std::optional<QRegion> clip_;
};

}  // namespace rtl
