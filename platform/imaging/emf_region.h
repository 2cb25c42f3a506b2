#pragma once

#include <QPainterPath>
#include <cstdint>

#include "platform/imaging/emf_record.h"

// Regions as records carry them, and the clip combined with a shape by a region mode. Both are
// in the metafile's device units, as GDI keeps regions.
namespace rtl::emf {

class TPlayer;

// The RGNDATA of `size` bytes at byte `at` of a record: a 32-byte header (its own size, its
// type, the number of rectangles, their bytes and their bounds), then the rectangles, whose
// right and bottom edges lie outside the region. Raises naming the record when the data or the
// rectangles it claims do not lie within the record.
QPainterPath RegionOf(TPlayer &player, const TRecord &record, uint64_t at, uint64_t size);

enum class TShapeOp { And, Or, Diff };

// a and b combined (intersected, united, or a without b), its work counted against the record
// first.
QPainterPath Combined(TPlayer &player, const TRecord &record, const QPainterPath &a, const QPainterPath &b,
                      TShapeOp op);

// Combines the device context's clip with shape by mode (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF,
// RGN_COPY); GDI refuses any other mode and keeps the clip.
void CombineClip(TPlayer &player, const TRecord &record, const QPainterPath &shape, uint32_t mode);

}  // namespace rtl::emf
