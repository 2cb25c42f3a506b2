/*
 * Draws the launcher's pictures with QPainter on new RGB32 images: a white 140 x 130 picture of a
 * slightly turned envelope with a pen across it, and two 32 x 32 glyphs painted on a common
 * magenta ground that GlyphGround makes. Each function builds and returns its own image; the calls
 * share only the constant colours.
 */
#include "shell/launcher_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace vl {

namespace {

// The magenta that the bottom-left pixel hands on as the glyph's transparent colour, so no glyph
// may paint pixel (0, 31): the house reaches down to y 28, and the star reaches down to about y 27
// and left to about x 8.
const QColor kGlyphGround(255, 0, 255);
const QColor kPostRed(220, 30, 30);
const QColor kPostGreen(0, 110, 60);

QImage GlyphGround() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(kGlyphGround);
    return image;
}

}  // namespace

QImage LauncherDesignPicture() {
    QImage image(140, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The envelope, slightly turned so it reads as a sheet lying on the desk.
    painter.save();
    // The envelope rectangle is centred on the origin, so after this move it is centred at (70,
    // 62) in the picture, and the -8 degree turn swings it about that centre.
    painter.translate(70, 62);
    painter.rotate(-8);
    const QRectF envelope(-58, -38, 116, 76);
    painter.setPen(QPen(QColor(90, 90, 90), 1.2));
    painter.setBrush(QColor(250, 246, 232));
    painter.drawRect(envelope);
    painter.setPen(QPen(kPostRed, 1));
    painter.setBrush(Qt::NoBrush);
    // Six postcode boxes 6.5 wide on a step of 8.5: the last starts at -52 + 5 * 8.5 = -9.5, and
    // the stamp frame that follows spans x 36 .. 52, inside the edge at 58.
    for (int i = 0; i < 6; ++i) painter.drawRect(QRectF(-52 + i * 8.5, -33, 6.5, 8));
    painter.drawRect(QRectF(36, -33, 16, 19));
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    for (int row = 0; row < 3; ++row)
        painter.drawLine(QPointF(-40, -6 + row * 10), QPointF(30, -6 + row * 10));
    painter.restore();

    // A pen across the lower right corner.
    painter.save();
    // In the turned frame the pen's body runs from x -30 to 20, and the nib triangle continues it
    // from 20 to its tip at 32.
    painter.translate(100, 100);
    painter.rotate(-40);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(kPostGreen);
    painter.drawRoundedRect(QRectF(-30, -4, 50, 8), 2, 2);
    painter.setBrush(QColor(200, 170, 60));
    painter.drawPolygon(QPolygonF({QPointF(20, -4), QPointF(32, 0), QPointF(20, 4)}));
    painter.restore();
    return image;
}

QImage LauncherHomePageGlyph() {
    QImage image = GlyphGround();
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(kPostRed);
    painter.drawPolygon(QPolygon({QPoint(3, 15), QPoint(16, 3), QPoint(29, 15)}));
    painter.setBrush(QColor(245, 235, 200));
    painter.drawRect(7, 15, 18, 13);
    painter.setBrush(QColor(120, 80, 40));
    painter.drawRect(14, 19, 5, 9);
    return image;
}

QImage LauncherRelateGlyph() {
    QImage image = GlyphGround();
    // No smoothing: blended edge pixels would not match the transparent colour.
    QPainter painter(&image);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 14.0 : 6.0;
        // The angle starts at -pi/2, which points up because y grows downward, and steps by 36
        // degrees while the radius alternates 14 and 6, giving five tips; i = 0 gives (16, 2).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
    }
    painter.setPen(QPen(QColor(150, 100, 0), 1));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawPolygon(star);
    return image;
}

}  // namespace vl
