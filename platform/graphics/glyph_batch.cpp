#include "platform/graphics/glyph_batch.h"

#include <QPainter>

namespace rtl {

void TGlyphBatch::Add(const QColor &color, const QList<QGlyphRun> &runs, QPointF origin, double emPx) {
    if (texts_.empty()) color_ = color;
    const std::size_t firstSpan = spans_.size();
    for (const QGlyphRun &run : runs) {
        const QRawFont font = run.rawFont();
        int index = 0;
        while (index < int(faces_.size()) && !(faces_[index].Font == font)) ++index;
        if (index == int(faces_.size())) faces_.push_back({font, {}, {}});
        Face &face = faces_[index];
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype count = std::min(glyphs.size(), positions.size());
        spans_.push_back({index, face.Glyphs.size(), count});
        if (count == glyphs.size())
            face.Glyphs.append(glyphs);
        else
            face.Glyphs.append(glyphs.first(count));
        // The sum drawGlyphRun would make of the origin and each position.
        for (qsizetype i = 0; i < count; ++i) face.Positions.append(origin + positions[i]);
    }
    // A glyph's box is its outline; antialiasing and a synthetic bold or slant reach a little
    // past it.
    texts_.push_back({firstSpan, spans_.size() - firstSpan, 2 + emPx / 4, {}, false});
}

const QRectF &TGlyphBatch::InkOf(Text &text) {
    if (text.InkKnown) return text.Ink;
    QRectF ink;
    for (std::size_t s = text.FirstSpan; s < text.FirstSpan + text.SpanCount; ++s) {
        const Span &span = spans_[s];
        const Face &face = faces_[span.FaceIndex];
        for (qsizetype i = span.First; i < span.First + span.Count; ++i) {
            const QRectF box = face.Font.boundingRect(face.Glyphs[i]).translated(face.Positions[i]);
            // A blank (a space) has an empty box but still a place.
            ink = ink.isNull() ? box : ink.united(box);
        }
    }
    text.Ink = ink.adjusted(-text.MarginPx, -text.MarginPx, text.MarginPx, text.MarginPx);
    text.InkKnown = true;
    return text.Ink;
}

bool TGlyphBatch::Overlaps(const QRectF &area) {
    for (Text &text : texts_)
        if (InkOf(text).intersects(area)) return true;
    return false;
}

void TGlyphBatch::Draw(QPainter &painter) {
    for (Face &face : faces_) {
        if (face.Glyphs.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(face.Font);
        run.setGlyphIndexes(face.Glyphs);
        run.setPositions(face.Positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // The faces keep their room for the next batch; a page of many fonts starts them again.
    constexpr std::size_t kKeptFaces = 8;
    if (faces_.size() > kKeptFaces) {
        faces_.clear();
    } else {
        for (Face &face : faces_) {
            face.Glyphs.clear();
            face.Positions.clear();
        }
    }
    spans_.clear();
    texts_.clear();
}

}  // namespace rtl
