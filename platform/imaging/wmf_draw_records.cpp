#include "platform/imaging/wmf_record_replay.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include "platform/imaging/wmf_text.h"

// The records of text and bitmaps, and the fills of blits without a bitmap.
namespace rtl::wmf {

namespace {

// The fixed part of EMR_EXTTEXTOUTW: the record's bounds, graphics mode and scales, then the
// text's reference point, count, string offset, options, rectangle and advances' offset.
constexpr uint32_t kTextRecordBytes = 76;
// The fixed part of EMR_STRETCHDIBITS.
constexpr uint32_t kStretchDibRecordBytes = 80;

}  // namespace

// The length, the characters (padded to a whole word), then y and x.
void TWmfRecordReplay::TextOut(TWmfFields &fields) {
    const int16_t length = fields.I16();
    const std::size_t count = length > 0 ? static_cast<std::size_t>(length) : 0;
    const auto *bytes = reinterpret_cast<const char *>(fields.Bytes(count + count % 2, "characters"));
    const TPoint32 at = fields.YX();
    Text(at, 0, std::nullopt, std::string_view(bytes, count), {});
}

// y and x, the length, the options, the rectangle when the options clip or fill, the
// characters (padded to a whole word), then one advance for each, which may be left out.
void TWmfRecordReplay::ExtTextOut(TWmfFields &fields) {
    const TPoint32 at = fields.YX();
    const int16_t length = fields.I16();
    uint16_t options = fields.U16();
    const std::size_t count = length > 0 ? static_cast<std::size_t>(length) : 0;
    // Some programs write the rectangle whatever the options say, and some name one in the
    // options without writing it. Where the record's size fits only one of the two forms (with
    // or without the advances), that form is read; otherwise the options decide.
    const auto fits = [&](std::size_t rectBytes) {
        const std::size_t textBytes = rectBytes + count + count % 2;
        return fields.Left() == textBytes || fields.Left() == textBytes + 2 * count;
    };
    bool withRect = options & (U_ETO_OPAQUE | U_ETO_CLIPPED);
    if (fits(8) != fits(0)) withRect = fits(8);
    if (!withRect) options &= ~(U_ETO_OPAQUE | U_ETO_CLIPPED);
    std::optional<TEmfRect> rect;
    if (withRect) {
        TEmfRect r;
        r.Left = fields.I16();
        r.Top = fields.I16();
        r.Right = fields.I16();
        r.Bottom = fields.I16();
        rect = r;
    }
    const auto *bytes = reinterpret_cast<const char *>(fields.Bytes(count, "characters"));
    if (count % 2 && fields.Left() > 0) fields.Skip(1, "characters");
    std::vector<int16_t> advances;
    if (count > 0 && fields.Left() >= 2 * count) {
        advances.resize(count);
        for (int16_t &advance : advances) advance = fields.I16();
    }
    Text(at, options, rect, std::string_view(bytes, count), advances);
}

// EMR_EXTTEXTOUTW: bounds (not worked out), the graphics mode and scales, then the text's
// reference point, count, string offset, options, rectangle and advances' offset (0 for none),
// the UTF-16 characters and the advances. A text of no characters still fills its opaque
// rectangle, which is how many programs fill a rectangle with the background colour.
void TWmfRecordReplay::Text(TPoint32 at, uint16_t options, const std::optional<TEmfRect> &rect,
                            std::string_view bytes, const std::vector<int16_t> &advances) {
    const TDecodedText text =
        DecodeText(bytes, advances, context_.State().Charset, options & U_ETO_GLYPH_INDEX);
    if (text.Characters.empty() && !(rect && (options & U_ETO_OPAQUE))) return;
    const std::size_t count = text.Characters.size();
    const std::size_t stringBytes = Align4(2 * count);
    TEmfRecord record(U_EMR_EXTTEXTOUTW);
    record.Rect({0, 0, -1, -1});
    record.U32(U_GM_COMPATIBLE).F32(1.0f).F32(1.0f);
    record.I32(at.X).I32(at.Y).U32(static_cast<uint32_t>(count)).U32(kTextRecordBytes);
    // The old records' advances are horizontal only, one for each character.
    record.U32(options & ~uint32_t{U_ETO_PDY});
    record.Rect(rect.value_or(TEmfRect{0, 0, -1, -1}));
    record.U32(text.Advances.empty() ? 0 : static_cast<uint32_t>(kTextRecordBytes + stringBytes));
    record.Bytes(text.Characters.data(), 2 * count).Pad4();
    for (const int32_t advance : text.Advances) record.I32(advance);
    out_.Put(std::move(record));
}

// The raster operation, then by record: STRETCHDIB the colour usage and source and destination
// rectangles; DIBSTRETCHBLT the source, destination; DIBBITBLT the source's corner and one size
// for both; then the bitmap. Without a bitmap (a record of exactly its fixed words, and a
// reserved word after the source), a blit fills with the brush, as PATBLT does.
void TWmfRecordReplay::Blit(uint8_t type, TWmfFields &fields) {
    const uint32_t rop = fields.U32();
    if (type == U_WMR_PATBLT) {
        const TPoint32 size = fields.YX();
        PatternFill(fields.YX(), size, rop);
        return;
    }
    const bool withoutBitmap = type != U_WMR_STRETCHDIB &&
                               fields.Size() == 2 * (static_cast<std::size_t>(fields.Function() >> 8) + 3);
    const uint16_t usage = type == U_WMR_STRETCHDIB ? fields.U16() : uint16_t{U_DIB_RGB_COLORS};
    TPoint32 srcSize;
    if (type != U_WMR_DIBBITBLT) srcSize = fields.YX();
    const TPoint32 src = fields.YX();
    if (withoutBitmap) fields.U16();
    const TPoint32 dstSize = fields.YX();
    const TPoint32 dst = fields.YX();
    if (type == U_WMR_DIBBITBLT) srcSize = dstSize;
    if (withoutBitmap) {
        PatternFill(dst, dstSize, rop);
        return;
    }
    const std::size_t dibBytes = fields.Left();
    const uint8_t *dib = fields.Bytes(dibBytes, "bitmap");
    const TDibParts parts = SplitDib(dib, dibBytes);
    // EMR_STRETCHDIBITS: bounds (not worked out), destination corner, source rectangle, where
    // the bitmap's header and bits lie and their sizes, usage, operation, destination size.
    TEmfRecord record(U_EMR_STRETCHDIBITS);
    record.Rect({0, 0, -1, -1});
    record.I32(dst.X).I32(dst.Y).I32(src.X).I32(src.Y).I32(srcSize.X).I32(srcSize.Y);
    record.U32(kStretchDibRecordBytes).U32(static_cast<uint32_t>(parts.InfoBytes));
    record.U32(static_cast<uint32_t>(kStretchDibRecordBytes + Align4(parts.InfoBytes)));
    record.U32(static_cast<uint32_t>(parts.BitsBytes));
    record.U32(usage).U32(rop).I32(dstSize.X).I32(dstSize.Y);
    record.Bytes(dib, parts.InfoBytes).Pad4().Bytes(dib + parts.InfoBytes, parts.BitsBytes);
    out_.Put(std::move(record));
}

// A block of the brush: a filled rectangle without an outline, the way GDI records FillRect
// (one unit larger, as a rectangle without a pen leaves its right and bottom edges out). The pen
// is put back, or the stock black pen where the one selected is gone.
void TWmfRecordReplay::PatternFill(TPoint32 at, TPoint32 size, uint32_t rop) {
    if (rop != U_PATCOPY) return;
    out_.Put(U_EMR_SELECTOBJECT, {U_NULL_PEN});
    out_.Put(U_EMR_RECTANGLE, {at.X, at.Y, at.X + size.X + 1, at.Y + size.Y + 1});
    const uint32_t pen = context_.State().Pen;
    const bool penThere = pen != 0 && pen <= slots_.size() && slots_[pen - 1].kind == Kind::Pen;
    out_.Put(U_EMR_SELECTOBJECT, {penThere ? pen : U_BLACK_PEN});
}

}  // namespace rtl::wmf
