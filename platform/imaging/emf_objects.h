#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

// The graphics objects a metafile makes and selects by handle: pens, brushes, fonts and
// palettes, as the records describe them (colours as drawn, sizes in logical units).
namespace rtl::emf {

// Pen styles: the low bits are the dash style, then the end cap, the join and the type.
inline constexpr uint32_t kPenStyleMask = 0x0000000F;
inline constexpr uint32_t kPenSolid = 0;
inline constexpr uint32_t kPenDash = 1;
inline constexpr uint32_t kPenDot = 2;
inline constexpr uint32_t kPenDashDot = 3;
inline constexpr uint32_t kPenDashDotDot = 4;
inline constexpr uint32_t kPenNull = 5;
inline constexpr uint32_t kPenInsideFrame = 6;
inline constexpr uint32_t kPenUserStyle = 7;
inline constexpr uint32_t kPenAlternate = 8;
inline constexpr uint32_t kPenCapMask = 0x00000F00;
inline constexpr uint32_t kPenCapRound = 0x000;
inline constexpr uint32_t kPenCapSquare = 0x100;
inline constexpr uint32_t kPenCapFlat = 0x200;
inline constexpr uint32_t kPenJoinMask = 0x0000F000;
inline constexpr uint32_t kPenJoinRound = 0x0000;
inline constexpr uint32_t kPenJoinBevel = 0x1000;
inline constexpr uint32_t kPenJoinMiter = 0x2000;
inline constexpr uint32_t kPenGeometric = 0x00010000;

struct TPen {
    uint32_t Style = kPenSolid;
    // In logical units; a cosmetic pen is one pixel of the device drawn on, whatever its width.
    double Width = 0;
    bool Cosmetic = true;
    QColor Colour = Qt::black;
    // A user style's dashes and gaps, in logical units (geometric) or pixels (cosmetic).
    std::vector<double> Dashes;
};

inline constexpr uint32_t kBrushSolid = 0;
inline constexpr uint32_t kBrushNull = 1;
inline constexpr uint32_t kBrushHatched = 2;
inline constexpr uint32_t kBrushPattern = 3;
inline constexpr uint32_t kBrushDibPattern = 5;
inline constexpr uint32_t kBrushDibPatternPt = 6;

struct TBrush {
    uint32_t Style = kBrushSolid;
    QColor Colour = Qt::white;
    uint32_t Hatch = 0;  // HS_HORIZONTAL .. HS_DIAGCROSS
    // The pattern of a pattern brush. A monochrome one (Format_Mono, the bits as the file
    // gives them) is drawn in the text colour for its 0 bits and the background colour for
    // its 1 bits, as GDI does.
    QImage Pattern;
    bool Monochrome = false;
};

struct TFont {
    int32_t Height = 0;  // < 0: the em height; > 0: the cell height; 0: a default size
    int32_t Width = 0;
    int32_t Escapement = 0;  // tenths of a degree, counter-clockwise
    int32_t Orientation = 0;
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = 0;
    uint8_t PitchAndFamily = 0;
    QString Face;
};

struct TPalette {};

using TObject = std::variant<TPen, TBrush, TFont, TPalette>;

// Stock objects are named by handles with the high bit set: WHITE_BRUSH is 0x80000000.
inline constexpr uint32_t kStockObject = 0x80000000;
std::optional<TObject> StockObject(uint32_t handle);

// The colour of a COLORREF (red in the low byte); its high byte is not part of the colour.
QColor ColourOf(uint32_t colorRef);

// The objects a metafile made, by handle. Handles come from the file: more objects than a
// metafile's handle table can name (65,535) are refused by the caller.
class TObjectTable {
public:
    static constexpr std::size_t kMaxObjects = 65535;
    // False when the table is full and the handle is new.
    bool Put(uint32_t handle, TObject object);
    // The object of handle: a stock object, or one made and not deleted; null otherwise.
    const TObject *Find(uint32_t handle) const;
    void Delete(uint32_t handle) { objects_.erase(handle); }

private:
    std::unordered_map<uint32_t, TObject> objects_;
    mutable std::optional<TObject> stock_;
};

}  // namespace rtl::emf
