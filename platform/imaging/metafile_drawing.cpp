#include "platform/imaging/metafile_drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <deque>

#include <locale.h>

extern "C" {
#include <emf2svg.h>
}

#include "platform/imaging/graphic.h"
#include "platform/imaging/metafile_records.h"

namespace rtl {

namespace {

constexpr std::size_t kKeptDrawings = 16;

// The converter writes its numbers with printf, which follows the locale's decimal separator:
// under a German locale it wrote "10,0000", which no SVG reader takes, and every metafile drew
// blank. While it runs, this thread alone uses the C locale's numbers.
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread() {
        const locale_t base = ::duplocale(LC_GLOBAL_LOCALE);
        if (base == locale_t{}) return;
        numbers_ = ::newlocale(LC_NUMERIC_MASK, "C", base);
        if (numbers_ == locale_t{}) {
            ::freelocale(base);
            return;
        }
        previous_ = ::uselocale(numbers_);
    }
    ~CNumbersOnThisThread() {
        if (numbers_ == locale_t{}) return;
        ::uselocale(previous_);
        ::freelocale(numbers_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread &) = delete;
    CNumbersOnThisThread &operator=(const CNumbersOnThisThread &) = delete;

private:
    locale_t numbers_{};
    locale_t previous_{};
};

// The SVG text of an enhanced metafile, in the converter's units (device units of the
// metafile, origin at its bounds).
QByteArray ConvertToSvg(const std::vector<uint8_t> &emf) {
    const CNumbersOnThisThread numbers;
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char *svg = nullptr;
    size_t svgLength = 0;
    const int converted = emf2svg(reinterpret_cast<char *>(const_cast<uint8_t *>(emf.data())), emf.size(),
                                  &svg, &svgLength, &options);
    QByteArray text;
    if (svg) text = QByteArray(svg, static_cast<qsizetype>(svgLength));
    std::free(svg);
    if (!converted || text.isEmpty())
        throw EInvalidGraphic("Metafile: the SVG converter refused its records");
    return text;
}

// The SVG without its text elements, and those elements with the translation of the groups
// around them (the converter writes translations only).
QByteArray TakeOutTexts(const QByteArray &svg, std::vector<TMetafileDrawing::Text> &texts) {
    QXmlStreamReader reader(svg);
    QByteArray rest;
    QXmlStreamWriter writer(&rest);
    std::vector<QPointF> offsets{QPointF()};
    static const QRegularExpression translate(
        QStringLiteral(R"(translate\(\s*([-\d.eE]+)[\s,]+([-\d.eE]+)\s*\))"));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text")) {
            const QXmlStreamAttributes a = reader.attributes();
            TMetafileDrawing::Text text;
            text.At = offsets.back() +
                      QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
            text.Family = a.value(QLatin1String("font-family")).toString();
            text.SizePx = a.value(QLatin1String("font-size")).toDouble();
            text.Weight = a.hasAttribute(QLatin1String("font-weight"))
                              ? a.value(QLatin1String("font-weight")).toInt()
                              : 400;
            text.Italic = a.value(QLatin1String("font-style")) == QLatin1String("italic");
            text.Centered = a.value(QLatin1String("text-anchor")) == QLatin1String("middle");
            text.RightAligned = a.value(QLatin1String("text-anchor")) == QLatin1String("end");
            text.Colour = QColor(a.value(QLatin1String("fill")).toString());
            text.Content = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!text.Content.isEmpty() && text.SizePx > 0) texts.push_back(text);
            continue;
        }
        if (reader.isStartElement()) {
            QPointF offset = offsets.back();
            const QRegularExpressionMatch match =
                translate.match(reader.attributes().value(QLatin1String("transform")).toString());
            if (match.hasMatch())
                offset += QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
            offsets.push_back(offset);
        } else if (reader.isEndElement() && offsets.size() > 1) {
            offsets.pop_back();
        }
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) return svg;
    return rest;
}

}  // namespace

TMetafileDrawing::TMetafileDrawing(const std::vector<uint8_t> &bytes, bool enhanced)
    : source_(bytes), enhanced_(enhanced) {
    try {
        const TDrawableMetafile drawable = enhanced ? DrawableFromEmf(bytes) : DrawableFromWmf(bytes);
        if (!renderer_.load(TakeOutTexts(ConvertToSvg(drawable.Emf), texts_)))
            throw EInvalidGraphic("Metafile: its SVG form cannot be read");
        frame_ = drawable.Frame;
        renderer_.setViewBox(frame_);
        renderer_.setAspectRatioMode(Qt::IgnoreAspectRatio);
    } catch (const Exception &error) {
        error_ = error.what();
    }
}

std::shared_ptr<const TMetafileDrawing> TMetafileDrawing::Of(const std::vector<uint8_t> &bytes,
                                                             bool enhanced) {
    static std::deque<std::shared_ptr<const TMetafileDrawing>> kept;
    auto found = std::find_if(kept.begin(), kept.end(), [&](const auto &drawing) {
        return drawing->enhanced_ == enhanced && drawing->source_ == bytes;
    });
    if (found != kept.end()) return *found;
    auto drawing = std::make_shared<const TMetafileDrawing>(bytes, enhanced);
    if (!drawing->Valid()) qWarning("%s; it is drawn as a framed placeholder", drawing->Error().c_str());
    kept.push_front(drawing);
    if (kept.size() > kKeptDrawings) kept.pop_back();
    return drawing;
}

void TMetafileDrawing::Render(QPainter &painter, const QRectF &target) const {
    if (!Valid() || target.isEmpty()) return;
    painter.save();
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    renderer_.render(&painter, target);
    // The texts in the SVG's units: the frame mapped onto the target.
    painter.translate(target.topLeft());
    painter.scale(target.width() / frame_.width(), target.height() / frame_.height());
    painter.translate(-frame_.topLeft());
    for (const Text &text : texts_) {
        QFont font(text.Family);
        font.setPixelSize(std::max(1, qRound(text.SizePx)));
        font.setWeight(static_cast<QFont::Weight>(std::clamp(text.Weight, 100, 900)));
        font.setItalic(text.Italic);
        painter.setFont(font);
        painter.setPen(text.Colour);
        QPointF at = text.At;
        if (text.Centered || text.RightAligned) {
            const double width = QFontMetricsF(font).horizontalAdvance(text.Content);
            at.rx() -= text.Centered ? width / 2 : width;
        }
        painter.drawText(at, text.Content);
    }
    painter.restore();
}

}  // namespace rtl
