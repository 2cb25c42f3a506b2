#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>

// Compares a drawing with a reference rendering of the same picture by another renderer. Two
// faithful renderers still differ in anti-aliasing and in sub-pixel placement (a writer rounds
// coordinates to its units, a player to device pixels): a crisp one-pixel black line of one is
// two rows of half grey in the other. So both images are first softened over 3 x 3 pixels, which
// makes those two alike, and then a pixel matches when the other image has a pixel of nearly its
// colour within a small radius. Only pixels with ink in either image are counted: a small label
// on a large white page must not vanish in the blank.
namespace fidelity {

struct Tolerance {
    int RadiusPx = 2;
    // The largest difference in any one channel (0-255) that still counts as the same colour.
    int ColourDistance = 56;
    // A pixel further than this from white has ink; fainter anti-aliasing fringes are left out.
    int InkThreshold = 24;
};

inline int Distance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

inline bool HasInk(QRgb pixel, const Tolerance &tolerance) {
    return Distance(pixel, qRgb(255, 255, 255)) > tolerance.InkThreshold;
}

// True when `image` has a pixel of about `colour` within the radius of (x, y).
inline bool FoundNear(const QImage &image, int x, int y, QRgb colour, const Tolerance &tolerance) {
    const int r = tolerance.RadiusPx;
    for (int v = std::max(0, y - r); v <= std::min(image.height() - 1, y + r); ++v) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(v));
        for (int u = std::max(0, x - r); u <= std::min(image.width() - 1, x + r); ++u)
            if (Distance(line[u], colour) <= tolerance.ColourDistance) return true;
    }
    return false;
}

// The image averaged over 3 x 3 pixels (the edges over the pixels they have).
inline QImage Softened(const QImage &image) {
    QImage soft(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(soft.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int v = std::max(0, y - 1); v <= std::min(image.height() - 1, y + 1); ++v) {
                const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(v));
                for (int u = std::max(0, x - 1); u <= std::min(image.width() - 1, x + 1); ++u) {
                    r += qRed(line[u]);
                    g += qGreen(line[u]);
                    b += qBlue(line[u]);
                    ++n;
                }
            }
            out[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return soft;
}

struct Comparison {
    int InkPixels = 0;   // pixels with ink in either image
    int Extra = 0;       // drawn pixels of a colour the reference has nowhere near them
    int Missing = 0;     // reference pixels of a colour the drawing has nowhere near them
    int Mismatches = 0;  // pixels that are extra, missing or both
    // White where both agree or neither has ink, the reference in light grey, extra pixels red,
    // missing ones blue, both magenta.
    QImage Diff;

    // The share of the inked pixels that do not match, 0 for two blank images.
    double Score() const { return InkPixels == 0 ? 0.0 : double(Mismatches) / InkPixels; }
};

// Both images of one size, in Format_RGB32.
inline Comparison Compare(const QImage &drawnImage, const QImage &referenceImage,
                          const Tolerance &tolerance = {}) {
    const QImage drawn = Softened(drawnImage);
    const QImage reference = Softened(referenceImage);
    Comparison result;
    result.Diff = QImage(reference.size(), QImage::Format_RGB32);
    for (int y = 0; y < reference.height(); ++y) {
        const auto *d = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(result.Diff.scanLine(y));
        for (int x = 0; x < reference.width(); ++x) {
            const bool drawnInk = HasInk(d[x], tolerance);
            const bool referenceInk = HasInk(r[x], tolerance);
            out[x] = referenceInk ? qRgb(220, 220, 220) : qRgb(255, 255, 255);
            if (!drawnInk && !referenceInk) continue;
            ++result.InkPixels;
            const bool extra = drawnInk && !FoundNear(reference, x, y, d[x], tolerance);
            const bool missing = referenceInk && !FoundNear(drawn, x, y, r[x], tolerance);
            result.Extra += extra;
            result.Missing += missing;
            if (!extra && !missing) continue;
            ++result.Mismatches;
            out[x] = extra && missing ? qRgb(200, 0, 200) : extra ? qRgb(230, 0, 0) : qRgb(0, 0, 230);
        }
    }
    return result;
}

// How dark a pixel is: 0 for white, 1 for black.
inline double Darkness(QRgb pixel) {
    return 1.0 - qGray(pixel) / 255.0;
}

// The darkness summed across a line, on `across` pixels to either side of it, averaged over
// samples a pixel apart along it: about the stroke's width times its darkness, so a quarter-pixel
// grey line gives far less than a whole pixel of black.
inline double DarknessAcross(const QImage &image, const QLineF &line, int across = 3) {
    const int samples = std::max(1, static_cast<int>(line.length()));
    const QPointF normal = QPointF(-line.dy(), line.dx()) / std::max(line.length(), 1e-9);
    double sum = 0;
    for (int i = 0; i < samples; ++i) {
        const QPointF at = line.pointAt((i + 0.5) / samples);
        for (int k = -across; k <= across; ++k) {
            const QPoint p = (at + normal * k).toPoint();
            if (image.rect().contains(p)) sum += Darkness(image.pixel(p));
        }
    }
    return sum / samples;
}

// The widest stretch across the line, in pixels, whose mean darkness along it is above
// `threshold`: the stroke's drawn width.
inline int WidthAcross(const QImage &image, const QLineF &line, double threshold = 0.05, int across = 4) {
    const int samples = std::max(1, static_cast<int>(line.length()));
    const QPointF normal = QPointF(-line.dy(), line.dx()) / std::max(line.length(), 1e-9);
    int width = 0;
    for (int k = -across; k <= across; ++k) {
        double sum = 0;
        for (int i = 0; i < samples; ++i) {
            const QPoint p = (line.pointAt((i + 0.5) / samples) + normal * k).toPoint();
            if (image.rect().contains(p)) sum += Darkness(image.pixel(p));
        }
        width += sum / samples > threshold;
    }
    return width;
}

// The share of the points a pixel apart along the line where the image has ink (any channel
// off white by more than the threshold, on the line or one pixel beside it).
inline double InkAlong(const QImage &image, const QLineF &line, const Tolerance &tolerance = {}) {
    const int samples = std::max(1, static_cast<int>(line.length()));
    const QPointF normal = QPointF(-line.dy(), line.dx()) / std::max(line.length(), 1e-9);
    int inked = 0;
    for (int i = 0; i < samples; ++i) {
        const QPointF at = line.pointAt((i + 0.5) / samples);
        bool ink = false;
        for (int k = -1; k <= 1 && !ink; ++k) {
            const QPoint p = (at + normal * k).toPoint();
            ink = image.rect().contains(p) && HasInk(image.pixel(p), tolerance);
        }
        inked += ink;
    }
    return double(inked) / samples;
}

// The number of blank stretches between inked ones along the line: the gaps of a dashed stroke.
inline int GapsAlong(const QImage &image, const QLineF &line, const Tolerance &tolerance = {}) {
    const int samples = std::max(1, static_cast<int>(line.length()));
    int gaps = 0;
    bool seenInk = false;
    bool inGap = false;
    for (int i = 0; i < samples; ++i) {
        const QPoint p = line.pointAt((i + 0.5) / samples).toPoint();
        const bool ink = image.rect().contains(p) && HasInk(image.pixel(p), tolerance);
        if (ink) {
            if (inGap) ++gaps;
            inGap = false;
            seenInk = true;
        } else if (seenInk) {
            inGap = true;
        }
    }
    return gaps;
}

// The columns from the leftmost to the rightmost with ink inside `box`; 0 when it has none.
inline int InkWidth(const QImage &image, const QRect &box, const Tolerance &tolerance = {}) {
    const QRect area = box & image.rect();
    int left = area.right() + 1;
    int right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (HasInk(image.pixel(x, y), tolerance)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

// The share of the pixels of `box` that have ink.
inline double InkShare(const QImage &image, const QRect &box, const Tolerance &tolerance = {}) {
    const QRect area = box & image.rect();
    if (area.isEmpty()) return 0;
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) inked += HasInk(image.pixel(x, y), tolerance);
    return double(inked) / (area.width() * area.height());
}

}  // namespace fidelity
