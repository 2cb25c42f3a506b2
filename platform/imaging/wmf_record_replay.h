#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/imaging/wmf_context.h"
#include "platform/imaging/wmf_device_frame.h"
#include "platform/imaging/wmf_dib.h"
#include "platform/imaging/wmf_emf_writer.h"
#include "platform/imaging/wmf_record_reader.h"

// The replay of an old metafile's records onto an enhanced metafile, one record at a time. The
// handlers sit in files by record family: the device context and shapes
// (wmf_record_replay.cpp), objects (wmf_object_records.cpp), text and bitmaps
// (wmf_draw_records.cpp). A handler reads its record's fields through the bounded cursor, which
// raises ERecordDamaged for a field outside the record before anything of it is written.
namespace rtl::wmf {

class TWmfRecordReplay {
public:
    // More objects than this at once are not a drawing but a damaged table.
    static constexpr std::size_t kMaxObjects = 4096;

    TWmfRecordReplay(TEmfRecordWriter &out, const TDrawingState &initial, const TDeviceFrame &device)
        : out_(out), context_(initial), device_(device) {}

    // The playing program's own mapping for a placeable metafile: its window onto the frame.
    void Start();
    // type is the low byte of the record's function, which names it.
    void Record(uint8_t type, TWmfFields &fields);
    // The handles the records used: the most slots in use at once, and the stock handle 0.
    uint16_t Handles() const { return static_cast<uint16_t>(mostSlots_ + 1); }

private:
    // The old object table: slot n is the enhanced metafile's handle n + 1. Palettes, regions and
    // brushes that cannot be drawn take their slot as Other, with no object behind it.
    enum class Kind : uint8_t { Free, Pen, Brush, Font, Other };
    struct TSlot {
        Kind kind = Kind::Free;
        uint8_t charset = 0;  // of a font
    };

    void Context(const TContextRecord &record);

    void Polygon(uint32_t emfType, TWmfFields &fields);
    void PolyPolygon(TWmfFields &fields);

    uint32_t NewSlot(Kind kind, uint8_t charset = 0);
    void CreatePen(TWmfFields &fields);
    void CreateBrush(TWmfFields &fields);
    void CreateFont(TWmfFields &fields);
    void CreatePatternBrush(TWmfFields &fields);
    void CreateDibPatternBrush(TWmfFields &fields);
    void MonochromeBrush(TWmfFields &fields, bool withReserved);
    void PatternBrush(uint32_t emfType, uint32_t handle, uint32_t usage, const uint8_t *dib, TDibParts parts);
    void Select(uint16_t index);
    void Delete(uint16_t index);

    void TextOut(TWmfFields &fields);
    void ExtTextOut(TWmfFields &fields);
    void Text(TPoint32 at, uint16_t options, const std::optional<TEmfRect> &rect, std::string_view bytes,
              const std::vector<int16_t> &advances);
    void Blit(uint8_t type, TWmfFields &fields);
    void PatternFill(TPoint32 at, TPoint32 size, uint32_t rop);

    TEmfRecordWriter &out_;
    TWmfContext context_;
    const TDeviceFrame &device_;
    std::vector<TSlot> slots_;
    std::size_t mostSlots_ = 0;
};

}  // namespace rtl::wmf
