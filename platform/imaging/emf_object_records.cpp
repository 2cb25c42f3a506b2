// Records that make graphics objects in the metafile's table, select them into the device
// context and delete them.
extern "C" {
#include <uemf.h>
}

#include "platform/imaging/emf_dib.h"
#include "platform/imaging/emf_player.h"

namespace rtl::emf {

namespace {

// A handle of 0 is the metafile itself, and stock objects are not made: records that make
// either draw nothing.
bool MakeableHandle(uint32_t handle) {
    return handle != 0 && (handle & kStockObject) == 0;
}

void Put(TPlayer &player, const TRecord &record, uint32_t handle, TObject object) {
    if (!MakeableHandle(handle)) return;
    if (!player.Objects().Put(handle, std::move(object)))
        record.Fail("more than " + std::to_string(TObjectTable::kMaxObjects) + " objects at once");
}

// CREATEPEN: a LOGPEN of style, width (a point whose x counts) and colour. A pen of width 0
// is one pixel of the device drawn on; any other width is in logical units. Its pens draw
// with round ends and joins.
void CreatePen(TPlayer &player, const TRecord &record) {
    TPen pen;
    pen.Style = record.U32(12) & (kPenStyleMask | kPenCapMask | kPenJoinMask);
    const int32_t width = record.I32(16);
    pen.Width = width > 0 ? width : 0;
    pen.Cosmetic = width <= 0;
    // A wider pen keeps its dashes, though GDI drew them only at one pixel: writers give wide
    // dashed pens for dashed strokes of their drawings, and those are drawn dashed.
    pen.Colour = ColourOf(record.U32(24));
    Put(player, record, record.U32(8), std::move(pen));
}

// EXTCREATEPEN: the header of a bitmap for pattern pens (drawn here in the pen's colour),
// then an EXTLOGPEN with the user style's entries.
void ExtCreatePen(TPlayer &player, const TRecord &record) {
    constexpr uint64_t kLogPenAt = 28;
    TPen pen;
    pen.Style = record.U32(kLogPenAt);
    pen.Cosmetic = (pen.Style & kPenGeometric) == 0;
    pen.Width = pen.Cosmetic ? 0 : record.U32(kLogPenAt + 4);
    pen.Colour = ColourOf(record.U32(kLogPenAt + 12));
    if ((pen.Style & kPenStyleMask) == kPenUserStyle) {
        const uint32_t count = record.U32(kLogPenAt + 20);
        const uint8_t *entries = record.At(kLogPenAt + 24, count, 4);
        player.Spend(record, count);
        for (uint32_t i = 0; i < count; ++i, entries += 4)
            pen.Dashes.push_back(double(uint32_t(entries[0]) | (uint32_t(entries[1]) << 8) |
                                        (uint32_t(entries[2]) << 16) | (uint32_t(entries[3]) << 24)));
    }
    // A hollow brush makes a pen that draws nothing.
    if (record.U32(kLogPenAt + 8) == U_BS_NULL) pen.Style = (pen.Style & ~kPenStyleMask) | kPenNull;
    Put(player, record, record.U32(8), std::move(pen));
}

// CREATEBRUSHINDIRECT: a LOGBRUSH of style, colour and hatch.
void CreateBrush(TPlayer &player, const TRecord &record) {
    TBrush brush;
    brush.Style = record.U32(12);
    brush.Colour = ColourOf(record.U32(16));
    brush.Hatch = record.U32(20);
    if (brush.Style != kBrushSolid && brush.Style != kBrushNull && brush.Style != kBrushHatched)
        brush.Style = kBrushSolid;  // a pattern needs a bitmap, which this record has not
    Put(player, record, record.U32(8), std::move(brush));
}

// CREATEMONOBRUSH and CREATEDIBPATTERNBRUSHPT: handle, usage, then the bitmap's header and
// bits by offset and size.
void CreatePatternBrush(TPlayer &player, const TRecord &record) {
    const bool mono = record.Type() == U_EMR_CREATEMONOBRUSH;
    TBrush brush;
    brush.Style = kBrushDibPatternPt;
    const uint64_t offBmi = record.U32(16), cbBmi = record.U32(20), offBits = record.U32(24),
                   cbBits = record.U32(28);
    brush.Pattern = mono ? MonoDibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits)
                         : DibOfRecord(player, record, offBmi, cbBmi, offBits, cbBits);
    brush.Monochrome = brush.Pattern.format() == QImage::Format_Mono;
    if (brush.Pattern.isNull()) brush.Style = kBrushNull;
    Put(player, record, record.U32(8), std::move(brush));
}

// EXTCREATEFONTINDIRECTW: a LOGFONTW (its 32-character face name in UTF-16), perhaps with
// more after it that is not drawn.
void CreateFont(TPlayer &player, const TRecord &record) {
    constexpr uint64_t kLogFontAt = 12;
    constexpr uint64_t kFaceAt = kLogFontAt + 28;
    constexpr int kFaceLength = 32;
    TFont font;
    font.Height = record.I32(kLogFontAt);
    font.Width = record.I32(kLogFontAt + 4);
    font.Escapement = record.I32(kLogFontAt + 8);
    font.Orientation = record.I32(kLogFontAt + 12);
    font.Weight = record.I32(kLogFontAt + 16);
    font.Italic = record.U8(kLogFontAt + 20) != 0;
    font.Underline = record.U8(kLogFontAt + 21) != 0;
    font.StrikeOut = record.U8(kLogFontAt + 22) != 0;
    font.CharSet = record.U8(kLogFontAt + 23);
    font.PitchAndFamily = record.U8(kLogFontAt + 27);
    // The face ends at its first 0, or after 32 characters, or at the record's end.
    for (int i = 0; i < kFaceLength && record.Holds(kFaceAt + 2 * i, 2); ++i) {
        const char16_t c = record.U16(kFaceAt + 2 * i);
        if (c == 0) break;
        font.Face.append(QChar(c));
    }
    Put(player, record, record.U32(8), std::move(font));
}

void CreatePalette(TPlayer &player, const TRecord &record) {
    Put(player, record, record.U32(8), TPalette{});
}

void SelectObject(TPlayer &player, const TRecord &record) {
    const TObject *object = player.Objects().Find(record.U32(8));
    if (!object) return;  // GDI fails the selection and keeps what was selected
    TDeviceContext &dc = player.Dc();
    if (const auto *pen = std::get_if<TPen>(object))
        dc.Pen = *pen;
    else if (const auto *brush = std::get_if<TBrush>(object))
        dc.Brush = *brush;
    else if (const auto *font = std::get_if<TFont>(object))
        dc.Font = *font;
}

// A selected object stays selected when its handle is deleted: the device context holds a
// copy of it.
void DeleteObject(TPlayer &player, const TRecord &record) {
    const uint32_t handle = record.U32(8);
    if (MakeableHandle(handle)) player.Objects().Delete(handle);
}

}  // namespace

void AddObjectHandlers(THandlers &handlers) {
    handlers[U_EMR_CREATEPEN] = CreatePen;
    handlers[U_EMR_EXTCREATEPEN] = ExtCreatePen;
    handlers[U_EMR_CREATEBRUSHINDIRECT] = CreateBrush;
    handlers[U_EMR_CREATEMONOBRUSH] = CreatePatternBrush;
    handlers[U_EMR_CREATEDIBPATTERNBRUSHPT] = CreatePatternBrush;
    handlers[U_EMR_EXTCREATEFONTINDIRECTW] = CreateFont;
    handlers[U_EMR_CREATEPALETTE] = CreatePalette;
    handlers[U_EMR_SELECTOBJECT] = SelectObject;
    handlers[U_EMR_DELETEOBJECT] = DeleteObject;
}

}  // namespace rtl::emf
