#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QTransform>
#include <cstdint>
#include <optional>

#include "platform/imaging/emf_objects.h"

// The state a metafile's records change and its drawing records read: the mapping from
// logical units to the metafile's device units, the colours and modes, the selected
// objects, the path being built and the clipping. SAVEDC saves all of it.
namespace rtl::emf {

inline constexpr int kMapText = 1;  // MM_TEXT: a logical unit is a device unit, y down
inline constexpr int kMapLoMetric = 2;
inline constexpr int kMapHiMetric = 3;
inline constexpr int kMapLoEnglish = 4;
inline constexpr int kMapHiEnglish = 5;
inline constexpr int kMapTwips = 6;
inline constexpr int kMapIsotropic = 7;
inline constexpr int kMapAnisotropic = 8;

inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;
inline constexpr int kFillAlternate = 1;
inline constexpr int kFillWinding = 2;
inline constexpr int kRopCopyPen = 13;

struct TDeviceContext {
    int MapMode = kMapText;
    QPointF WindowOrg;
    QSizeF WindowExt{1, 1};
    QPointF ViewportOrg;
    QSizeF ViewportExt{1, 1};
    QTransform World;

    int BkMode = kBkOpaque;
    QColor BkColour = Qt::white;
    QColor TextColour = Qt::black;
    uint32_t TextAlign = 0;  // TA_* flags
    int PolyFillMode = kFillAlternate;
    int Rop2 = kRopCopyPen;
    int StretchMode = 1;
    bool ArcsClockwise = false;
    double MiterLimit = 10;
    // The brush origin, in device units: where patterns and hatches start.
    QPointF BrushOrg;

    // The current position, in logical units.
    QPointF Position;
    TPen Pen;
    TBrush Brush;
    TFont Font;

    // The path between BEGINPATH and ENDPATH, in device units as GDI keeps it; PathOpen while
    // drawing records add to it instead of drawing.
    QPainterPath Path;
    bool PathOpen = false;
    // The clipping region in device units; none clips nothing.
    std::optional<QPainterPath> Clip;

    // Logical units to device units: the world transform, then the window mapped onto the
    // viewport (the fixed mapping modes scale by the reference device's units per millimetre).
    QTransform ToDevice(const QSizeF &deviceUnitsPerMm) const;
};

}  // namespace rtl::emf
