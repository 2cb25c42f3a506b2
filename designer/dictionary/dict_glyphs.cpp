/*
 * Draws each dictionary picture into a 16 by 16 transparent image with QPainter, using two shared
 * shapes, a table and a field bar, for the root, dataset and field pictures; DictIcon wraps the
 * image as an icon.
 */
#include "designer/dictionary/dict_glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace vl {

namespace {

// A table outline whose top band takes the given head colour, split by one row line and one column
// line.
void DrawTable(QPainter &p, QColor head) {
    p.setPen(QColor(0, 0, 128));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    p.fillRect(2, 3, 12, 3, head);
    p.drawLine(1, 9, 14, 9);
    p.drawLine(6, 6, 6, 13);
}

// A field bar; crossed adds a thick red diagonal, which is all that tells an excluded field from
// the no-expand picture of the same grey.
void DrawField(QPainter &p, QColor fill, bool crossed) {
    p.setPen(QColor(0, 0, 128));
    p.setBrush(fill);
    p.drawRect(2, 5, 11, 6);
    p.drawLine(4, 8, 11, 8);
    if (crossed) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(2, 3, 13, 13);
    }
}

}  // namespace

QImage DictGlyph(int image) {
    QImage glyph(16, 16, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    // A number that matches no case gives a fully transparent image.
    switch (image) {
        case diRoot:
            DrawTable(p, QColor(128, 128, 128));
            // The root is the table with a grey head and a green block at its lower right.
            p.fillRect(9, 10, 6, 5, QColor(0, 128, 0));
            break;
        case diDataset:
            DrawTable(p, QColor(0, 0, 160));
            break;
        case diField:
            DrawField(p, QColor(255, 255, 160), false);
            break;
        case diNoExpand:
            DrawField(p, QColor(192, 192, 192), false);
            break;
        case diExcludedField:
            DrawField(p, QColor(192, 192, 192), true);
            break;
        case diCategory:
            p.setPen(QColor(128, 96, 0));
            p.setBrush(QColor(255, 208, 64));
            p.drawRect(1, 4, 14, 10);
            p.drawRect(1, 2, 6, 2);
            break;
        case diVariable:
            p.setPen(QPen(QColor(0, 96, 0), 2));
            p.drawLine(3, 4, 8, 13);
            p.drawLine(13, 4, 8, 13);
            break;
        case diBandSource:
            p.setPen(QColor(0, 0, 128));
            p.setBrush(QColor(160, 208, 255));
            p.drawEllipse(2, 1, 11, 4);
            p.drawRect(2, 3, 11, 10);
            p.drawEllipse(2, 11, 11, 4);
            break;
        case diSystem:
            p.setPen(QColor(0, 0, 0));
            p.setBrush(QColor(224, 224, 224));
            p.drawRect(1, 2, 13, 9);
            p.fillRect(3, 4, 10, 5, QColor(0, 128, 128));
            p.drawLine(5, 13, 10, 13);
            break;
        case diBandRoot:
            p.setPen(QColor(0, 0, 128));
            p.setBrush(QColor(0, 128, 192));
            p.drawRect(1, 1, 13, 4);
            p.drawRect(1, 6, 13, 4);
            p.drawRect(1, 11, 13, 4);
            break;
        default:
            break;
    }
    return glyph;
}

QIcon DictIcon(int image) {
    return QIcon(QPixmap::fromImage(DictGlyph(image)));
}

}  // namespace vl
