#pragma once

#include <QPainter>
#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/graphics/glyph_batch.h"

// A canvas that draws through a QPainter: on an image (TBitmap), a widget, a PDF writer or
// a printer. Lines and shapes are drawn without antialiasing, as the Windows drawing
// layer does, so one-pixel lines stay one pixel; text is antialiased.
namespace rtl {

class TPainterCanvas : public TCanvas {
public:
    // Draws with the caller's active painter, which must outlive the canvas. The painter's
    // own clip (a widget's update region) stays in force below the canvas's clip, and its
    // transform applies to everything drawn.
    TPainterCanvas(QPainter &painter, int pixelsPerInch);
    // Draws on device with a painter of its own, started on first use; the resolution is
    // the device's.
    explicit TPainterCanvas(QPaintDevice &device);
    // Draws a print job's page with the job's painter, whose state the canvas keeps between
    // calls as if it were its own: the job saves the painter's state before the page and
    // restores it after. Font and pen stay set from one text to the next, and a text that
    // lies wholly inside its clip rectangle is drawn without a clip of its own. On a PDF
    // writer, level texts of one colour wait and go out together as one glyph run a face
    // (TGlyphBatch), at the latest when the canvas ends.
    struct PrintJobPage {};
    TPainterCanvas(QPainter &painter, int pixelsPerInch, PrintJobPage);
    ~TPainterCanvas() override;

    // Ends the canvas's own painter so the device can be read or resized; the next drawing
    // call starts a new one (the canvas state is kept). Nothing for a caller's painter.
    void EndPainting();
    TRect DeviceBounds() const override;

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoLines(std::span<const QLine> lines) override;
    void DoRectangle(const TRect &r) override;
    void DoEllipse(const TRect &r) override;
    void DoFillRegion(const QRegion &region) override;
    void DoFrameRect(const TRect &r) override;
    void DoSetPixel(int x, int y, TColor color) override;
    void DoDrawImage(const TRect &target, const QImage &image) override;
    void DoDrawVector(const TRect &target, const TVectorDrawing &drawing) override;
    void DoText(int x, int y, const TTextOutOptions &options, const TRect &r, const QString &text,
                const std::string &engineText) override;
    void ClipChanged() override;

private:
    // The painter, started when needed and clipped; null when the device cannot be painted.
    QPainter *ActivePainter();
    void ApplyClip(QPainter &painter);
    // Sets the pen (and the pen mode) for an outline; false when the pen draws nothing.
    bool SelectPen(QPainter &painter);
    // Sets the text font; on the canvas's own painter only when it is not set already.
    void SelectFont(QPainter &painter, bool ownState);
    // Whether a line of text drawn at (x, y) stays within r, its advance and its cell.
    bool InsideClipRect(int x, int y, const TRect &r, const QString &text) const;
    // The painter is the canvas's own, so its state is the canvas's to keep between calls.
    bool OwnsPainterState() const { return ownPainter_ != nullptr || printJobPage_; }
    bool HasStyledGaps() const;
    // Whether the batch may take the text as it is drawn now, given its glyph runs. Its runs
    // are asked for once: a second asking would count as the text's second drawing and keep it.
    bool Batchable(const TTextOutOptions &options, bool needsClip, const QString &text) const;
    // Draws the waiting texts now, before something that may touch them.
    void DrawWaitingTexts();
    // Draws them first only when area may touch their glyphs; area in device pixels. Callers
    // ask only while texts wait, so other canvases do not work out the area.
    void DrawWaitingTextsUnder(const QRectF &area);
    // What a line of the current pen may cover.
    QRectF PenReach(const QRectF &path) const;
    QBrush FillBrush() const;
    void StrokeStyledGaps(QPainter &painter, const QPainterPath &path);

    QPainter *painter_ = nullptr;
    QPaintDevice *device_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    std::optional<QRegion> callerClip_;
    bool printJobPage_ = false;
    bool clipApplied_ = false;
    // The pen SelectPen made last, and what it was made from.
    struct PenKey {
        TColor Color;
        int Width;
        TPenStyle Style;
        bool operator==(const PenKey &) const = default;
    };
    PenKey qpenKey_{};
    QPen qpen_;
    bool qpenValid_ = false;
    // The font set on the own painter by the last text.
    QFont textFont_;
    bool textFontSet_ = false;
    // Texts waiting to be drawn together; only a print job's page on a PDF writer batches them.
    bool batchTexts_ = false;
    TGlyphBatch textBatch_;
};

}  // namespace rtl
