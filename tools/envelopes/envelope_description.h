#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <string>

#include "platform/codepage.h"
#include "platform/string_list.h"
#include "tools/envelopes/envelope_layout.h"

// The envelopes as templates with a description (".vlt"), which the designer's File > New...
// lists: the file is named after the envelope, its description gives the size and the common
// name, and its picture shows the front.
namespace vl_envelopes {

// "DL envelope.vlt": the list shows the name without its extension.
inline std::string EnvelopeTemplateFileName(const EnvelopeSize &size) {
    return std::string(size.Code) + " envelope.vlt";
}

// "DL 220 × 110 mm" and the envelope's common name, one a line, in the engine's code page.
inline rtl::TStringList EnvelopeDescription(const EnvelopeSize &size) {
    rtl::TStringList lines;
    lines.Add(rtl::FromUtf8(std::string(size.Code) + " " + std::to_string(size.LongSide_mm) + " × " +
                            std::to_string(size.ShortSide_mm) + " mm"));
    lines.Add(rtl::FromUtf8(std::string(size.CommonName) + (size.Domestic ? "" : " (international)")));
    return lines;
}

// The front at half a pixel a millimetre: boxes drawn as their frames, texts as grey bars, the
// line as a line.
inline QImage EnvelopePicture(const EnvelopeSize &size) {
    constexpr double kScale = 0.5;
    QImage picture(static_cast<int>(size.LongSide_mm * kScale) + 1,
                   static_cast<int>(size.ShortSide_mm * kScale) + 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(kScale, kScale);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRectF(0, 0, size.LongSide_mm, size.ShortSide_mm));
    for (const EnvelopeItem &item : EnvelopeLayout(size)) {
        const QRectF box(item.Left_mm, item.Top_mm, item.Width_mm, item.Height_mm);
        switch (item.Kind) {
            case ItemKind::Box:
                painter.setPen(QPen(item.Ink == kInkRed ? Qt::red : Qt::black, 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
                break;
            case ItemKind::Text:
                painter.fillRect(box.adjusted(0, box.height() * 0.25, 0, -box.height() * 0.25),
                                 QColor(0xC0, 0xC0, 0xC0));
                break;
            case ItemKind::Line:
                painter.setPen(QPen(Qt::gray, 0));
                painter.drawLine(box.topLeft(), box.topRight());
                break;
        }
    }
    return picture;
}

}  // namespace vl_envelopes
