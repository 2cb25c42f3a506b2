/*
 * Builds the stock objects named by handles with the high bit set, turns COLORREFs into colours
 * and keeps the objects a metafile makes. Find builds a stock object afresh into one mutable slot,
 * so its pointer stays good only until the next stock lookup. Made objects live in a map until
 * they are deleted or replaced.
 */
#include "platform/imaging/emf_objects.h"

namespace rtl::emf {

namespace {

TObject StockBrush(uint32_t style, QColor colour) {
    TBrush brush;
    brush.Style = style;
    brush.Colour = colour;
    return brush;
}

TObject StockPen(uint32_t style, QColor colour) {
    TPen pen;
    pen.Style = style;
    pen.Colour = colour;
    return pen;
}

TObject StockFont(const char *face, int32_t height) {
    TFont font;
    font.Face = QString::fromLatin1(face);
    font.Height = height;
    return font;
}

}  // namespace

std::optional<TObject> StockObject(uint32_t handle) {
    if ((handle & kStockObject) == 0) return std::nullopt;
    // The index is the handle without its high bit: 0x80000004 gives 4, the black brush. Index 9
    // and anything above 19 give nothing.
    switch (handle & ~kStockObject) {
        case 0:
            return StockBrush(kBrushSolid, Qt::white);
        case 1:
            return StockBrush(kBrushSolid, QColor(192, 192, 192));
        case 2:
            return StockBrush(kBrushSolid, QColor(128, 128, 128));
        case 3:
            return StockBrush(kBrushSolid, QColor(64, 64, 64));
        case 4:
            return StockBrush(kBrushSolid, Qt::black);
        case 5:
            return StockBrush(kBrushNull, Qt::black);
        case 6:
            return StockPen(kPenSolid, Qt::white);
        case 7:
            return StockPen(kPenSolid, Qt::black);
        case 8:
            return StockPen(kPenNull, Qt::black);
        case 10:  // OEM_FIXED_FONT
        case 11:  // ANSI_FIXED_FONT
        case 16:  // SYSTEM_FIXED_FONT
            // Negative heights are em heights in logical units.
            return StockFont("Courier New", -13);
        case 12:  // ANSI_VAR_FONT
        case 13:  // SYSTEM_FONT
        case 14:  // DEVICE_DEFAULT_FONT
        case 17:  // DEFAULT_GUI_FONT
            return StockFont("Arial", -11);
        case 15:
            return TPalette{};
        case 18:
            return StockBrush(kBrushSolid, Qt::white);  // DC_BRUSH
        case 19:
            return StockPen(kPenSolid, Qt::black);  // DC_PEN
        default:
            return std::nullopt;
    }
}

QColor ColourOf(uint32_t colorRef) {
    // For example, 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// Replacing the object of a handle already present always succeeds, even when the table is full;
// only a new handle past kMaxObjects is refused.
bool TObjectTable::Put(uint32_t handle, TObject object) {
    auto found = objects_.find(handle);
    if (found != objects_.end()) {
        found->second = std::move(object);
        return true;
    }
    if (objects_.size() >= kMaxObjects) return false;
    objects_.emplace(handle, std::move(object));
    return true;
}

const TObject *TObjectTable::Find(uint32_t handle) const {
    if (handle & kStockObject) {
        // Each stock lookup overwrites stock_, which invalidates the pointer returned by the one
        // before.
        stock_ = StockObject(handle);
        return stock_ ? &*stock_ : nullptr;
    }
    auto found = objects_.find(handle);
    return found == objects_.end() ? nullptr : &found->second;
}

}  // namespace rtl::emf
