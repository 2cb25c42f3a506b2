// Records that build, draw and clip with paths, that clip with rectangles and regions, and
// that paint regions. Paths, clips and regions are in device units, as GDI keeps them; a path
// is used up when it is drawn or made the clip.
#include <QPainterPathStroker>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_player.h"
#include "platform/imaging/emf_region.h"

namespace rtl::emf {

namespace {

void BeginPath(TPlayer &player, const TRecord &) {
    TDeviceContext &dc = player.Dc();
    dc.Path = QPainterPath();
    dc.PathOpen = true;
}

void EndPath(TPlayer &player, const TRecord &) {
    player.Dc().PathOpen = false;
}

void CloseFigure(TPlayer &player, const TRecord &) {
    TDeviceContext &dc = player.Dc();
    if (dc.PathOpen) dc.Path.closeSubpath();
}

void AbortPath(TPlayer &player, const TRecord &) {
    TDeviceContext &dc = player.Dc();
    dc.Path = QPainterPath();
    dc.PathOpen = false;
}

// The finished path, taken out of the device context for drawing or clipping. GDI refuses a
// path whose bracket is still open and leaves it as it is.
std::optional<QPainterPath> TakenPath(TPlayer &player, const TRecord &record) {
    TDeviceContext &dc = player.Dc();
    if (dc.PathOpen) return std::nullopt;
    player.Spend(record, static_cast<uint64_t>(dc.Path.elementCount()));
    return std::exchange(dc.Path, QPainterPath());
}

// The rule a finished path fills by: the polygon fill mode, but a widened path keeps the
// winding rule of the stroke it was made from, whose outlines overlap at the joins, where
// the alternate rule would leave holes.
Qt::FillRule FillRuleOf(TPlayer &player, const QPainterPath &path) {
    return path.fillRule() == Qt::WindingFill ? Qt::WindingFill : player.FillRule();
}

// The path with every figure closed, as STROKEANDFILLPATH outlines it.
QPainterPath ClosedFigures(const QPainterPath &path) {
    QPainterPath closed;
    closed.setFillRule(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            closed.closeSubpath();
            closed.moveTo(element);
        } else if (element.isLineTo()) {
            closed.lineTo(element);
        } else {
            closed.cubicTo(element, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    closed.closeSubpath();
    return closed;
}

// FILLPATH fills with the brush (closing open figures), STROKEPATH outlines with the pen
// (leaving them open), STROKEANDFILLPATH does both with the figures closed.
void DrawPath(TPlayer &player, const TRecord &record) {
    std::optional<QPainterPath> path = TakenPath(player, record);
    if (!path) return;
    const bool fill = record.Type() != U_EMR_STROKEPATH;
    const bool stroke = record.Type() != U_EMR_FILLPATH;
    if (fill && stroke) path = ClosedFigures(*path);
    path->setFillRule(FillRuleOf(player, *path));
    if (fill) player.Fill(*path);
    if (stroke) player.Stroke(*path);
}

// Curves become lines; closed figures stay closed, as their last point is their first.
void FlattenPath(TPlayer &player, const TRecord &record) {
    TDeviceContext &dc = player.Dc();
    if (dc.PathOpen) return;
    player.Spend(record, static_cast<uint64_t>(dc.Path.elementCount()));
    QPainterPath flat;
    flat.setFillRule(dc.Path.fillRule());
    for (const QPolygonF &figure : dc.Path.toSubpathPolygons()) flat.addPolygon(figure);
    player.Spend(record, static_cast<uint64_t>(flat.elementCount()));
    dc.Path = flat;
}

// The path becomes the area its stroke with the selected pen would paint. Only a geometric pen
// widens a path: a cosmetic one has no width in the picture's units, and GDI leaves the path.
void WidenPath(TPlayer &player, const TRecord &record) {
    TDeviceContext &dc = player.Dc();
    const QPen pen = player.QtPen();
    if (dc.PathOpen || pen.style() == Qt::NoPen || pen.isCosmetic()) return;
    player.Spend(record, static_cast<uint64_t>(dc.Path.elementCount()));
    QPainterPath widened = QPainterPathStroker(pen).createStroke(dc.Path);
    player.Spend(record, static_cast<uint64_t>(widened.elementCount()));
    widened.setFillRule(Qt::WindingFill);
    dc.Path = widened;
}

// SELECTCLIPPATH: the path's area (its figures closed, by the polygon fill mode) combined with
// the clip by a region mode.
void SelectClipPath(TPlayer &player, const TRecord &record) {
    const uint32_t mode = record.U32(8);
    if (mode < U_RGN_AND || mode > U_RGN_COPY) return;
    std::optional<QPainterPath> path = TakenPath(player, record);
    if (!path) return;
    path->setFillRule(FillRuleOf(player, *path));
    CombineClip(player, record, *path, mode);
}

// A rectangle in logical units, its right and bottom edges outside, as a shape on the device.
QPainterPath LogicalRect(TPlayer &player, const TRecord &record) {
    const TRectL corners = record.RectL(8);
    QPainterPath logical;
    logical.addRect(
        QRectF(QPointF(corners.Left, corners.Top), QPointF(corners.Right, corners.Bottom)).normalized());
    return player.ToDevice().map(logical);
}

void IntersectClipRect(TPlayer &player, const TRecord &record) {
    CombineClip(player, record, LogicalRect(player, record), U_RGN_AND);
}

void ExcludeClipRect(TPlayer &player, const TRecord &record) {
    CombineClip(player, record, LogicalRect(player, record), U_RGN_DIFF);
}

// OFFSETCLIPRGN moves the clip by a logical offset; without a clip there is nothing to move.
void OffsetClipRgn(TPlayer &player, const TRecord &record) {
    const QPointF offset = record.PointL(8);
    std::optional<QPainterPath> &clip = player.Dc().Clip;
    if (!clip) return;
    player.Spend(record, static_cast<uint64_t>(clip->elementCount()));
    const QTransform toDevice = player.ToDevice();
    clip = clip->translated(toDevice.map(offset) - toDevice.map(QPointF(0, 0)));
    player.ClipChanged();
}

// EXTSELECTCLIPRGN: the size of the region, the mode, then the region. RGN_COPY without a
// region lets everything through again.
void ExtSelectClipRgn(TPlayer &player, const TRecord &record) {
    const uint32_t size = record.U32(8);
    const uint32_t mode = record.U32(12);
    if (size == 0) {
        if (mode == U_RGN_COPY) {
            player.Dc().Clip.reset();
            player.ClipChanged();
        }
        return;
    }
    CombineClip(player, record, RegionOf(player, record, 16, size), mode);
}

// FILLRGN: the bounds, the size of the region, a brush's handle, then the region. A handle
// that names no brush paints nothing, as GDI fails the call.
void FillRgn(TPlayer &player, const TRecord &record) {
    const QPainterPath region = RegionOf(player, record, 32, record.U32(24));
    const TObject *object = player.Objects().Find(record.U32(28));
    if (const auto *brush = object ? std::get_if<TBrush>(object) : nullptr) player.Fill(region, *brush);
}

// FRAMERGN: as FILLRGN, then the frame's width and height in logical units before the region.
// The frame is the part of the region within that reach of its edge: what is left of it after
// it is moved that far each way along each axis and intersected with itself.
void FrameRgn(TPlayer &player, const TRecord &record) {
    const QPainterPath region = RegionOf(player, record, 40, record.U32(24));
    const TObject *object = player.Objects().Find(record.U32(28));
    const auto *brush = object ? std::get_if<TBrush>(object) : nullptr;
    if (!brush) return;
    const QTransform toDevice = player.ToDevice();
    const double width = std::abs(double(record.I32(32))) * std::hypot(toDevice.m11(), toDevice.m12());
    const double height = std::abs(double(record.I32(36))) * std::hypot(toDevice.m21(), toDevice.m22());
    QPainterPath inner = region;
    for (const QPointF by : {QPointF(width, 0), QPointF(-width, 0), QPointF(0, height), QPointF(0, -height)})
        inner = Combined(player, record, inner, region.translated(by), TShapeOp::And);
    player.Fill(Combined(player, record, region, inner, TShapeOp::Diff), *brush);
}

// PAINTRGN: the bounds, the size of the region, then the region, painted with the selected
// brush.
void PaintRgn(TPlayer &player, const TRecord &record) {
    player.Fill(RegionOf(player, record, 28, record.U32(24)));
}

// INVERTRGN: laid out as PAINTRGN; the region's pixels take their inverse colour.
void InvertRgn(TPlayer &player, const TRecord &record) {
    const QPainterPath region = RegionOf(player, record, 28, record.U32(24));
    QPainter &painter = player.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillPath(region, Qt::black);
    painter.restore();
}

}  // namespace

// SETMETARGN is left unplayed: it makes the clip a lasting bound of later clips, which the
// clips of the pictures drawn here do not need to look right.
void AddPathHandlers(THandlers &handlers) {
    handlers[U_EMR_BEGINPATH] = BeginPath;
    handlers[U_EMR_ENDPATH] = EndPath;
    handlers[U_EMR_CLOSEFIGURE] = CloseFigure;
    handlers[U_EMR_ABORTPATH] = AbortPath;
    handlers[U_EMR_FILLPATH] = DrawPath;
    handlers[U_EMR_STROKEPATH] = DrawPath;
    handlers[U_EMR_STROKEANDFILLPATH] = DrawPath;
    handlers[U_EMR_FLATTENPATH] = FlattenPath;
    handlers[U_EMR_WIDENPATH] = WidenPath;
    handlers[U_EMR_SELECTCLIPPATH] = SelectClipPath;
    handlers[U_EMR_INTERSECTCLIPRECT] = IntersectClipRect;
    handlers[U_EMR_EXCLUDECLIPRECT] = ExcludeClipRect;
    handlers[U_EMR_OFFSETCLIPRGN] = OffsetClipRgn;
    handlers[U_EMR_EXTSELECTCLIPRGN] = ExtSelectClipRgn;
    handlers[U_EMR_FILLRGN] = FillRgn;
    handlers[U_EMR_FRAMERGN] = FrameRgn;
    handlers[U_EMR_PAINTRGN] = PaintRgn;
    handlers[U_EMR_INVERTRGN] = InvertRgn;
}

}  // namespace rtl::emf
