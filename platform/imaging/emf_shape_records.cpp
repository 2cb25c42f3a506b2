// Records that draw lines, curves, polygons, rectangles, ellipses and arcs. Each draws at once
// with the selected pen and brush or, between BEGINPATH and ENDPATH, adds its figure to the
// path under construction instead, in device units as GDI keeps a path. Points come in logical
// units and go through the player's mapping, so a rotated world transform turns an ellipse
// with the rest of the picture.
#include <algorithm>
#include <cmath>
#include <numbers>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_player.h"

namespace rtl::emf {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// POLYBEZIER16 .. POLYDRAW16 give each coordinate in two bytes instead of four.
bool HasSmallPoints(uint32_t type) {
    return type >= U_EMR_POLYBEZIER16 && type <= U_EMR_POLYDRAW16;
}

uint64_t PointSize(const TRecord &record) {
    return HasSmallPoints(record.Type()) ? 4 : 8;
}

std::vector<QPointF> PointsAt(const TRecord &record, uint64_t at, uint64_t count) {
    return HasSmallPoints(record.Type()) ? record.PointsS(at, count) : record.PointsL(at, count);
}

// The points of POLYLINE and its kin: the bounds, a count, then the points.
std::vector<QPointF> ListedPoints(TPlayer &player, const TRecord &record) {
    constexpr uint64_t kCountAt = 24;
    const uint32_t count = record.U32(kCountAt);
    std::vector<QPointF> points = PointsAt(record, kCountAt + 4, count);
    player.Spend(record, count);
    return points;
}

QPainterPath Lines(const QTransform &toDevice, const std::vector<QPointF> &points) {
    QPainterPath device(toDevice.map(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) device.lineTo(toDevice.map(points[i]));
    return device;
}

// Curves of three points each (two controls and an end) from the path's current point.
void AddBeziers(QPainterPath &device, const QTransform &toDevice, const std::vector<QPointF> &points,
                std::size_t from) {
    for (std::size_t i = from; i + 2 < points.size(); i += 3)
        device.cubicTo(toDevice.map(points[i]), toDevice.map(points[i + 1]), toDevice.map(points[i + 2]));
}

// Appends a figure to lines drawn so far: a line leads from their current point to its start.
void Continue(QPainterPath &device, const QPainterPath &figure) {
    for (int i = 0; i < figure.elementCount(); ++i) {
        const QPainterPath::Element element = figure.elementAt(i);
        if (element.isCurveTo()) {
            device.cubicTo(element, figure.elementAt(i + 1), figure.elementAt(i + 2));
            i += 2;
        } else {
            device.lineTo(element);
        }
    }
}

// A figure that is not closed: in a path a figure of its own, otherwise drawn with the pen.
void DrawOpen(TPlayer &player, const QPainterPath &device) {
    TDeviceContext &dc = player.Dc();
    if (dc.PathOpen)
        dc.Path.addPath(device);
    else
        player.Stroke(device);
}

// Closed figures: in a path figures of their own, otherwise filled with the brush and then
// outlined with the pen, as GDI draws them.
void DrawClosed(TPlayer &player, const QPainterPath &device) {
    TDeviceContext &dc = player.Dc();
    if (dc.PathOpen) {
        dc.Path.addPath(device);
        return;
    }
    player.Fill(device);
    player.Stroke(device);
}

// Records that draw on from the current position and leave it at their last point. In a path
// their lines continue its figure, or start one at the current position when the figure
// ended elsewhere (a move, a closed shape, a changed mapping); otherwise they are drawn with
// the pen as a figure of their own.
class TLinesFromPosition {
public:
    explicit TLinesFromPosition(TPlayer &player) : player_(player), toDevice_(player.ToDevice()) {
        TDeviceContext &dc = player.Dc();
        const QPointF start = toDevice_.map(dc.Position);
        if (!dc.PathOpen) {
            own_.moveTo(start);
            return;
        }
        if (dc.Path.elementCount() == 0 || dc.Path.currentPosition() != start) dc.Path.moveTo(start);
    }

    QPainterPath &Device() { return player_.Dc().PathOpen ? player_.Dc().Path : own_; }
    const QTransform &ToDevice() const { return toDevice_; }

    void End(const QPointF &logicalEnd) {
        if (!player_.Dc().PathOpen) player_.Stroke(own_);
        player_.Dc().Position = logicalEnd;
    }

private:
    TPlayer &player_;
    QTransform toDevice_;
    QPainterPath own_;
};

void MoveTo(TPlayer &player, const TRecord &record) {
    TDeviceContext &dc = player.Dc();
    dc.Position = record.PointL(8);
    // In a path a move ends the figure; two moves in a row leave the second.
    if (dc.PathOpen) dc.Path.moveTo(player.ToDevice().map(dc.Position));
}

void LineTo(TPlayer &player, const TRecord &record) {
    const QPointF to = record.PointL(8);
    TLinesFromPosition lines(player);
    lines.Device().lineTo(lines.ToDevice().map(to));
    lines.End(to);
}

// POLYLINE and POLYLINE16. A line needs two points; GDI draws nothing of fewer.
void Polyline(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> points = ListedPoints(player, record);
    if (points.size() < 2) return;
    DrawOpen(player, Lines(player.ToDevice(), points));
}

void PolylineTo(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> points = ListedPoints(player, record);
    if (points.empty()) return;
    TLinesFromPosition lines(player);
    for (const QPointF &point : points) lines.Device().lineTo(lines.ToDevice().map(point));
    lines.End(points.back());
}

// POLYGON and POLYGON16, filled with the polygon fill mode. Two points make a closed line.
void Polygon(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> points = ListedPoints(player, record);
    if (points.size() < 2) return;
    QPainterPath device = Lines(player.ToDevice(), points);
    device.closeSubpath();
    device.setFillRule(player.FillRule());
    DrawClosed(player, device);
}

// A start point and three points a curve; GDI draws nothing of a count that does not fit.
void PolyBezier(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> points = ListedPoints(player, record);
    if (points.size() < 4 || (points.size() - 1) % 3 != 0) return;
    const QTransform toDevice = player.ToDevice();
    QPainterPath device(toDevice.map(points.front()));
    AddBeziers(device, toDevice, points, 1);
    DrawOpen(player, device);
}

void PolyBezierTo(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> points = ListedPoints(player, record);
    if (points.empty() || points.size() % 3 != 0) return;
    TLinesFromPosition lines(player);
    AddBeziers(lines.Device(), lines.ToDevice(), points, 0);
    lines.End(points.back());
}

// POLYPOLYLINE and POLYPOLYGON (and their 16-bit forms): the bounds, the number of figures,
// the number of points in all, each figure's count, then the points. Counts that claim more
// points than the record gives make the record damaged; a figure of fewer than two points
// makes GDI draw none of them.
void PolyPoly(TPlayer &player, const TRecord &record) {
    constexpr uint64_t kCountsAt = 32;
    const uint32_t figures = record.U32(24);
    const uint32_t total = record.U32(28);
    record.At(kCountsAt, figures, 4);
    player.Spend(record, figures);
    std::vector<uint32_t> counts(figures);
    uint64_t claimed = 0;
    for (uint32_t i = 0; i < figures; ++i) {
        counts[i] = record.U32(kCountsAt + 4 * uint64_t{i});
        claimed += counts[i];
    }
    if (claimed > total)
        record.Fail("its " + std::to_string(figures) + " figures claim " + std::to_string(claimed) +
                    " points of the " + std::to_string(total) + " it gives");
    const std::vector<QPointF> points = PointsAt(record, kCountsAt + 4 * uint64_t{figures}, total);
    player.Spend(record, total);
    if (figures == 0 || std::any_of(counts.begin(), counts.end(), [](uint32_t n) { return n < 2; })) return;

    const bool closed = record.Type() == U_EMR_POLYPOLYGON || record.Type() == U_EMR_POLYPOLYGON16;
    const QTransform toDevice = player.ToDevice();
    QPainterPath device;
    std::size_t next = 0;
    for (const uint32_t count : counts) {
        device.moveTo(toDevice.map(points[next]));
        for (uint32_t i = 1; i < count; ++i) device.lineTo(toDevice.map(points[next + i]));
        if (closed) device.closeSubpath();
        next += count;
    }
    if (!closed) {
        DrawOpen(player, device);
        return;
    }
    device.setFillRule(player.FillRule());
    DrawClosed(player, device);
}

// POLYDRAW and POLYDRAW16: points, then a type for each: a move, a line or the first of three
// curve points, a line or curve perhaps closing its figure. GDI draws nothing of a record
// whose types do not fit together.
void PolyDraw(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> points = ListedPoints(player, record);
    const uint64_t typesAt = 28 + points.size() * PointSize(record);
    record.At(typesAt, points.size());
    std::vector<uint8_t> types(points.size());
    for (std::size_t i = 0; i < types.size(); ++i) types[i] = record.U8(typesAt + i);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const uint8_t type = types[i];
        if (type == U_PT_MOVETO || (type & ~U_PT_CLOSEFIGURE) == U_PT_LINETO) continue;
        const bool curve = type == U_PT_BEZIERTO && i + 2 < types.size() && types[i + 1] == U_PT_BEZIERTO &&
                           (types[i + 2] & ~U_PT_CLOSEFIGURE) == U_PT_BEZIERTO;
        if (!curve) return;
        i += 2;
    }
    if (points.empty()) return;

    TDeviceContext &dc = player.Dc();
    TLinesFromPosition lines(player);
    QPainterPath &device = lines.Device();
    QPointF figureStart = dc.Position;
    QPointF end = dc.Position;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at = lines.ToDevice().map(points[i]);
        uint8_t type = types[i];
        if (type == U_PT_MOVETO) {
            device.moveTo(at);
            figureStart = end = points[i];
            continue;
        }
        if ((type & ~U_PT_CLOSEFIGURE) == U_PT_LINETO) {
            device.lineTo(at);
        } else {
            device.cubicTo(at, lines.ToDevice().map(points[i + 1]), lines.ToDevice().map(points[i + 2]));
            i += 2;
            type = types[i];
        }
        end = points[i];
        if (type & U_PT_CLOSEFIGURE) {
            device.closeSubpath();
            end = figureStart;
        }
    }
    lines.End(end);
}

// The box of a rectangle, ellipse or arc, corner to corner in logical units. An inside-frame
// pen keeps its whole width within the box, so the figure shrinks by half of it (measured on
// the device, where the pen's width is taken along x).
QRectF BoxOf(TPlayer &player, const TRecord &record) {
    const TRectL corners = record.RectL(8);
    QRectF box =
        QRectF(QPointF(corners.Left, corners.Top), QPointF(corners.Right, corners.Bottom)).normalized();
    const TPen &pen = player.Dc().Pen;
    if ((pen.Style & kPenStyleMask) == kPenInsideFrame && !pen.Cosmetic && pen.Width > 1) {
        const QTransform toDevice = player.ToDevice();
        const double xUnit = std::hypot(toDevice.m11(), toDevice.m12());
        const double yUnit = std::hypot(toDevice.m21(), toDevice.m22());
        const double dx = std::min(pen.Width / 2, box.width() / 2);
        const double dy = std::min(pen.Width / 2 * xUnit / yUnit, box.height() / 2);
        box.adjust(dx, dy, -dx, -dy);
    }
    return box;
}

// GDI draws nothing of a box without area.
bool Flat(const TRecord &record) {
    const TRectL corners = record.RectL(8);
    return corners.Left == corners.Right || corners.Top == corners.Bottom;
}

// Whether figures run with a growing angle in logical units (from +x towards +y). GDI's arc
// direction is seen on the device, whose y grows downwards, so counter-clockwise there runs
// against the angle; a mapping that mirrors the picture (y up) turns that round.
bool AngleGrows(TPlayer &player) {
    const bool mirrored = player.ToDevice().determinant() < 0;
    return player.Dc().ArcsClockwise != mirrored;
}

// A rectangle's corners in the arc direction, starting at the top right as GDI does, so that
// figures of a path add up under the winding fill mode as they do there.
QPainterPath RectangleFigure(const QRectF &box, bool angleGrows) {
    QPainterPath logical(box.topRight());
    if (angleGrows) {
        logical.lineTo(box.bottomRight());
        logical.lineTo(box.bottomLeft());
        logical.lineTo(box.topLeft());
    } else {
        logical.lineTo(box.topLeft());
        logical.lineTo(box.bottomLeft());
        logical.lineTo(box.bottomRight());
    }
    logical.closeSubpath();
    return logical;
}

void Rectangle(TPlayer &player, const TRecord &record) {
    if (Flat(record)) return;
    DrawClosed(player, player.ToDevice().map(RectangleFigure(BoxOf(player, record), AngleGrows(player))));
}

// ROUNDRECT: the box, then the width and height of the ellipse that rounds the corners.
void RoundRect(TPlayer &player, const TRecord &record) {
    if (Flat(record)) return;
    const QRectF box = BoxOf(player, record);
    const double rx = std::min(std::abs(double(record.I32(24))) / 2, box.width() / 2);
    const double ry = std::min(std::abs(double(record.I32(28))) / 2, box.height() / 2);
    QPainterPath logical;
    logical.addRoundedRect(box, rx, ry);
    DrawClosed(player, player.ToDevice().map(logical));
}

// An elliptic arc in logical units; angles are the ellipse's own (a point at angle a lies at
// centre + (rx cos a, ry sin a)), in radians.
struct TArc {
    QRectF Box;
    double From = 0;
    double Sweep = 0;

    QPointF At(double angle) const {
        const QPointF centre = Box.center();
        return centre + QPointF(Box.width() / 2 * std::cos(angle), Box.height() / 2 * std::sin(angle));
    }
    QPointF Start() const { return At(From); }
    QPointF End() const { return At(From + Sweep); }
    // Appends the arc to a path whose current point is its start (Qt counts angles the other way).
    void AddTo(QPainterPath &logical) const {
        logical.arcTo(Box, -From * 180 / std::numbers::pi, -Sweep * 180 / std::numbers::pi);
    }
};

// The angle at which the ray from the box's centre through a point meets the ellipse.
double AngleOf(const QRectF &box, const QPointF &point) {
    const QPointF d = point - box.center();
    return std::atan2(d.y() / (box.height() / 2), d.x() / (box.width() / 2));
}

// ARC, ARCTO, CHORD and PIE: the box, then a start and an end point whose rays from the centre
// bound the arc; it runs in the arc direction, all round when the two rays meet.
TArc ArcOf(TPlayer &player, const TRecord &record) {
    TArc arc;
    arc.Box = BoxOf(player, record);
    arc.From = AngleOf(arc.Box, record.PointL(24));
    const double to = AngleOf(arc.Box, record.PointL(32));
    const bool grows = AngleGrows(player);
    double sweep = std::fmod(grows ? to - arc.From : arc.From - to, kFullTurn);
    if (sweep <= 0) sweep += kFullTurn;
    arc.Sweep = grows ? sweep : -sweep;
    return arc;
}

void Ellipse(TPlayer &player, const TRecord &record) {
    if (Flat(record)) return;
    TArc arc;
    arc.Box = BoxOf(player, record);
    arc.Sweep = AngleGrows(player) ? kFullTurn : -kFullTurn;
    QPainterPath logical(arc.Start());
    arc.AddTo(logical);
    logical.closeSubpath();
    DrawClosed(player, player.ToDevice().map(logical));
}

void Arc(TPlayer &player, const TRecord &record) {
    if (Flat(record)) return;
    const TArc arc = ArcOf(player, record);
    QPainterPath logical(arc.Start());
    arc.AddTo(logical);
    DrawOpen(player, player.ToDevice().map(logical));
}

// A chord closes its arc with a straight line; a pie with two lines through the centre.
void ClosedArc(TPlayer &player, const TRecord &record) {
    if (Flat(record)) return;
    const TArc arc = ArcOf(player, record);
    const bool pie = record.Type() == U_EMR_PIE;
    QPainterPath logical(pie ? arc.Box.center() : arc.Start());
    if (pie) logical.lineTo(arc.Start());
    arc.AddTo(logical);
    logical.closeSubpath();
    DrawClosed(player, player.ToDevice().map(logical));
}

// ARCTO draws a line from the current position to the arc's start, then the arc, and leaves
// the position at its end.
void ArcTo(TPlayer &player, const TRecord &record) {
    if (Flat(record)) return;
    const TArc arc = ArcOf(player, record);
    TLinesFromPosition lines(player);
    QPainterPath logical(arc.Start());
    arc.AddTo(logical);
    Continue(lines.Device(), lines.ToDevice().map(logical));
    lines.End(arc.End());
}

// ANGLEARC: a centre, a radius, and a start and sweep angle in degrees, counter-clockwise as
// the logical plane is seen with y down (GDI places the start at y - r sin a). A line leads from
// the current position to the arc's start; sweeps beyond a full turn draw the same circle.
void AngleArc(TPlayer &player, const TRecord &record) {
    const QPointF centre = record.PointL(8);
    const double radius = record.U32(16);
    const double startDegrees = record.F32(20);
    const double sweepDegrees = record.F32(24);
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees)) return;
    TArc arc;
    arc.Box = QRectF(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    arc.From = -std::fmod(startDegrees, 360) * std::numbers::pi / 180;
    arc.Sweep = -std::clamp(sweepDegrees, -360.0, 360.0) * std::numbers::pi / 180;
    TLinesFromPosition lines(player);
    QPainterPath logical(arc.Start());
    arc.AddTo(logical);
    Continue(lines.Device(), lines.ToDevice().map(logical));
    lines.End(arc.End());
}

// SETPIXELV: the device pixel under a logical point, in a colour of its own.
void SetPixel(TPlayer &player, const TRecord &record) {
    const QPointF at = player.ToDevice().map(record.PointL(8));
    const QColor colour = ColourOf(record.U32(16));
    player.Painter().fillRect(QRectF(QPointF(std::round(at.x()), std::round(at.y())), QSizeF(1, 1)), colour);
}

}  // namespace

void AddShapeHandlers(THandlers &handlers) {
    handlers[U_EMR_MOVETOEX] = MoveTo;
    handlers[U_EMR_LINETO] = LineTo;
    handlers[U_EMR_POLYLINE] = Polyline;
    handlers[U_EMR_POLYLINE16] = Polyline;
    handlers[U_EMR_POLYLINETO] = PolylineTo;
    handlers[U_EMR_POLYLINETO16] = PolylineTo;
    handlers[U_EMR_POLYGON] = Polygon;
    handlers[U_EMR_POLYGON16] = Polygon;
    handlers[U_EMR_POLYPOLYLINE] = PolyPoly;
    handlers[U_EMR_POLYPOLYLINE16] = PolyPoly;
    handlers[U_EMR_POLYPOLYGON] = PolyPoly;
    handlers[U_EMR_POLYPOLYGON16] = PolyPoly;
    handlers[U_EMR_POLYBEZIER] = PolyBezier;
    handlers[U_EMR_POLYBEZIER16] = PolyBezier;
    handlers[U_EMR_POLYBEZIERTO] = PolyBezierTo;
    handlers[U_EMR_POLYBEZIERTO16] = PolyBezierTo;
    handlers[U_EMR_POLYDRAW] = PolyDraw;
    handlers[U_EMR_POLYDRAW16] = PolyDraw;
    handlers[U_EMR_RECTANGLE] = Rectangle;
    handlers[U_EMR_ROUNDRECT] = RoundRect;
    handlers[U_EMR_ELLIPSE] = Ellipse;
    handlers[U_EMR_ARC] = Arc;
    handlers[U_EMR_ARCTO] = ArcTo;
    handlers[U_EMR_CHORD] = ClosedArc;
    handlers[U_EMR_PIE] = ClosedArc;
    handlers[U_EMR_ANGLEARC] = AngleArc;
    handlers[U_EMR_SETPIXELV] = SetPixel;
}

}  // namespace rtl::emf
