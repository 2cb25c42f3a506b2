#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QSvgRenderer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;

// A metafile made ready to draw: libemf2svg turns its enhanced form into SVG once, and Qt Svg
// draws that as vectors wherever it goes (screen, printer, PDF). Qt Svg draws text as outlines,
// which a PDF cannot search or copy, so the text elements are taken out of the SVG and drawn
// with QPainter::drawText at the same place. A metafile the converter cannot take keeps its
// reason, and its owner draws the framed placeholder instead.
namespace rtl {

class TMetafileDrawing {
public:
    // The drawing of the metafile's bytes. Pages are rebuilt from their streams whenever they
    // come into view, so the few drawings made last are kept and a repeated metafile is
    // converted (and a failure reported) once.
    static std::shared_ptr<const TMetafileDrawing> Of(const std::vector<uint8_t> &bytes, bool enhanced);

    bool Valid() const { return error_.empty(); }
    // Why the metafile cannot be drawn; empty when it can.
    const std::string &Error() const { return error_; }
    // The metafile's frame stretched onto target (in the painter's coordinates), clipped to it.
    void Render(QPainter &painter, const QRectF &target) const;

    TMetafileDrawing(const std::vector<uint8_t> &bytes, bool enhanced);
    TMetafileDrawing(const TMetafileDrawing &) = delete;
    TMetafileDrawing &operator=(const TMetafileDrawing &) = delete;

    // A text element of the converted picture, in its SVG units.
    struct Text {
        QPointF At;  // the start of the baseline
        QString Family;
        double SizePx = 0;
        int Weight = 400;
        bool Italic = false;
        bool Centered = false;
        bool RightAligned = false;
        QColor Colour;
        QString Content;
    };

private:
    std::vector<uint8_t> source_;
    std::vector<Text> texts_;
    bool enhanced_ = false;
    std::string error_;
    QRectF frame_;
    mutable QSvgRenderer renderer_;
};

}  // namespace rtl
