/*
 * Replays one old metafile record at a time into enhanced metafile records written to out_. Record
 * first hands every record to ApplyContextRecord, which updates context_ for the mapping and
 * saved-state records. When that reports a change, Context writes the matching record from the
 * updated state, and the viewport goes through device_. Every other record is read field by field
 * through the bounded cursor and written with one Put after its reads, so a field outside the
 * record throws before anything of it is written. Start writes the initial mapping from context_,
 * so it belongs before the first Record.
 */
#include "platform/imaging/wmf_record_replay.h"

#include <algorithm>
#include <cstdint>
#include <utility>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

// The records of the device context (the mapping and the saved states, which TWmfContext follows
// as well, and the modes and colours), shapes, lines and polygons, and the dispatch.
namespace rtl::wmf {

namespace {

// A rectangle as the records give one: bottom, right, top, left.
TEmfRect ReadBRTL(TWmfFields &fields) {
    // Each I16 advances the cursor, so the order of these statements is the order of the edges in
    // the record; reordering them would swap edges.
    TEmfRect rect;
    rect.Bottom = fields.I16();
    rect.Right = fields.I16();
    rect.Top = fields.I16();
    rect.Left = fields.I16();
    return rect;
}

// The bounds of points, which the polygon records carry.
TEmfRect BoundsOf(const uint8_t *points, std::size_t count) {
    // With no points, an inverted rectangle (right and bottom below left and top) comes back; both
    // callers here return before asking for it when there are no points.
    if (count == 0) return {0, 0, -1, -1};
    // Each edge starts at the opposite extreme, so the first point sets all four. For example,
    // (3,-2) and (-1,5) give left -1, top -2, right 3, bottom 5.
    TEmfRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::size_t i = 0; i < count; ++i) {
        // Polygon points are 4 bytes each, x first, unlike the y-first points that YX reads.
        const int16_t x = LoadField<int16_t>(points + 4 * i);
        const int16_t y = LoadField<int16_t>(points + 4 * i + 2);
        r = {std::min<int32_t>(r.Left, x), std::min<int32_t>(r.Top, y), std::max<int32_t>(r.Right, x),
             std::max<int32_t>(r.Bottom, y)};
    }
    return r;
}

}  // namespace

// The playing program's own mapping for a placeable metafile: its window onto the frame.
void TWmfRecordReplay::Start() {
    const TMapping &mapping = context_.State().Mapping;
    out_.Put(U_EMR_SETMAPMODE, {mapping.Mode});
    Context({TContextChange::WindowOrg, 0});
    Context({TContextChange::WindowExt, 0});
    Context({TContextChange::ViewportOrg, 0});
    Context({TContextChange::ViewportExt, 0});
}

void TWmfRecordReplay::Context(const TContextRecord &record) {
    // Context runs after ApplyContextRecord has changed the state, so each written record carries
    // the state's value, not the record's raw fields.
    const TMapping &mapping = context_.State().Mapping;
    switch (record.Change) {
        case TContextChange::MapMode:
            out_.Put(U_EMR_SETMAPMODE, {mapping.Mode});
            break;
        case TContextChange::WindowOrg:
            out_.Put(U_EMR_SETWINDOWORGEX, {mapping.WindowOrg.X, mapping.WindowOrg.Y});
            break;
        case TContextChange::WindowExt:
            out_.Put(U_EMR_SETWINDOWEXTEX, {mapping.WindowExt.X, mapping.WindowExt.Y});
            break;
        case TContextChange::ViewportOrg: {
            // Only the viewport is converted through device_; the window's origin and extent go
            // out in logical units as they stand.
            const TPoint32 org = device_.ViewportOrg(mapping.ViewportOrg);
            out_.Put(U_EMR_SETVIEWPORTORGEX, {org.X, org.Y});
            break;
        }
        case TContextChange::ViewportExt: {
            const TPoint32 ext = device_.ViewportExt(mapping.ViewportExt);
            out_.Put(U_EMR_SETVIEWPORTEXTEX, {ext.X, ext.Y});
            break;
        }
        case TContextChange::Saved:
            out_.Put(U_EMR_SAVEDC, {});
            break;
        case TContextChange::Restored:
            // The restore argument comes from the context's own count of how far back the restore
            // went, which keeps the enhanced metafile's saved states in step with context_.
            out_.Put(U_EMR_RESTOREDC, {record.RestoredBack});
            break;
        case TContextChange::None:
        case TContextChange::Refused:
            break;
    }
}

void TWmfRecordReplay::Record(uint8_t type, TWmfFields &fields) {
    // Any result other than None, Refused included, returns here, so a context record is never
    // also handled by the switch below.
    const TContextRecord context = ApplyContextRecord(type, fields, context_);
    if (context.Change != TContextChange::None) {
        Context(context);
        return;
    }
    switch (type) {
        case U_WMR_SETBKCOLOR:
            out_.Put(U_EMR_SETBKCOLOR, {fields.U32()});
            break;
        case U_WMR_SETTEXTCOLOR:
            out_.Put(U_EMR_SETTEXTCOLOR, {fields.U32()});
            break;
        case U_WMR_SETBKMODE:
            out_.Put(U_EMR_SETBKMODE, {fields.U16()});
            break;
        case U_WMR_SETPOLYFILLMODE:
            out_.Put(U_EMR_SETPOLYFILLMODE, {fields.U16()});
            break;
        case U_WMR_SETROP2:
            out_.Put(U_EMR_SETROP2, {fields.U16()});
            break;
        case U_WMR_SETSTRETCHBLTMODE:
            out_.Put(U_EMR_SETSTRETCHBLTMODE, {fields.U16()});
            break;
        case U_WMR_SETTEXTALIGN:
            out_.Put(U_EMR_SETTEXTALIGN, {fields.U16()});
            break;
        case U_WMR_MOVETO: {
            // YX already gives x and y the right way round for the enhanced record.
            const TPoint32 p = fields.YX();
            out_.Put(U_EMR_MOVETOEX, {p.X, p.Y});
            break;
        }
        case U_WMR_LINETO: {
            const TPoint32 p = fields.YX();
            out_.Put(U_EMR_LINETO, {p.X, p.Y});
            break;
        }
        case U_WMR_RECTANGLE:
        case U_WMR_ELLIPSE:
        case U_WMR_INTERSECTCLIPRECT:
        case U_WMR_EXCLUDECLIPRECT: {
            // For example, bottom 40, right 30, top 10 and left 5 in the record go out as 5, 10,
            // 30, 40.
            const TEmfRect r = ReadBRTL(fields);
            const uint32_t emfType = type == U_WMR_RECTANGLE           ? U_EMR_RECTANGLE
                                     : type == U_WMR_ELLIPSE           ? U_EMR_ELLIPSE
                                     : type == U_WMR_INTERSECTCLIPRECT ? U_EMR_INTERSECTCLIPRECT
                                                                       : U_EMR_EXCLUDECLIPRECT;
            out_.Put(emfType, {r.Left, r.Top, r.Right, r.Bottom});
            break;
        }
        case U_WMR_ROUNDRECT: {
            // The corner's height comes before its width in the record; the enhanced record wants
            // the width first, after the rectangle.
            const int16_t height = fields.I16();
            const int16_t width = fields.I16();
            const TEmfRect r = ReadBRTL(fields);
            out_.Put(U_EMR_ROUNDRECT, {r.Left, r.Top, r.Right, r.Bottom, width, height});
            break;
        }
        case U_WMR_ARC:
        case U_WMR_PIE:
        case U_WMR_CHORD: {
            // The end point is stored before the start point, so it is read first; the output puts
            // the start first.
            const TPoint32 end = fields.YX();
            const TPoint32 start = fields.YX();
            const TEmfRect r = ReadBRTL(fields);
            const uint32_t emfType = type == U_WMR_ARC   ? U_EMR_ARC
                                     : type == U_WMR_PIE ? U_EMR_PIE
                                                         : U_EMR_CHORD;
            out_.Put(emfType, {r.Left, r.Top, r.Right, r.Bottom, start.X, start.Y, end.X, end.Y});
            break;
        }
        case U_WMR_SETPIXEL: {
            // The colour comes before the point here, the other way round from the output's order.
            const uint32_t colour = fields.U32();
            const TPoint32 p = fields.YX();
            out_.Put(U_EMR_SETPIXELV, {p.X, p.Y, colour});
            break;
        }
        case U_WMR_OFFSETCLIPRGN: {
            const TPoint32 p = fields.YX();
            out_.Put(U_EMR_OFFSETCLIPRGN, {p.X, p.Y});
            break;
        }
        case U_WMR_POLYGON:
            // Polygons and polylines share one reader; both give 16-bit points, so the 16-bit
            // enhanced records take them unchanged.
            Polygon(U_EMR_POLYGON16, fields);
            break;
        case U_WMR_POLYLINE:
            Polygon(U_EMR_POLYLINE16, fields);
            break;
        case U_WMR_POLYPOLYGON:
            PolyPolygon(fields);
            break;
        case U_WMR_CREATEPENINDIRECT:
            CreatePen(fields);
            break;
        case U_WMR_CREATEBRUSHINDIRECT:
            CreateBrush(fields);
            break;
        case U_WMR_CREATEFONTINDIRECT:
            CreateFont(fields);
            break;
        case U_WMR_CREATEPATTERNBRUSH:
            CreatePatternBrush(fields);
            break;
        case U_WMR_DIBCREATEPATTERNBRUSH:
            CreateDibPatternBrush(fields);
            break;
        case U_WMR_CREATEPALETTE:
        case U_WMR_CREATEREGION:
            // These take a slot with nothing behind it, so the indexes later records use still
            // name the right slots.
            NewSlot(Kind::Other);
            break;
        case U_WMR_SELECTOBJECT:
            Select(fields.U16());
            break;
        case U_WMR_DELETEOBJECT:
            Delete(fields.U16());
            break;
        case U_WMR_TEXTOUT:
            TextOut(fields);
            break;
        case U_WMR_EXTTEXTOUT:
            ExtTextOut(fields);
            break;
        case U_WMR_STRETCHDIB:
        case U_WMR_DIBSTRETCHBLT:
        case U_WMR_DIBBITBLT:
        case U_WMR_PATBLT:
            Blit(type, fields);
            break;
        default:
            break;  // palettes, escapes, regions and the rest draw nothing here
    }
}

// The points of a polygon or a line: their count, then x and y of each.
void TWmfRecordReplay::Polygon(uint32_t emfType, TWmfFields &fields) {
    // Bytes runs before the empty check, so an oversized count throws even though nothing would be
    // drawn. The largest count, 65535, asks for 262140 bytes.
    const uint16_t count = fields.U16();
    const uint8_t *points = fields.Bytes(4 * uint64_t{count}, "points");
    if (count == 0) return;
    TEmfRecord record(emfType);
    record.Rect(BoundsOf(points, count));
    // The point bytes are copied unchanged, x then y, as the 16-bit points of the enhanced record.
    record.U32(count).Bytes(points, 4 * std::size_t{count});
    out_.Put(std::move(record));
}

// The count of polygons, the count of points of each, then all the points. The counts are
// checked to lie in the record before one is read, and their sum before the points are.
void TWmfRecordReplay::PolyPolygon(TWmfFields &fields) {
    const uint16_t polygons = fields.U16();
    const uint8_t *counts = fields.Bytes(2 * uint64_t{polygons}, "polygon counts");
    uint64_t total = 0;
    // The total is summed in 64 bits: 65535 polygons of 65535 points each would overflow 32 bits
    // once multiplied by 4. For example, counts 3 and 4 give a total of 7, which needs 28 bytes of
    // points.
    for (uint16_t i = 0; i < polygons; ++i) total += LoadField<uint16_t>(counts + 2 * i);
    const uint8_t *points = fields.Bytes(4 * total, "points");
    // Polygons whose counts are all zero write nothing, whatever their number.
    if (total == 0) return;
    TEmfRecord record(U_EMR_POLYPOLYGON16);
    record.Rect(BoundsOf(points, static_cast<std::size_t>(total)));
    // The cast cannot lose bits: the total is at most 65535 times 65535, which is below 2^32, and
    // Bytes has already checked it against the record.
    record.U32(polygons).U32(static_cast<uint32_t>(total));
    // Each 16-bit count is widened to the 32-bit count the enhanced record holds, in the same
    // order as in the file.
    for (uint16_t i = 0; i < polygons; ++i) record.U32(LoadField<uint16_t>(counts + 2 * i));
    record.Bytes(points, static_cast<std::size_t>(4 * total));
    out_.Put(std::move(record));
}

}  // namespace rtl::wmf
