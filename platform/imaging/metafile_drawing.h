#pragma once

#include <QRectF>
#include <QSvgRenderer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;

// A metafile made ready to draw: libemf2svg turns its enhanced form into SVG once, and Qt Svg
// draws that as vectors wherever it goes (screen, printer, PDF), so lines stay lines and text
// stays text. A metafile the converter cannot take keeps its reason, and its owner draws the
// framed placeholder instead.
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

private:
    std::vector<uint8_t> source_;
    bool enhanced_ = false;
    std::string error_;
    QRectF frame_;
    mutable QSvgRenderer renderer_;
};

}  // namespace rtl
