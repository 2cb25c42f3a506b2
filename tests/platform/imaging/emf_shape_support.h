#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
}

#include "platform/imaging/graphic.h"
#include "tests/platform/imaging/emf_play_support.h"

// Records of the shape and path families and the objects they draw with, for the tables of
// the player's shape and path tests. Colours are COLORREFs (red in the low byte).
namespace vltest {

inline constexpr uint32_t kRedRef = 0x0000FF;
inline constexpr uint32_t kBlueRef = 0xFF0000;
inline constexpr uint32_t kGreenRef = 0x00FF00;
// The same colours as Rgb() reads them from an image.
inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kBlue = 0x0000FF;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;

inline TEmfRecord Bare(uint32_t type) {
    return TEmfRecord(type);
}

// A record of one 32-bit value: a mode, a handle, an index.
inline TEmfRecord WithValue(uint32_t type, uint32_t value) {
    return TEmfRecord(type).U32(value);
}

inline TEmfRecord WithPoint(uint32_t type, int32_t x, int32_t y) {
    return TEmfRecord(type).Point(x, y);
}

// CREATEPEN: a width of 0 is a cosmetic pen.
inline TEmfRecord Pen(uint32_t handle, uint32_t style, int32_t width, uint32_t colour) {
    return TEmfRecord(U_EMR_CREATEPEN).U32(handle).U32(style).Point(width, 0).U32(colour);
}

// EXTCREATEPEN of a geometric pen with a solid brush.
inline TEmfRecord GeometricPen(uint32_t handle, uint32_t style, uint32_t width, uint32_t colour) {
    TEmfRecord record(U_EMR_EXTCREATEPEN);
    record.U32(handle).U32(0).U32(0).U32(0).U32(0);  // no bitmap
    record.U32(style | U_PS_GEOMETRIC).U32(width).U32(U_BS_SOLID).U32(colour).U32(0).U32(0);
    return record;
}

inline TEmfRecord Brush(uint32_t handle, uint32_t colour) {
    return TEmfRecord(U_EMR_CREATEBRUSHINDIRECT).U32(handle).U32(U_BS_SOLID).U32(colour).U32(0);
}

// A red pen of `width` (handle 1) and a blue brush (handle 2), selected.
inline std::vector<TEmfRecord> RedPenBlueBrush(int32_t width = 2, uint32_t style = U_PS_SOLID) {
    return {Pen(1, style, width, kRedRef), WithValue(U_EMR_SELECTOBJECT, 1), Brush(2, kBlueRef),
            WithValue(U_EMR_SELECTOBJECT, 2)};
}

// The null pen and a blue brush: areas without outlines.
inline std::vector<TEmfRecord> BlueArea() {
    return {WithValue(U_EMR_SELECTOBJECT, U_NULL_PEN), Brush(2, kBlueRef), WithValue(U_EMR_SELECTOBJECT, 2)};
}

// POLYLINE, POLYGON and their kin: bounds, count, points (16-bit for the ...16 types).
inline TEmfRecord Poly(uint32_t type, const std::vector<QPoint> &points) {
    TEmfRecord record(type);
    record.Rect(0, 0, 0, 0).U32(static_cast<uint32_t>(points.size()));
    const bool small = type >= U_EMR_POLYBEZIER16 && type <= U_EMR_POLYDRAW16;
    for (const QPoint &p : points) {
        if (small)
            record.Point16(static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()));
        else
            record.Point(p.x(), p.y());
    }
    return record;
}

// POLYPOLYLINE and POLYPOLYGON: bounds, figures, total points, counts, points.
inline TEmfRecord PolyPoly(uint32_t type, const std::vector<std::vector<QPoint>> &figures) {
    TEmfRecord record(type);
    uint32_t total = 0;
    for (const auto &figure : figures) total += static_cast<uint32_t>(figure.size());
    record.Rect(0, 0, 0, 0).U32(static_cast<uint32_t>(figures.size())).U32(total);
    for (const auto &figure : figures) record.U32(static_cast<uint32_t>(figure.size()));
    const bool small = type == U_EMR_POLYPOLYLINE16 || type == U_EMR_POLYPOLYGON16;
    for (const auto &figure : figures) {
        for (const QPoint &p : figure) {
            if (small)
                record.Point16(static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()));
            else
                record.Point(p.x(), p.y());
        }
    }
    return record;
}

// RECTANGLE, ELLIPSE, and the clip rectangles: a box.
inline TEmfRecord Boxed(uint32_t type, int32_t l, int32_t t, int32_t r, int32_t b) {
    return TEmfRecord(type).Rect(l, t, r, b);
}

// ARC, ARCTO, CHORD and PIE: a box, then the start and end points.
inline TEmfRecord ArcLike(uint32_t type, QRect box, QPoint start, QPoint end) {
    return TEmfRecord(type)
        .Rect(box.left(), box.top(), box.right(), box.bottom())
        .Point(start.x(), start.y())
        .Point(end.x(), end.y());
}

// A mapping of logical units onto the device: MM_ANISOTROPIC with window and viewport.
inline std::vector<TEmfRecord> Anisotropic(QPoint windowOrg, QSize windowExt, QPoint viewportOrg,
                                           QSize viewportExt) {
    return {WithValue(U_EMR_SETMAPMODE, U_MM_ANISOTROPIC),
            WithPoint(U_EMR_SETWINDOWORGEX, windowOrg.x(), windowOrg.y()),
            WithPoint(U_EMR_SETWINDOWEXTEX, windowExt.width(), windowExt.height()),
            WithPoint(U_EMR_SETVIEWPORTORGEX, viewportOrg.x(), viewportOrg.y()),
            WithPoint(U_EMR_SETVIEWPORTEXTEX, viewportExt.width(), viewportExt.height())};
}

inline TEmfRecord WorldTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
    return TEmfRecord(U_EMR_SETWORLDTRANSFORM).F32(m11).F32(m12).F32(m21).F32(m22).F32(dx).F32(dy);
}

// RGNDATA: the header (its size, type, count, bytes of rectangles, bounds), then rectangles.
inline TEmfRecord &AddRegion(TEmfRecord &record, const std::vector<QRect> &rects) {
    record.U32(32)
        .U32(1)
        .U32(static_cast<uint32_t>(rects.size()))
        .U32(static_cast<uint32_t>(rects.size() * 16));
    record.Rect(0, 0, 0, 0);
    for (const QRect &r : rects) record.Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return record;
}

inline uint32_t RegionSize(const std::vector<QRect> &rects) {
    return static_cast<uint32_t>(32 + 16 * rects.size());
}

inline std::vector<TEmfRecord> Joined(std::initializer_list<std::vector<TEmfRecord>> parts) {
    std::vector<TEmfRecord> all;
    for (const auto &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A pixel and the colour it should have.
struct TPixel {
    int X;
    int Y;
    uint32_t Rgb;
};

// Five points on a circle, joined every second one: the pentagon in the middle is crossed
// twice, which the alternate fill mode leaves empty and the winding one fills.
inline std::vector<QPoint> Star() {
    std::vector<QPoint> points;
    for (int i = 0; i < 5; ++i) {
        const double angle = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        points.emplace_back(static_cast<int>(std::lround(16 + 14 * std::cos(angle))),
                            static_cast<int>(std::lround(16 + 14 * std::sin(angle))));
    }
    return points;
}

// Records and what they should draw.
struct TDrawCase {
    const char *name;
    std::vector<TEmfRecord> records;
    std::vector<TPixel> pixels;
};

// Whether two colours (0xRRGGBB) are the same but for the trace of colour the painter's
// antialiasing leaves in a pixel whose side lies on a figure's edge.
inline bool SameColour(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference < -12 || difference > 12) return false;
    }
    return true;
}

inline void ExpectDrawn(const TDrawCase &c) {
    SCOPED_TRACE(c.name);
    const QImage image = Played(EmfOf(c.records));
    for (const TPixel &p : c.pixels) {
        EXPECT_TRUE(SameColour(Rgb(image, p.X, p.Y), p.Rgb))
            << "pixel " << p.X << "," << p.Y << " is " << std::hex << Rgb(image, p.X, p.Y) << ", not "
            << p.Rgb;
    }
}

// The message a metafile's play raises, or "" when it plays.
inline std::string PlayError(const std::vector<TEmfRecord> &records) {
    try {
        Played(EmfOf(records));
    } catch (const rtl::EInvalidGraphic &error) {
        return error.what();
    }
    return "";
}

}  // namespace vltest
