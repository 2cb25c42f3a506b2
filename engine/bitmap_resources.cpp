/*
 * Draws the program's named bitmaps in code rather than loading them. ProgramBitmap maps each name
 * to a drawing function and calls it on every lookup, so each call returns a newly drawn image.
 * The helpers start from Blank, which fills the image with the silver background colour.
 */
#include "engine/bitmap_resources.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <functional>
#include <map>

namespace vl {

namespace {

// Silver background, the colour the glyph code treats as transparent.
const QColor kTransparent(192, 192, 192);

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kTransparent);
    return image;
}

QImage EmptyPicture() {
    // Unlike the others, this starts on white: a grey frame, a light blue upper band, a green
    // polygon along the bottom and a yellow dot.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 15, 15);
    painter.fillRect(1, 1, 14, 8, QColor(166, 202, 240));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 128, 0));
    painter.drawPolygon(QPolygon(
        {QPoint(1, 14), QPoint(6, 7), QPoint(10, 11), QPoint(12, 9), QPoint(14, 12), QPoint(14, 14)}));
    painter.setBrush(QColor(255, 255, 0));
    painter.drawEllipse(QPoint(11, 4), 2, 2);
    return image;
}

// A letter in the middle of a 16 x 16 glyph, in the style the button sets.
QImage StyleLetter(QChar letter, bool bold, bool italic, bool underline) {
    QImage image = Blank(16, 16);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The letter is centred in the top 15 rows of the 16 x 16 image, in 13-pixel Arial.
    painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QString(letter));
    return image;
}

QImage CheckMark() {
    QImage image = Blank(16, 16);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
    return image;
}

QImage RadioMark() {
    QImage image = Blank(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(8, 8), 3, 3);
    return image;
}

// Two overlapping T's, grey behind black.
QImage TrueTypeMark() {
    QImage image = Blank(15, 12);
    QPainter painter(&image);
    const auto tee = [&painter](int x, int y, const QColor &colour) {
        // Each T is a 7 x 2 bar with a 3 x 8 stem two pixels in. The grey one covers x 1 to 7 and
        // y 1 to 8; the black one, drawn later on top, covers x 6 to 12 and y 3 to 10.
        painter.fillRect(x, y, 7, 2, colour);
        painter.fillRect(x + 2, y, 3, 8, colour);
    };
    tee(1, 1, QColor(128, 128, 128));
    tee(6, 3, Qt::black);
    return image;
}

}  // namespace

QImage ProgramBitmap(const std::string &name) {
    static const std::map<std::string, std::function<QImage()>> bitmaps = {
        {"VL_EMPTY", EmptyPicture},
        {"VL_BOLD", [] { return StyleLetter(QLatin1Char('B'), true, false, false); }},
        {"VL_ITALIC", [] { return StyleLetter(QLatin1Char('I'), false, true, false); }},
        {"VL_UNDRLINE", [] { return StyleLetter(QLatin1Char('U'), false, false, true); }},
        {"VL_CHECK", CheckMark},
        {"VL_RADIO", RadioMark},
        {"FTRUETYPE_FNT", TrueTypeMark},
    };
    const auto found = bitmaps.find(name);
    // Unknown names, compared case-sensitively, give a default-constructed null QImage; the map
    // itself is built once, on the first call.
    return found == bitmaps.end() ? QImage() : found->second();
}

}  // namespace vl
