// Records that draw bitmaps (the blits, STRETCHDIBITS, SETDIBITSTODEVICE, ALPHABLEND,
// TRANSPARENTBLT, MASKBLT, PLGBLT) and gradients.
#include <QPolygonF>
#include <algorithm>
#include <cmath>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_dib.h"
#include "platform/imaging/emf_player.h"

namespace rtl::emf {

namespace {

// Ternary raster operations a blit gives (the high word names the operation).
constexpr uint32_t kRopSrcCopy = 0x00CC0020;
constexpr uint32_t kRopSrcPaint = 0x00EE0086;  // source OR destination
constexpr uint32_t kRopSrcAnd = 0x008800C6;
constexpr uint32_t kRopSrcInvert = 0x00660046;  // source XOR destination
constexpr uint32_t kRopNotSrcCopy = 0x00330008;
constexpr uint32_t kRopPatCopy = 0x00F00021;
constexpr uint32_t kRopPatInvert = 0x005A0049;
constexpr uint32_t kRopDstInvert = 0x00550009;
constexpr uint32_t kRopBlackness = 0x00000042;
constexpr uint32_t kRopWhiteness = 0x00FF0062;
constexpr int kStretchHalftone = 4;

// The painter's nearest composition to a raster operation with a source; those it lacks draw
// as a copy.
QPainter::CompositionMode CompositionOfRop(uint32_t rop) {
    switch (rop & 0x00FF0000) {
        case kRopSrcPaint & 0x00FF0000:
            return QPainter::RasterOp_SourceOrDestination;
        case kRopSrcAnd & 0x00FF0000:
            return QPainter::RasterOp_SourceAndDestination;
        case kRopSrcInvert & 0x00FF0000:
            return QPainter::RasterOp_SourceXorDestination;
        case kRopNotSrcCopy & 0x00FF0000:
            return QPainter::RasterOp_NotSource;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// Where a bitmap lands: a rectangle in logical units (negative extents mirror it) and the part
// of the bitmap it shows, in the bitmap's pixels from its top row.
struct TBlit {
    QRectF Dest;
    QRectF Source;
    QImage Image;
    uint32_t Rop = kRopSrcCopy;
};

// Draws a blit with the painter in logical units: the destination rectangle may be mirrored,
// which a painter draws by its transform.
void DrawBlit(TPlayer &player, const TBlit &blit, double opacity = 1) {
    if (blit.Image.isNull() || blit.Dest.width() == 0 || blit.Dest.height() == 0) return;
    if (blit.Source.width() <= 0 || blit.Source.height() <= 0) return;
    QPainter &painter = player.Painter();
    const QRectF d = blit.Dest;
    // Unit square onto the destination, then the painter's device mapping.
    const QTransform toDest(d.width(), 0, 0, d.height(), d.left(), d.top());
    painter.setTransform(toDest * player.ToDevice() * player.DeviceToPainter());
    painter.setCompositionMode(CompositionOfRop(blit.Rop));
    // A stretched bitmap's pixels are repeated, as GDI stretches them, unless the mode asks for
    // halftoning.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, player.Dc().StretchMode == kStretchHalftone);
    painter.setOpacity(opacity);
    painter.drawImage(QRectF(0, 0, 1, 1), blit.Image, blit.Source);
    painter.setOpacity(1);
}

// The part of a bitmap a record names from (x, y) with (cx, cy) pixels. DIBs that run bottom-up
// count y from their bottom row when STRETCHDIBITS and SETDIBITSTODEVICE name it.
QRectF SourceRect(const QImage &image, double x, double y, double cx, double cy, bool fromBottom) {
    if (fromBottom) y = image.height() - y - cy;
    return QRectF(x, y, cx, cy);
}

bool BottomUp(const TRecord &record, uint64_t offBmi, uint64_t cbBmi) {
    if (cbBmi < 12) return false;
    if (cbBmi < 40) return record.I16(offBmi + 6) > 0;
    return record.I32(offBmi + 8) > 0;
}

// A blit without a bitmap paints the destination from the brush or by itself alone.
void PatternBlit(TPlayer &player, const QRectF &dest, uint32_t rop) {
    QPainterPath area;
    area.addRect(dest.normalized());
    const QPainterPath device = player.ToDevice().map(area);
    TBrush brush;
    switch (rop) {
        case kRopPatCopy:
            player.Fill(device);
            return;
        case kRopBlackness:
            brush.Colour = Qt::black;
            break;
        case kRopWhiteness:
            brush.Colour = Qt::white;
            break;
        case kRopDstInvert:
        case kRopPatInvert: {
            QPainter &painter = player.Painter();
            painter.setCompositionMode(rop == kRopDstInvert ? QPainter::RasterOp_NotDestination
                                                            : QPainter::RasterOp_SourceXorDestination);
            painter.fillPath(device,
                             rop == kRopDstInvert ? QBrush(Qt::white) : player.QtBrush(player.Dc().Brush));
            return;
        }
        default:
            return;  // the destination stays as it is
    }
    player.Fill(device, brush);
}

// BITBLT and STRETCHBLT: destination (24), rop (40), source origin (44), the source's
// transform (52) and background (76), the bitmap (80..99), and for STRETCHBLT the source's
// extent (100). A BITBLT's source is as large as its destination.
void StretchBlt(TPlayer &player, const TRecord &record) {
    const QRectF dest(record.I32(24), record.I32(28), record.I32(32), record.I32(36));
    const uint32_t rop = record.U32(40);
    const uint64_t offBmi = record.U32(84), cbBmi = record.U32(88), offBits = record.U32(92),
                   cbBits = record.U32(96);
    if (cbBmi == 0 || cbBits == 0) {
        PatternBlit(player, dest, rop);
        return;
    }
    TBlit blit;
    blit.Image = DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits, {record.U32(80), false});
    blit.Rop = rop;
    const bool stretch = record.Type() == U_EMR_STRETCHBLT;
    const double cx = stretch ? record.I32(100) : dest.width();
    const double cy = stretch ? record.I32(104) : dest.height();
    blit.Source = SourceRect(blit.Image, record.I32(44), record.I32(48), cx, cy, false);
    blit.Dest = dest;
    DrawBlit(player, blit);
}

// STRETCHDIBITS: destination origin (24), source rectangle (32), the bitmap (48..63), usage
// (64), rop (68), destination extent (72).
TBlit StretchDibitsBlit(TPlayer &player, const TRecord &record) {
    const uint64_t offBmi = record.U32(48), cbBmi = record.U32(52), offBits = record.U32(56),
                   cbBits = record.U32(60);
    TBlit blit;
    blit.Dest = QRectF(record.I32(24), record.I32(28), record.I32(72), record.I32(76));
    blit.Rop = record.U32(68);
    if (cbBmi == 0 || cbBits == 0) return blit;
    blit.Image = DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits, {record.U32(64), false});
    blit.Source = SourceRect(blit.Image, record.I32(32), record.I32(36), record.I32(40), record.I32(44),
                             BottomUp(record, offBmi, cbBmi));
    return blit;
}

// A mask and its image blitted onto one place, the way writers give a bitmap transparent
// parts: the mask OR'd (white where the image shows) then the image AND'ed, or the mask AND'ed
// (black where it shows) then the image OR'd or XOR'd. Raster operations need the pixels
// below, which a printer, a PDF or a picture drawn onto a layer of its own does not have: the
// pair is drawn as one image whose transparency the mask gives.
QImage Combined(const TBlit &mask, const TBlit &image, bool maskWhiteShows) {
    QImage shown = image.Image.copy(image.Source.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
    QImage alpha = mask.Image.copy(mask.Source.toAlignedRect());
    if (shown.isNull() || alpha.isNull()) return {};
    if (alpha.size() != shown.size()) alpha = alpha.scaled(shown.size());
    for (int y = 0; y < shown.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const int grey = qGray(alpha.pixel(x, y));
            line[x] = (line[x] & 0x00FFFFFF) | (uint32_t(maskWhiteShows ? grey : 255 - grey) << 24);
        }
    }
    return shown;
}

bool IsMaskPair(const TBlit &first, const TBlit &second) {
    const uint32_t a = first.Rop, b = second.Rop;
    const bool orThenAnd = a == kRopSrcPaint && b == kRopSrcAnd;
    const bool andThenOr = a == kRopSrcAnd && (b == kRopSrcPaint || b == kRopSrcInvert);
    return (orThenAnd || andThenOr) && first.Dest == second.Dest && !first.Image.isNull() &&
           !second.Image.isNull();
}

void StretchDibits(TPlayer &player, const TRecord &record) {
    TBlit blit = StretchDibitsBlit(player, record);
    if (blit.Image.isNull()) {
        PatternBlit(player, blit.Dest, blit.Rop);
        return;
    }
    if (blit.Rop != kRopSrcPaint && blit.Rop != kRopSrcAnd) {
        DrawBlit(player, blit);
        return;
    }
    player.SetPending([mask = std::move(blit)](TPlayer &p, const TRecord *next) {
        if (next && next->Type() == U_EMR_STRETCHDIBITS) {
            const TBlit image = StretchDibitsBlit(p, *next);
            if (IsMaskPair(mask, image)) {
                TBlit one = image;
                one.Image = Combined(mask, image, mask.Rop == kRopSrcPaint);
                one.Source = QRectF(QPointF(0, 0), QSizeF(one.Image.size()));
                one.Rop = kRopSrcCopy;
                DrawBlit(p, one);
                return true;
            }
        }
        DrawBlit(p, mask);
        return false;
    });
}

// SETDIBITSTODEVICE: destination origin (24), source rectangle (32), the bitmap (48..63),
// usage (64), and the scan lines the bits hold (68: first, 72: count), drawn unstretched.
void SetDibitsToDevice(TPlayer &player, const TRecord &record) {
    const uint64_t offBmi = record.U32(48), cbBmi = record.U32(52), offBits = record.U32(56),
                   cbBits = record.U32(60);
    TBlit blit;
    blit.Image = DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits, {record.U32(64), false});
    const double cx = record.I32(40), cy = record.I32(44);
    blit.Source =
        SourceRect(blit.Image, record.I32(32), record.I32(36), cx, cy, BottomUp(record, offBmi, cbBmi));
    blit.Dest = QRectF(record.I32(24), record.I32(28), cx, cy);
    DrawBlit(player, blit);
}

// ALPHABLEND and TRANSPARENTBLT: as STRETCHBLT, with a blend function or a transparent colour
// in place of the raster operation.
void AlphaBlend(TPlayer &player, const TRecord &record) {
    const uint64_t offBmi = record.U32(84), cbBmi = record.U32(88), offBits = record.U32(92),
                   cbBits = record.U32(96);
    const bool alpha = record.Type() == U_EMR_ALPHABLEND;
    const uint32_t blend = record.U32(40);
    TBlit blit;
    blit.Image = DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits,
                             {record.U32(80), alpha && ((blend >> 24) & 1) != 0 /* AC_SRC_ALPHA */});
    if (blit.Image.isNull()) return;
    if (!alpha) {
        // The pixels of the transparent colour are left out.
        const QRgb transparent = ColourOf(blend).rgb();
        QImage keyed = blit.Image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < keyed.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) line[x] = 0;
        }
        blit.Image = keyed;
    }
    blit.Dest = QRectF(record.I32(24), record.I32(28), record.I32(32), record.I32(36));
    blit.Source =
        SourceRect(blit.Image, record.I32(44), record.I32(48), record.I32(100), record.I32(104), false);
    const double opacity = alpha ? ((blend >> 16) & 0xFF) / 255.0 : 1;
    DrawBlit(player, blit, opacity);
}

// The source bitmap with the mask's 0 bits transparent: what MASKBLT and PLGBLT draw where
// the mask lets through (the source's raster operation there, the destination elsewhere).
// The mask's offsets and sizes start at maskAt; maskOrigin is where the source's first pixel
// falls in the mask.
QImage Masked(TPlayer &player, const TRecord &record, QImage image, uint64_t maskAt, QPoint maskOrigin) {
    const uint64_t offBmi = record.U32(maskAt), cbBmi = record.U32(maskAt + 4),
                   offBits = record.U32(maskAt + 8), cbBits = record.U32(maskAt + 12);
    const QImage mask = MonoDibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits);
    if (mask.isNull() || image.isNull()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int my = y + maskOrigin.y();
        for (int x = 0; x < image.width(); ++x) {
            const int mx = x + maskOrigin.x();
            const bool through =
                mx >= 0 && my >= 0 && mx < mask.width() && my < mask.height() && mask.pixelIndex(mx, my) != 0;
            if (!through) line[x] = 0;
        }
    }
    return image;
}

// Where the source's first pixel falls in the mask: the mask's origin (at maskOriginAt) less the
// source's (at sourceAt), in 64 bits. An offset beyond any bitmap's size lets nothing through,
// so it is held within the range of int.
QPoint MaskOffset(const TRecord &record, uint64_t maskOriginAt, uint64_t sourceAt) {
    constexpr int64_t kFarthest = int64_t{1} << 30;
    const auto offset = [&](uint64_t at) {
        return static_cast<int>(std::clamp(int64_t{record.I32(maskOriginAt + at)} - record.I32(sourceAt + at),
                                           -kFarthest, kFarthest));
    };
    return QPoint(offset(0), offset(4));
}

// MASKBLT: as STRETCHBLT without a source extent, then the mask's origin (100), usage (108)
// and bitmap (112..127).
void MaskBlt(TPlayer &player, const TRecord &record) {
    const QRectF dest(record.I32(24), record.I32(28), record.I32(32), record.I32(36));
    const uint32_t rop4 = record.U32(40);
    const uint32_t foreground = (rop4 & 0x00FFFFFF);
    const uint64_t offBmi = record.U32(84), cbBmi = record.U32(88), offBits = record.U32(92),
                   cbBits = record.U32(96);
    if (cbBmi == 0 || cbBits == 0) {
        PatternBlit(player, dest, foreground);
        return;
    }
    TBlit blit;
    blit.Image = DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits, {record.U32(80), false});
    blit.Image = Masked(player, record, blit.Image, 112, MaskOffset(record, 100, 44));
    blit.Rop = foreground;
    blit.Source = SourceRect(blit.Image, record.I32(44), record.I32(48), dest.width(), dest.height(), false);
    blit.Dest = dest;
    DrawBlit(player, blit);
}

// PLGBLT: the source rectangle (48) onto the parallelogram of three points (24: the source's
// top left, top right and bottom left), with an optional mask: its origin (112), usage (120)
// and bitmap (124..139).
void PlgBlt(TPlayer &player, const TRecord &record) {
    const std::vector<QPointF> corners = record.PointsL(24, 3);
    const uint64_t offBmi = record.U32(96), cbBmi = record.U32(100), offBits = record.U32(104),
                   cbBits = record.U32(108);
    QImage image = DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits, {record.U32(92), false});
    image = Masked(player, record, image, 124, MaskOffset(record, 112, 48));
    if (image.isNull()) return;
    const QRectF source(record.I32(48), record.I32(52), record.I32(56), record.I32(60));
    if (source.width() <= 0 || source.height() <= 0) return;
    const QPointF u = corners[1] - corners[0];
    const QPointF v = corners[2] - corners[0];
    const QTransform unitToParallelogram(u.x(), u.y(), v.x(), v.y(), corners[0].x(), corners[0].y());
    if (unitToParallelogram.determinant() == 0) return;
    QPainter &painter = player.Painter();
    painter.setTransform(unitToParallelogram * player.ToDevice() * player.DeviceToPainter());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, player.Dc().StretchMode == kStretchHalftone);
    painter.drawImage(QRectF(0, 0, 1, 1), image, source);
}

// GRADIENTFILL: vertices (x, y, then 16-bit red, green, blue, alpha) and rectangles or
// triangles of vertex indices.
struct TVertex {
    QPointF At;
    QColor Colour;
};

constexpr uint32_t kGradientRectH = 0;
constexpr uint32_t kGradientRectV = 1;
constexpr uint32_t kGradientTriangle = 2;
// A triangle's colours are laid by cutting it into 4^depth flat triangles.
constexpr int kTriangleDepth = 4;

void FillTriangle(TPlayer &player, const TRecord &record, const TVertex &a, const TVertex &b,
                  const TVertex &c, int depth) {
    if (depth == 0) {
        player.Spend(record, 3);
        QPainterPath triangle;
        triangle.addPolygon(QPolygonF({a.At, b.At, c.At, a.At}));
        TBrush brush;
        brush.Colour = QColor((a.Colour.red() + b.Colour.red() + c.Colour.red()) / 3,
                              (a.Colour.green() + b.Colour.green() + c.Colour.green()) / 3,
                              (a.Colour.blue() + b.Colour.blue() + c.Colour.blue()) / 3);
        QPainter &painter = player.Painter();
        // Neighbouring flat triangles meet without an anti-aliased seam between them.
        painter.setRenderHint(QPainter::Antialiasing, false);
        player.Fill(triangle, brush);
        painter.setRenderHint(QPainter::Antialiasing, true);
        return;
    }
    const auto mid = [](const TVertex &p, const TVertex &q) {
        return TVertex{(p.At + q.At) / 2, QColor((p.Colour.red() + q.Colour.red()) / 2,
                                                 (p.Colour.green() + q.Colour.green()) / 2,
                                                 (p.Colour.blue() + q.Colour.blue()) / 2)};
    };
    const TVertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    FillTriangle(player, record, a, ab, ca, depth - 1);
    FillTriangle(player, record, ab, b, bc, depth - 1);
    FillTriangle(player, record, ca, bc, c, depth - 1);
    FillTriangle(player, record, ab, bc, ca, depth - 1);
}

void GradientFill(TPlayer &player, const TRecord &record) {
    const uint32_t vertexCount = record.U32(24);
    const uint32_t shapeCount = record.U32(28);
    const uint32_t mode = record.U32(32);
    constexpr uint64_t kVerticesAt = 36;
    constexpr uint64_t kVertexSize = 16;
    record.At(kVerticesAt, vertexCount, kVertexSize);
    player.Spend(record, vertexCount);
    const QTransform toDevice = player.ToDevice();
    std::vector<TVertex> vertices(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const uint64_t at = kVerticesAt + kVertexSize * i;
        vertices[i].At = toDevice.map(record.PointL(at));
        vertices[i].Colour =
            QColor(record.U16(at + 8) >> 8, record.U16(at + 10) >> 8, record.U16(at + 12) >> 8);
    }
    const uint64_t shapesAt = kVerticesAt + kVertexSize * vertexCount;
    const uint64_t shapeSize = mode == kGradientTriangle ? 12 : 8;
    if (mode != kGradientRectH && mode != kGradientRectV && mode != kGradientTriangle) return;
    record.At(shapesAt, shapeCount, shapeSize);
    for (uint32_t i = 0; i < shapeCount; ++i) {
        const uint64_t at = shapesAt + shapeSize * i;
        const uint32_t first = record.U32(at), second = record.U32(at + 4);
        const uint32_t third = mode == kGradientTriangle ? record.U32(at + 8) : 0;
        if (first >= vertexCount || second >= vertexCount || third >= vertexCount)
            continue;  // GDI draws none
        const TVertex &a = vertices[first], &b = vertices[second];
        if (mode == kGradientTriangle) {
            FillTriangle(player, record, a, b, vertices[third], kTriangleDepth);
            continue;
        }
        player.Spend(record, 1);
        const QRectF area = QRectF(a.At, b.At).normalized();
        QLinearGradient gradient(
            a.At, mode == kGradientRectH ? QPointF(b.At.x(), a.At.y()) : QPointF(a.At.x(), b.At.y()));
        gradient.setColorAt(0, a.Colour);
        gradient.setColorAt(1, b.Colour);
        player.Painter().fillRect(area, gradient);
    }
}

}  // namespace

void AddBitmapHandlers(THandlers &handlers) {
    handlers[U_EMR_BITBLT] = StretchBlt;
    handlers[U_EMR_STRETCHBLT] = StretchBlt;
    handlers[U_EMR_MASKBLT] = MaskBlt;
    handlers[U_EMR_PLGBLT] = PlgBlt;
    handlers[U_EMR_SETDIBITSTODEVICE] = SetDibitsToDevice;
    handlers[U_EMR_STRETCHDIBITS] = StretchDibits;
    handlers[U_EMR_ALPHABLEND] = AlphaBlend;
    handlers[U_EMR_TRANSPARENTBLT] = AlphaBlend;
    handlers[U_EMR_GRADIENTFILL] = GradientFill;
}

}  // namespace rtl::emf
