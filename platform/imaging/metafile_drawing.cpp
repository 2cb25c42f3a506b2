#include "platform/imaging/metafile_drawing.h"

#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <deque>

extern "C" {
#include <emf2svg.h>
}

#include "platform/imaging/graphic.h"
#include "platform/imaging/metafile_records.h"

namespace rtl {

namespace {

constexpr std::size_t kKeptDrawings = 16;

// The SVG text of an enhanced metafile, in the converter's units (device units of the
// metafile, origin at its bounds).
QByteArray ConvertToSvg(const std::vector<uint8_t> &emf) {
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

}  // namespace

TMetafileDrawing::TMetafileDrawing(const std::vector<uint8_t> &bytes, bool enhanced)
    : source_(bytes), enhanced_(enhanced) {
    try {
        const TDrawableMetafile drawable = enhanced ? DrawableFromEmf(bytes) : DrawableFromWmf(bytes);
        if (!renderer_.load(ConvertToSvg(drawable.Emf)))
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
    painter.restore();
}

}  // namespace rtl
