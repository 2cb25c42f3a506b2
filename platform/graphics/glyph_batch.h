#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <vector>

class QPainter;

// Texts of one colour that a print job's page sends to a PDF writer as one glyph run a face.
// The writer wraps every text it is given in a saved state, a fill colour and a text object,
// about as many bytes as a short text's glyphs, and deflates them with the page: the six
// fields of a list's record, or the six digits of an envelope's postcode, cost one such block
// rather than six.
//
// Texts drawn later in the batch's colour may be drawn before those waiting (the same colour
// painted twice gives the same pixels in either order), and so may anything else that keeps
// off the waiting texts' ink (Overlaps); whatever may touch them must wait until Draw.
namespace rtl {

class TGlyphBatch {
public:
    bool Empty() const { return texts_.empty(); }
    const QColor &Color() const { return color_; }

    // Adds the runs of a text whose baseline starts at origin; emPx is the font's pixel size.
    void Add(const QColor &color, const QList<QGlyphRun> &runs, QPointF origin, double emPx);
    // Whether anything drawn within area could touch a waiting text's glyphs.
    bool Overlaps(const QRectF &area);
    // Draws the waiting texts, a run a face in the order the faces came, and empties the batch.
    // The painter's pen must already fill in Color().
    void Draw(QPainter &painter);

private:
    // The glyphs of one face, in the order their texts came.
    struct Face {
        QRawFont Font;
        QList<quint32> Glyphs;
        QList<QPointF> Positions;
    };
    // The glyphs of one text: a span of a face's glyphs, and where their ink lies once asked.
    struct Span {
        int FaceIndex;
        qsizetype First;
        qsizetype Count;
    };
    struct Text {
        std::size_t FirstSpan;
        std::size_t SpanCount;
        double MarginPx;
        QRectF Ink;
        bool InkKnown = false;
    };
    const QRectF &InkOf(Text &text);

    QColor color_;
    std::vector<Face> faces_;
    std::vector<Span> spans_;
    std::vector<Text> texts_;
};

}  // namespace rtl
