#include "platform/graphics/painter_canvas.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

namespace rtl {

namespace {

// The dash patterns of the Windows one-pixel pens, in pixels on and off.
QList<qreal> DashPattern(TPenStyle style) {
    switch (style) {
        case TPenStyle::Dash:
            return {18, 6};
        case TPenStyle::Dot:
            return {3, 3};
        case TPenStyle::DashDot:
            return {9, 6, 3, 6};
        case TPenStyle::DashDotDot:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

QPainter::CompositionMode CompositionFor(TPenMode mode) {
    switch (mode) {
        case TPenMode::Xor:
            return QPainter::RasterOp_SourceXorDestination;
        case TPenMode::Not:
            return QPainter::RasterOp_NotDestination;
        case TPenMode::NotXor:
            return QPainter::RasterOp_NotSourceXorDestination;
        case TPenMode::Copy:
            break;
    }
    return QPainter::CompositionMode_SourceOver;
}

int Sign(int v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The last pixel a one-pixel line from `from` to `to` covers when the end pixel is left
// out: one step back along the longer axis.
QPoint LastPixelBefore(QPoint from, QPoint to) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    if (std::abs(dx) >= std::abs(dy)) {
        const int x = to.x() - Sign(dx);
        const double y = from.y() + double(x - from.x()) * dy / dx;
        return QPoint(x, int(std::lround(y)));
    }
    const int y = to.y() - Sign(dy);
    const double x = from.x() + double(y - from.y()) * dx / dy;
    return QPoint(int(std::lround(x)), y);
}

// The rectangle whose four sides the lines are, each side once, in any order and direction.
std::optional<QRectF> RectangleOfSides(std::span<const QLine> lines) {
    if (lines.size() != 4) return std::nullopt;
    int left = lines[0].x1(), right = left, top = lines[0].y1(), bottom = top;
    for (const QLine &line : lines) {
        left = std::min({left, line.x1(), line.x2()});
        right = std::max({right, line.x1(), line.x2()});
        top = std::min({top, line.y1(), line.y2()});
        bottom = std::max({bottom, line.y1(), line.y2()});
    }
    if (left == right || top == bottom) return std::nullopt;
    const auto spans = [](int a, int b, int low, int high) {
        return std::min(a, b) == low && std::max(a, b) == high;
    };
    bool seen[4] = {};  // left, right, top, bottom
    for (const QLine &line : lines) {
        int side = -1;
        if (line.x1() == line.x2() && spans(line.y1(), line.y2(), top, bottom)) {
            side = line.x1() == left ? 0 : (line.x1() == right ? 1 : -1);
        } else if (line.y1() == line.y2() && spans(line.x1(), line.x2(), left, right)) {
            side = line.y1() == top ? 2 : (line.y1() == bottom ? 3 : -1);
        }
        if (side < 0 || seen[side]) return std::nullopt;
        seen[side] = true;
    }
    return QRectF(left, top, right - left, bottom - top);
}

}  // namespace

TPainterCanvas::TPainterCanvas(QPainter &painter, int pixelsPerInch)
    : TCanvas(pixelsPerInch), painter_(&painter) {
    if (painter.hasClipping()) callerClip_ = painter.clipRegion();
    painter.setRenderHint(QPainter::Antialiasing, false);
}

TPainterCanvas::TPainterCanvas(QPainter &painter, int pixelsPerInch, PrintJobPage)
    : TPainterCanvas(painter, pixelsPerInch) {
    printJobPage_ = true;
    batchTexts_ = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
}

TPainterCanvas::TPainterCanvas(QPaintDevice &device)
    : TCanvas(device.logicalDpiY()), device_(&device), ownPainter_(std::make_unique<QPainter>()) {
    painter_ = ownPainter_.get();
}

TPainterCanvas::~TPainterCanvas() {
    EndPainting();
}

void TPainterCanvas::EndPainting() {
    DrawWaitingTexts();
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

void TPainterCanvas::ClipChanged() {
    // The waiting texts were given under the clip the painter still has.
    DrawWaitingTexts();
    clipApplied_ = false;
}

void TPainterCanvas::DrawWaitingTexts() {
    if (textBatch_.Empty() || !painter_->isActive()) return;
    QPainter &painter = *painter_;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor &color = textBatch_.Color();
    const QPen &current = painter.pen();
    if (current.style() == Qt::NoPen || current.brush().style() != Qt::SolidPattern ||
        current.color() != color)
        painter.setPen(color);
    textBatch_.Draw(painter);
}

void TPainterCanvas::DrawWaitingTextsUnder(const QRectF &area) {
    if (textBatch_.Overlaps(area)) DrawWaitingTexts();
}

QRectF TPainterCanvas::PenReach(const QRectF &path) const {
    // Round caps and joins reach half the pen's width past the path; one more pixel covers
    // the end pixels of a thin pen and antialiasing.
    const double reach = std::max(1, Pen().Width()) / 2.0 + 1;
    return path.normalized().adjusted(-reach, -reach, reach, reach);
}

TRect TPainterCanvas::DeviceBounds() const {
    const QPaintDevice *device = device_ ? device_ : painter_->device();
    if (!device) return {};
    return {0, 0, device->width(), device->height()};
}

QPainter *TPainterCanvas::ActivePainter() {
    if (ownPainter_ && !ownPainter_->isActive()) {
        // An empty image cannot be painted on; drawing on it does nothing.
        if (device_->width() <= 0 || device_->height() <= 0 || !ownPainter_->begin(device_)) return nullptr;
        ownPainter_->setRenderHint(QPainter::Antialiasing, false);
        clipApplied_ = false;
        textFontSet_ = false;
    }
    if (!painter_->isActive()) return nullptr;
    if (!clipApplied_) ApplyClip(*painter_);
    return painter_;
}

void TPainterCanvas::ApplyClip(QPainter &painter) {
    clipApplied_ = true;
    std::optional<QRegion> region = ClipRegion();
    if (region && callerClip_) region = region->intersected(*callerClip_);
    if (!region) region = callerClip_;
    if (region) {
        painter.setClipRegion(*region, Qt::ReplaceClip);
    } else {
        painter.setClipping(false);
    }
}

bool TPainterCanvas::SelectPen(QPainter &painter) {
    const TPen &pen = Pen();
    if (pen.Style() == TPenStyle::Clear) return false;
    const bool rasterOps =
        painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    painter.setCompositionMode(rasterOps ? CompositionFor(pen.Mode()) : QPainter::CompositionMode_SourceOver);
    // Frames draw one line after another with the same pen: the Qt pen is made once for it.
    PenKey key{pen.Color(), pen.Width(), pen.Style()};
    if (!qpenValid_ || !(key == qpenKey_)) {
        qpen_ = QPen(ColorToQColor(pen.Color()));
        if (pen.Width() <= 1) {
            qpen_.setWidth(1);
            qpen_.setCapStyle(Qt::SquareCap);
            qpen_.setJoinStyle(Qt::MiterJoin);
            // Only one-pixel pens have a dash pattern; a wider pen draws solid, as on Windows.
            if (pen.Style() != TPenStyle::Solid) qpen_.setDashPattern(DashPattern(pen.Style()));
        } else {
            qpen_.setWidth(pen.Width());
            qpen_.setCapStyle(Qt::RoundCap);
            qpen_.setJoinStyle(Qt::RoundJoin);
        }
        qpenKey_ = key;
        qpenValid_ = true;
    }
    painter.setPen(qpen_);
    return true;
}

QBrush TPainterCanvas::FillBrush() const {
    if (Brush().HasPattern()) return QBrush(Brush().Pattern());
    if (Brush().Style() == TBrushStyle::Clear) return Qt::NoBrush;
    return QBrush(ColorToQColor(Brush().Color()));
}

// With an opaque background the gaps of a dashed one-pixel line show the brush colour.
bool TPainterCanvas::HasStyledGaps() const {
    return Pen().Width() <= 1 && Pen().Style() != TPenStyle::Solid && BkMode() == TBkMode::Opaque;
}

void TPainterCanvas::StrokeStyledGaps(QPainter &painter, const QPainterPath &path) {
    QPen gapPen = painter.pen();
    gapPen.setStyle(Qt::SolidLine);
    gapPen.setColor(ColorToQColor(Brush().Color()));
    const QPen dashed = painter.pen();
    painter.setPen(gapPen);
    painter.drawPath(path);
    painter.setPen(dashed);
}

void TPainterCanvas::DoLine(QPoint from, QPoint to) {
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    if (Pen().Style() == TPenStyle::Clear) return;
    if (!textBatch_.Empty()) DrawWaitingTextsUnder(PenReach(QRectF(from, to)));
    if (!SelectPen(painter)) return;
    painter.setBrush(Qt::NoBrush);
    if (Pen().Width() > 1) {
        if (from == to) {
            painter.drawPoint(from);
        } else {
            painter.drawLine(from, to);
        }
    } else if (from != to) {
        const QPoint last = LastPixelBefore(from, to);
        if (HasStyledGaps()) {
            QPainterPath path;
            path.moveTo(from);
            path.lineTo(last);
            StrokeStyledGaps(painter, path);
        }
        if (from == last) {
            painter.drawPoint(from);
        } else {
            painter.drawLine(from, last);
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPainterCanvas::DoLines(std::span<const QLine> lines) {
    // A wide pen draws every line whole, with round ends: the lines go out as one stroke,
    // and the four sides of a rectangle as the rectangle, whose round corners cover what the
    // ends did. A PDF writes that once rather than a path a line. A thin pen leaves out end
    // pixels, line by line.
    if (Pen().Width() <= 1 || Pen().Style() == TPenStyle::Clear) {
        TCanvas::DoLines(lines);
        return;
    }
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    if (!textBatch_.Empty()) {
        QRectF span;
        for (const QLine &line : lines) span |= QRectF(line.p1(), line.p2()).normalized();
        DrawWaitingTextsUnder(PenReach(span));
    }
    SelectPen(painter);
    painter.setBrush(Qt::NoBrush);
    if (const std::optional<QRectF> rectangle = RectangleOfSides(lines)) {
        painter.drawRect(*rectangle);
    } else {
        QVarLengthArray<QLine, 8> strokes;
        for (const QLine &line : lines) {
            if (line.p1() == line.p2()) {
                painter.drawPoint(line.p1());
            } else {
                strokes.append(line);
            }
        }
        if (!strokes.isEmpty()) painter.drawLines(strokes.constData(), int(strokes.size()));
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPainterCanvas::DoRectangle(const TRect &r) {
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    if (!textBatch_.Empty()) DrawWaitingTextsUnder(PenReach(QRectF(r.ToQRect())));
    const bool hasPen = Pen().Style() != TPenStyle::Clear;
    const bool thinPen = Pen().Width() <= 1;
    const QBrush brush = FillBrush();
    if (brush.style() != Qt::NoBrush) {
        // Inside the one-pixel outline only, so an XOR rectangle does not cancel its own edge;
        // without a pen Windows fills one pixel short on the right and bottom.
        TRect inside = hasPen ? (thinPen ? TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1} : r)
                              : TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
        if (!inside.IsEmpty()) {
            const bool rasterOps =
                painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
            painter.setCompositionMode(rasterOps ? CompositionFor(Pen().Mode())
                                                 : QPainter::CompositionMode_SourceOver);
            painter.fillRect(inside.ToQRect(), brush);
        }
    }
    if (SelectPen(painter) && r.Width() > 0 && r.Height() > 0) {
        painter.setBrush(Qt::NoBrush);
        const QRect outline(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
        if (HasStyledGaps()) {
            QPainterPath path;
            path.addRect(outline);
            StrokeStyledGaps(painter, path);
        }
        painter.drawRect(outline);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPainterCanvas::DoEllipse(const TRect &r) {
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    if (!textBatch_.Empty()) DrawWaitingTextsUnder(PenReach(QRectF(r.ToQRect())));
    if (!SelectPen(painter)) painter.setPen(Qt::NoPen);
    painter.setBrush(FillBrush());
    painter.drawEllipse(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    painter.setBrush(Qt::NoBrush);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPainterCanvas::DoFillRegion(const QRegion &region) {
    const QBrush brush = FillBrush();
    if (brush.style() == Qt::NoBrush) return;
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    if (!textBatch_.Empty()) DrawWaitingTextsUnder(QRectF(region.boundingRect()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrushOrigin(0, 0);
    for (const QRect &rect : region) painter.fillRect(rect, brush);
}

void TPainterCanvas::DoFrameRect(const TRect &r) {
    QRegion frame(r.ToQRect());
    if (r.Width() > 2 && r.Height() > 2)
        frame -= QRegion(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2);
    DoFillRegion(frame);
}

void TPainterCanvas::DoSetPixel(int x, int y, TColor color) {
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    if (!textBatch_.Empty()) DrawWaitingTextsUnder(QRectF(x, y, 1, 1));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(QRect(x, y, 1, 1), ColorToQColor(color));
}

void TPainterCanvas::DoDrawImage(const TRect &target, const QImage &image) {
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    DrawWaitingTexts();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const bool scaled = target.Width() != image.width() || target.Height() != image.height();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawImage(target.ToQRect(), image);
}

void TPainterCanvas::DoDrawVector(const TRect &target, const TVectorDrawing &drawing) {
    QPainter *active = ActivePainter();
    if (!active) return;
    DrawWaitingTexts();
    active->save();
    active->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The picture starts from the painter's own font, not the last text's.
    if (OwnsPainterState() && textFontSet_) active->setFont(QFont());
    drawing(*active, QRectF(target.ToQRect()));
    active->restore();
}

void TPainterCanvas::DoText(int x, int y, const TTextOutOptions &options, const TRect &r, const QString &text,
                            const std::string &) {
    QPainter *active = ActivePainter();
    if (!active) return;
    QPainter &painter = *active;
    const bool needsClip = options.Clipped && !(printJobPage_ && InsideClipRect(x, y, r, text));
    const bool batchable = Batchable(options, needsClip, text);
    if (batchable) {
        SelectFont(painter, true);
        if (const QList<QGlyphRun> *runs =
                KeptGlyphRuns(Font(), TextCharacterExtra(), painter.font(), painter.device(), text)) {
            const QColor textColor = ColorToQColor(Font().Color());
            if (!textBatch_.Empty() && textBatch_.Color() != textColor) DrawWaitingTexts();
            const TTextMetric metric = TextMetric();
            textBatch_.Add(textColor, *runs, QPointF(x, y + metric.Ascent), metric.Height);
            return;
        }
    }
    DrawWaitingTexts();
    // A caller's painter gets its state back. The canvas's own painter keeps the font and
    // pen for the next text (most texts of a page share them); the clip is applied again
    // before the next drawing.
    const bool ownState = OwnsPainterState();
    if (!ownState) painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor background = ColorToQColor(Brush().Color());
    if (needsClip) {
        painter.setClipRect(r.ToQRect(), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        if (ownState) clipApplied_ = false;
    }
    if (options.Opaque && !r.IsEmpty()) painter.fillRect(r.ToQRect(), background);
    if (!text.isEmpty()) {
        const TTextMetric metric = TextMetric();
        // Only a justified line is split into pieces; any other is drawn whole.
        const bool justified = JustificationCount() > 0 && JustificationExtra() != 0;
        const std::vector<TextPiece> pieces = justified ? LayoutLine(text) : std::vector<TextPiece>{};
        // Turned text is drawn in a system turned about its start. Level text is placed
        // directly: a transform of its own would reach a PDF as a saved state and a matrix
        // around every line.
        const bool turned = Font().Orientation() != 0;
        QPointF origin(x, y);
        if (turned) {
            painter.translate(x, y);
            painter.rotate(-Font().Orientation() / 10.0);
            origin = QPointF(0, 0);
        }
        if (BkMode() == TBkMode::Opaque) {
            const double widthPx =
                justified ? pieces.back().OffsetPx +
                                MeasureTextAdvance(Font(), TextCharacterExtra(), pieces.back().Text)
                          : MeasureTextAdvance(Font(), TextCharacterExtra(), text);
            painter.fillRect(QRectF(origin.x(), origin.y(), std::round(widthPx), metric.Height), background);
        }
        const bool textAntialiasing = painter.testRenderHint(QPainter::TextAntialiasing);
        if (!textAntialiasing) painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setLayoutDirection(options.RtlReading ? Qt::RightToLeft : Qt::LeftToRight);
        SelectFont(painter, ownState);
        // Text is filled with the pen's colour alone, so a line's pen of the same colour
        // serves: keeping it spares the next line a change of pen, which a PDF writes out
        // in full.
        const QColor textColor = ColorToQColor(Font().Color());
        const QPen &current = painter.pen();
        if (current.style() == Qt::NoPen || current.brush().style() != Qt::SolidPattern ||
            current.color() != textColor)
            painter.setPen(textColor);
        const double baseline = origin.y() + metric.Ascent;
        if (justified) {
            for (const TextPiece &piece : pieces)
                painter.drawText(QPointF(origin.x() + piece.OffsetPx, baseline), piece.Text);
        } else if (const QList<QGlyphRun> *runs =
                       printJobPage_ && !batchable && !turned && !options.RtlReading
                           ? KeptGlyphRuns(Font(), TextCharacterExtra(), painter.font(), painter.device(),
                                           text)
                           : nullptr) {
            for (const QGlyphRun &run : *runs) painter.drawGlyphRun(QPointF(origin.x(), baseline), run);
        } else {
            painter.drawText(QPointF(origin.x(), baseline), text);
        }
        if (ownState) {
            if (turned) painter.resetTransform();
            if (!textAntialiasing) painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setLayoutDirection(Qt::LeftToRight);
        }
    }
    if (!ownState) painter.restore();
}

bool TPainterCanvas::Batchable(const TTextOutOptions &options, bool needsClip, const QString &text) const {
    // Whatever else the text needs (a clip, a background, a turned system, pieces spread
    // apart) is drawn with it, in its place.
    return batchTexts_ && !needsClip && !options.Opaque && !options.RtlReading && !text.isEmpty() &&
           BkMode() != TBkMode::Opaque && Font().Orientation() == 0 &&
           !(JustificationCount() > 0 && JustificationExtra() != 0);
}

bool TPainterCanvas::InsideClipRect(int x, int y, const TRect &r, const QString &text) const {
    // Turned or spread text is left to the clip.
    if (Font().Orientation() != 0 || (JustificationCount() > 0 && JustificationExtra() != 0)) return false;
    if (x < r.Left || y < r.Top || y + TextMetric().Height > r.Bottom) return false;
    // Most fields of a record fit their box by far: a bound says so without shaping the text.
    if (x + TextAdvanceBound(Font(), TextCharacterExtra(), text) <= r.Right) return true;
    return x + MeasureTextAdvance(Font(), TextCharacterExtra(), text) <= r.Right;
}

void TPainterCanvas::SelectFont(QPainter &painter, bool ownState) {
    QFont qfont = ToQFont(Font(), TextCharacterExtra());
    // Setting a font makes the painter resolve it and look up its font engine again.
    if (ownState && textFontSet_ && qfont.isCopyOf(textFont_)) return;
    painter.setFont(qfont);
    if (!ownState) return;
    textFont_ = std::move(qfont);
    textFontSet_ = true;
}

}  // namespace rtl
