#include "platform/imaging/wmf_record_replay.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include "platform/imaging/wmf_text.h"

// The records of objects: pens, brushes, pattern brushes and fonts made in the object table,
// selected and deleted.
namespace rtl::wmf {

namespace {

// The fixed part of the pattern brush records: handle, usage, the bitmap's header and bits.
constexpr uint32_t kPatternBrushRecordBytes = 32;

}  // namespace

uint32_t TWmfRecordReplay::NewSlot(Kind kind, uint8_t charset) {
    auto free =
        std::find_if(slots_.begin(), slots_.end(), [](const TSlot &s) { return s.kind == Kind::Free; });
    if (free == slots_.end()) {
        if (slots_.size() >= kMaxObjects)
            throw ERecordDamaged("makes more than " + std::to_string(kMaxObjects) + " objects at once");
        free = slots_.insert(slots_.end(), TSlot{});
        mostSlots_ = std::max(mostSlots_, slots_.size());
    }
    *free = TSlot{kind, charset};
    return static_cast<uint32_t>(free - slots_.begin());
}

// The style, the width (a point of which only x counts) and the colour.
void TWmfRecordReplay::CreatePen(TWmfFields &fields) {
    const uint16_t style = fields.U16();
    const int16_t width = fields.I16();
    fields.I16();
    const uint32_t colour = fields.U32();
    const uint32_t handle = NewSlot(Kind::Pen) + 1;
    out_.Put(U_EMR_CREATEPEN, {handle, style, std::max<int16_t>(width, 0), 0, colour});
}

// The style, the colour and the hatch. A pattern style here names no bitmap (only a handle of the
// program that recorded it), so no brush is made of it: the slot is taken, and selecting it keeps
// the brush there was.
void TWmfRecordReplay::CreateBrush(TWmfFields &fields) {
    const uint16_t style = fields.U16();
    const uint32_t colour = fields.U32();
    const uint16_t hatch = fields.U16();
    if (style > U_BS_HATCHED) {
        NewSlot(Kind::Other);
        return;
    }
    const uint32_t handle = NewSlot(Kind::Brush) + 1;
    out_.Put(U_EMR_CREATEBRUSHINDIRECT, {handle, style, colour, hatch});
}

// The logical font's fields in 16 bits, then the face name (up to 32 bytes, ended by a zero
// or the record). Its character set decodes the face name and every text drawn with it.
void TWmfRecordReplay::CreateFont(TWmfFields &fields) {
    const int16_t height = fields.I16();
    const int16_t width = fields.I16();
    const int16_t escapement = fields.I16();
    const int16_t orientation = fields.I16();
    const int16_t weight = fields.I16();
    uint8_t flags[8];  // italic, underline, strike-out, character set, precisions, quality, pitch
    for (uint8_t &flag : flags) flag = fields.U8();
    const uint8_t charset = flags[3];
    const std::size_t faceBytes = std::min<std::size_t>(fields.Left(), 32);
    const auto *face = reinterpret_cast<const char *>(fields.Bytes(faceBytes, "face name"));
    std::u16string faceName = DecodeText(std::string_view(face, faceBytes), {}, charset).Characters;
    faceName.resize(31);  // and the zero after it
    faceName.push_back(0);
    const uint32_t handle = NewSlot(Kind::Font, charset) + 1;
    TEmfRecord record(U_EMR_EXTCREATEFONTINDIRECTW);
    record.U32(handle).I32(height).I32(width).I32(escapement).I32(orientation).I32(weight);
    record.Bytes(flags, sizeof flags).Bytes(faceName.data(), 2 * faceName.size());
    out_.Put(std::move(record));
}

// An old device-dependent bitmap, of which a monochrome one makes a pattern; one of more colours
// has no colour table to draw it with, and takes its slot only.
void TWmfRecordReplay::CreatePatternBrush(TWmfFields &fields) {
    MonochromeBrush(fields, true);
}

// A style and a colour usage, then a device-independent bitmap (or, written by some programs for
// the pattern style, an old bitmap). A bitmap of one bit a pixel given for the pattern style is
// monochrome, as GDI makes it.
void TWmfRecordReplay::CreateDibPatternBrush(TWmfFields &fields) {
    const uint16_t style = fields.U16();
    const uint16_t usage = fields.U16();
    if (style == U_BS_PATTERN && !IsDibHeader(fields.Here(), fields.Left())) {
        MonochromeBrush(fields, false);
        return;
    }
    const std::size_t dibBytes = fields.Left();
    const uint8_t *dib = fields.Bytes(dibBytes, "bitmap");
    const TDibParts parts = SplitDib(dib, dibBytes);
    const uint32_t handle = NewSlot(Kind::Brush) + 1;
    if (style == U_BS_PATTERN)
        PatternBrush(parts.BitCount == 1 ? U_EMR_CREATEMONOBRUSH : U_EMR_CREATEDIBPATTERNBRUSHPT, handle,
                     U_DIB_RGB_COLORS, dib, parts);
    else
        PatternBrush(U_EMR_CREATEDIBPATTERNBRUSHPT, handle, usage, dib, parts);
}

// An old bitmap: type, width, height, bytes a row, planes, bits a pixel; in CREATEPATTERNBRUSH
// then a pointer and 18 reserved bytes; then the rows.
void TWmfRecordReplay::MonochromeBrush(TWmfFields &fields, bool withReserved) {
    fields.I16();
    const int16_t width = fields.I16();
    const int16_t height = fields.I16();
    const uint16_t rowBytes = fields.U16();
    const uint8_t planes = fields.U8();
    const uint8_t bitsPerPixel = fields.U8();
    if (withReserved) fields.Skip(4 + 18, "bitmap's header");
    if (planes != 1 || bitsPerPixel != 1 || width <= 0 || height <= 0 || rowBytes < (width + 7) / 8) {
        NewSlot(Kind::Other);
        return;
    }
    const uint8_t *bits = fields.Bytes(uint64_t{rowBytes} * static_cast<uint64_t>(height), "bitmap's rows");
    const std::vector<uint8_t> dib = MonochromeDib(width, height, rowBytes, bits);
    const uint32_t handle = NewSlot(Kind::Brush) + 1;
    PatternBrush(U_EMR_CREATEMONOBRUSH, handle, U_DIB_RGB_COLORS, dib.data(),
                 SplitDib(dib.data(), dib.size()));
}

// EMR_CREATEMONOBRUSH and EMR_CREATEDIBPATTERNBRUSHPT: handle, usage, then where the bitmap's
// header and bits lie in the record and their sizes.
void TWmfRecordReplay::PatternBrush(uint32_t emfType, uint32_t handle, uint32_t usage, const uint8_t *dib,
                                    TDibParts parts) {
    TEmfRecord record(emfType);
    record.U32(handle).U32(usage);
    record.U32(kPatternBrushRecordBytes).U32(static_cast<uint32_t>(parts.InfoBytes));
    record.U32(static_cast<uint32_t>(kPatternBrushRecordBytes + Align4(parts.InfoBytes)));
    record.U32(static_cast<uint32_t>(parts.BitsBytes));
    record.Bytes(dib, parts.InfoBytes).Pad4().Bytes(dib + parts.InfoBytes, parts.BitsBytes);
    out_.Put(std::move(record));
}

void TWmfRecordReplay::Select(uint16_t index) {
    if (index >= slots_.size()) return;
    const TSlot &slot = slots_[index];
    if (slot.kind == Kind::Free || slot.kind == Kind::Other) return;
    if (slot.kind == Kind::Font) context_.State().Charset = slot.charset;
    if (slot.kind == Kind::Pen) context_.State().Pen = index + 1u;
    out_.Put(U_EMR_SELECTOBJECT, {index + 1u});
}

void TWmfRecordReplay::Delete(uint16_t index) {
    if (index >= slots_.size()) return;
    if (slots_[index].kind != Kind::Free && slots_[index].kind != Kind::Other)
        out_.Put(U_EMR_DELETEOBJECT, {index + 1u});
    if (context_.State().Pen == index + 1u) context_.State().Pen = 0;
    slots_[index] = TSlot{};
}

}  // namespace rtl::wmf
