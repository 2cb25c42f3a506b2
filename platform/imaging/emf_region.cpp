#include "platform/imaging/emf_region.h"

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_player.h"

namespace rtl::emf {

namespace {

constexpr uint64_t kRegionHeaderSize = 32;
constexpr uint64_t kRegionRectSize = 16;
// Combining two shapes may cross every edge of one with every edge of the other, and each
// crossing costs the combination about as much as drawing some dozens of points: two regions
// of a hundred overlapping strips each take a good part of a second. That work is counted
// before it is done, so that a file of crossing regions is refused instead of hanging.
constexpr uint64_t kStepsPerCrossing = 64;

// What no clip lets through: GDI's whole drawing surface, which here is the picture's frame.
// The frame and the bounds with as much again around them cover it whatever the writer put
// in its header; what lies beyond is cut off at the target anyway.
QPainterPath Everything(TPlayer &player) {
    const THeader &header = player.Header();
    const TRectL &bounds = header.Bounds;
    QRectF area = header.FrameInDeviceUnits().united(
        QRectF(QPointF(bounds.Left, bounds.Top), QPointF(bounds.Right + 1.0, bounds.Bottom + 1.0))
            .normalized());
    area.adjust(-area.width() - 1, -area.height() - 1, area.width() + 1, area.height() + 1);
    QPainterPath everything;
    everything.addRect(area);
    return everything;
}

}  // namespace

QPainterPath RegionOf(TPlayer &player, const TRecord &record, uint64_t at, uint64_t size) {
    record.At(at, size);
    if (size < kRegionHeaderSize)
        record.Fail("its region has " + std::to_string(size) + " bytes, fewer than a region's header");
    const uint32_t count = record.U32(at + 8);
    if (count > (size - kRegionHeaderSize) / kRegionRectSize)
        record.Fail("its region claims " + std::to_string(count) + " rectangles in " +
                    std::to_string(size - kRegionHeaderSize) + " bytes");
    player.Spend(record, count);
    // Rectangles of a region do not overlap; those of a damaged one might, and the winding
    // rule keeps their union whole where the alternate rule would cut holes.
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    for (uint64_t i = 0; i < count; ++i) {
        const TRectL rect = record.RectL(at + kRegionHeaderSize + i * kRegionRectSize);
        if (rect.Right > rect.Left && rect.Bottom > rect.Top)
            region.addRect(
                QRectF(rect.Left, rect.Top, double(rect.Right) - rect.Left, double(rect.Bottom) - rect.Top));
    }
    return region;
}

QPainterPath Combined(TPlayer &player, const TRecord &record, const QPainterPath &a, const QPainterPath &b,
                      TShapeOp op) {
    const uint64_t left = static_cast<uint64_t>(a.elementCount());
    const uint64_t right = static_cast<uint64_t>(b.elementCount());
    player.Spend(record, left + right + kStepsPerCrossing * left * right);
    QPainterPath combined = op == TShapeOp::And  ? a.intersected(b)
                            : op == TShapeOp::Or ? a.united(b)
                                                 : a.subtracted(b);
    player.Spend(record, static_cast<uint64_t>(combined.elementCount()));
    return combined;
}

void CombineClip(TPlayer &player, const TRecord &record, const QPainterPath &shape, uint32_t mode) {
    if (mode < U_RGN_AND || mode > U_RGN_COPY) return;
    std::optional<QPainterPath> &clip = player.Dc().Clip;
    switch (mode) {
        case U_RGN_COPY:
            clip = shape;
            break;
        case U_RGN_AND:
            clip = clip ? Combined(player, record, *clip, shape, TShapeOp::And) : shape;
            break;
        // No clip lets everything through already.
        case U_RGN_OR:
            if (clip) clip = Combined(player, record, *clip, shape, TShapeOp::Or);
            break;
        case U_RGN_XOR: {
            const QPainterPath base = clip ? *clip : Everything(player);
            clip = Combined(player, record, Combined(player, record, base, shape, TShapeOp::Diff),
                            Combined(player, record, shape, base, TShapeOp::Diff), TShapeOp::Or);
            break;
        }
        default:
            clip = Combined(player, record, clip ? *clip : Everything(player), shape, TShapeOp::Diff);
            break;
    }
    player.ClipChanged();
}

}  // namespace rtl::emf
