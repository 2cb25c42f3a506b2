/*
 * Builds a metafile's records once: enhanced ones directly, old ones through EmfFromWmf. It plays
 * them onto a one-pixel image so that a damaged record shows up when the drawing is made. Of keeps
 * up to sixteen drawings in a static list, newest first, and reuses one whose bytes and kind
 * match.
 */
#include "platform/imaging/metafile_drawing.h"

#include <QImage>
#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <deque>

#include "platform/imaging/emf_player.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/wmf_replay.h"

namespace rtl {

namespace {

constexpr std::size_t kKeptDrawings = 16;

}  // namespace

TMetafileDrawing::TMetafileDrawing(const std::vector<uint8_t> &bytes, bool enhanced) : enhanced_(enhanced) {
    try {
        if (enhanced) {
            records_ = std::make_unique<const emf::TRecords>(bytes);
            frame_ = records_->Header().FrameInDeviceUnits();
        } else {
            source_ = bytes;
            TReplayedWmf replayed = EmfFromWmf(bytes);
            records_ = std::make_unique<const emf::TRecords>(std::move(replayed.Emf));
            frame_ = replayed.Frame;
        }
        // One play onto a pixel finds a damaged record before any page shows the picture, so
        // that it is drawn whole or as the placeholder, never in part.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&probe);
        emf::TPlayer(*records_, frame_, painter, QRectF(0, 0, 1, 1)).Play();
    } catch (const Exception &error) {
        error_ = error.what();
        records_.reset();
        // The bytes are kept even for an enhanced metafile, so that Holds still matches a repeat
        // of this failing one.
        source_ = bytes;
    }
}

bool TMetafileDrawing::Holds(const std::vector<uint8_t> &bytes, bool enhanced) const {
    if (enhanced != enhanced_) return false;
    // An enhanced drawing that built compares against its records' bytes; the others, failed ones
    // included, compare against source_.
    return enhanced && records_ ? records_->Bytes() == bytes : source_ == bytes;
}

std::shared_ptr<const TMetafileDrawing> TMetafileDrawing::Of(const std::vector<uint8_t> &bytes,
                                                             bool enhanced) {
    static std::deque<std::shared_ptr<const TMetafileDrawing>> kept;
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const auto &drawing) { return drawing->Holds(bytes, enhanced); });
    if (found != kept.end()) return *found;
    auto drawing = std::make_shared<const TMetafileDrawing>(bytes, enhanced);
    // Reported only when the drawing is made; a cached failure comes back without a new warning.
    if (!drawing->Valid()) qWarning("%s; it is drawn as a framed placeholder", drawing->Error().c_str());
    kept.push_front(drawing);
    // Found drawings are not moved to the front, so the one made earliest drops out when a
    // seventeenth is added.
    if (kept.size() > kKeptDrawings) kept.pop_back();
    return drawing;
}

void TMetafileDrawing::Render(QPainter &painter, const QRectF &target) const {
    if (!Valid() || target.isEmpty()) return;
    try {
        emf::TPlayer(*records_, frame_, painter, target).Play();
    } catch (const Exception &) {
        // The same records played when the drawing was made; nothing new can fail here.
    }
}

}  // namespace rtl
